#pragma once
// Scrolls a sprite's texture sideways (the conveyor look).
#include "platform/core/Component.h"
#include "platform/render/Renderers.h"

namespace game {

class TileOffsetMove : public sluice::ComponentOf<TileOffsetMove> {
  public:
    sluice::Ref<sluice::SpriteView> thisMat;  // the object's own sprite when unset
    float speed = 0;

    float offset = 0;

    void EveryFrame() override;
};

}  // namespace game
