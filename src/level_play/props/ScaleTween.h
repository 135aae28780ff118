#pragma once
// An endless pulse of the object's scale; a button that is not interactable stays still.
#include "platform/core/Component.h"

namespace game {

class ScaleTween : public sluice::ComponentOf<ScaleTween> {
  public:
    float endScale = 1.2f;
    float duration = 1;

    void BeforeFirstFrame() override;
};

}  // namespace game
