#pragma once
// A container whose water is drawn from how full it is, not only from the particles in it:
// the box `size` (world units at scale 1, centred on the object's position plus `offset`,
// turning with the object) is filled from its floor up to `level` (0..1 of its height) and
// drawn as part of the liquid of kind `kind`, so the fill and the particles of that kind are
// one body with one surface. A container that keeps only some of the drops it counts still
// looks as full as it counts.
//
// The surface sloshes: a small 1-D wave across the width, stepped with the physics clock,
// which water poured in (Pour) and the container's own moves excite and which settles again
// within a couple of seconds. The wave moves no water: its mean stays at the level.
#include <array>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace sluice {

class LiquidFill : public ComponentOf<LiquidFill> {
  public:
    static constexpr int kColumns = 24;

    Vec2 size{1, 1};
    Vec2 offset{};
    float level = 0;  // share of the height filled, 0..1
    int kind = 11;    // the particle layer it joins

    // A landing that throws spray: when (game time), where across the width (0..1), how hard.
    struct Splash {
        double time = 0;
        float across = 0.5f;
        float speed = 0;
    };

    // Water poured in at a world point with its velocity (units/s): a dip where it lands, and
    // spray when it lands hard.
    void Pour(Vec2 worldPoint, Vec2 velocity);
    // Heights of the surface above the level line at kColumns points evenly across the width,
    // in units of the box at scale 1.
    std::span<const float> surface() const { return height_; }
    // Game time when the fill first reached the brim, negative before.
    double fullSince() const { return fullSince_; }
    // Hard landings of the last second, oldest first.
    const std::vector<Splash>& splashes() const { return splashes_; }

    void EveryPhysicsStep() override;

  private:
    void Kick(float across, float speed);
    float Limit() const;

    std::array<float, kColumns> height_{};
    std::array<float, kColumns> rise_{};  // units/s
    std::vector<Splash> splashes_;
    double fullSince_ = -1;
    bool moved_ = false;
    Vec2 lastPosition_{};
    Vec2 lastVelocity_{};
    float lastRotation_ = 0;
    float lastSpin_ = 0;
};

}  // namespace sluice
