#pragma once
// The clocks of the running engine, in seconds.
// - time / deltaTime: the game clock, scaled by timeScale (0 holds physics, waits and tweens).
// - unscaledTime / unscaledDeltaTime: the real frame clock, never scaled.
// Inside a physics step deltaTime reads the fixed step.
#include <cstdint>

namespace sluice {

class Time {
  public:
    static double time();
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

struct Clock {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace sluice
