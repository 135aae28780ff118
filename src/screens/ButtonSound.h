#pragma once
// Gives its object's button a press sound: clip 0 of effect player 3 of the scene's sound
// manager. Without a sound manager the button stays silent.
#include "platform/core/Component.h"

namespace game {

class ButtonSound : public sluice::ComponentOf<ButtonSound> {
  public:
    void BeforeFirstFrame() override;
};

}  // namespace game
