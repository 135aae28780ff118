#pragma once
// A prop moving back and forth: between pnt1 and pnt2 (each leg after delay), or else its
// world x to endVal and back, endlessly.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"

namespace game {

class PingPongMove : public sluice::ComponentOf<PingPongMove> {
  public:
    float endVal = 0;
    float duration = 1;
    float delay = 0;
    bool withinPoints = false;
    sluice::Ref<sluice::SceneObject> pnt1, pnt2;

    void BeforeFirstFrame() override;
    void StartMove();   // the leg to pnt2, then ReturnMove
    void ReturnMove();  // the leg to pnt1, then StartMove

  private:
    void Leg(const sluice::Ref<sluice::SceneObject>& to, bool thenReturn);
};

}  // namespace game
