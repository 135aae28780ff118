#pragma once
// A container whose water is drawn from how full it is, not only from the particles in it:
// the box `size` (world units at scale 1, centred on the object's position plus `offset`)
// is filled from its floor up to `level` (0..1 of its height) and drawn as part of the
// liquid of kind `kind`, so the fill and the particles of that kind are one body with one
// surface. A container that keeps only some of the drops it counts still looks as full as
// it counts.
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace sluice {

class LiquidFill : public ComponentOf<LiquidFill> {
  public:
    Vec2 size{1, 1};
    Vec2 offset{};
    float level = 0;  // share of the height filled, 0..1
    int kind = 11;    // the particle layer it joins
};

}  // namespace sluice
