#pragma once
// Something the player moves by pressing on it: a pin, a slider, a draggable prop, the pipe's
// end. A press that one of them grabs belongs to it, so the cannon does not pour for it; a
// press anywhere else (empty space or scenery) pours.
#include "platform/Math.h"

namespace game {

class PlayerControl {
  public:
    virtual ~PlayerControl() = default;
    // Whether a press at this world point lands on the control.
    virtual bool Grabs(sluice::Vec2 world) const = 0;
    // The tutorial hint (its index) a level with this control shows the first time; -1: none.
    virtual int FirstTimeHint() const { return -1; }
};

}  // namespace game
