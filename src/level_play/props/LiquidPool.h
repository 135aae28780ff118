#pragma once
// A pool of liquid laid out in the map: its rectangle (a trigger, so nothing bumps into it)
// is filled with copies of a drop before the level's first frame, packed as the liquid rests,
// of the kind the map names. A tank that starts full, a lava pit, a heap of coins.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace game {

class LiquidPool : public sluice::ComponentOf<LiquidPool> {
  public:
    sluice::Ref<sluice::SceneObject> drop;  // the drop copied (a liquid body with a circle)
    sluice::LiquidKind liquid = sluice::LiquidKind::Water;
    float dropScale = 0.2f;  // the copies' scale: the cannon's small drops are 0.2
    // Most drops one pool makes, whatever its size.
    static constexpr int kMostDrops = 4000;

    void BeforeFirstFrame() override;
    int dropsMade() const { return made_; }

  private:
    int made_ = 0;
};

}  // namespace game
