#pragma once
// The clocks of the running engine, in seconds.
// - time / frameTime: the game clock, scaled by timeScale (0 holds physics, waits and tweens).
// - realTime / realFrameTime: the real frame clock, never scaled.
// Inside a physics step frameTime reads the fixed step.
#include <cstdint>

namespace sluice {

class GameClock {
  public:
    static double time();
    static float frameTime();
    static double realTime();
    static float realFrameTime();
    static float physicsStep();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

struct Clock {
    double time = 0;
    double realTime = 0;
    float frameTime = 0;
    float realFrameTime = 0;
    float physicsStep = 0.02f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace sluice
