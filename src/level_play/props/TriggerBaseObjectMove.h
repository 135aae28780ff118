#pragma once
// A prop that moves to pnt once something starts it (a ButtonTrigger).
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace game {

class TriggerBaseObjectMove : public sluice::ComponentOf<TriggerBaseObjectMove> {
  public:
    float duration = 1;
    float delay = 0;
    sluice::Ref<sluice::SceneObject> pnt;

    void StartMove();
};

}  // namespace game
