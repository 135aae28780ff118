#pragma once
// The device's back key (Escape or Backspace in the window) goes back one step: it presses
// the first button of `steps` that is on screen and takes presses, so each page's own
// back control decides what "back" means there (pause from play, resume from pause, close a
// page, ...). Where none is showing, as on the home page, the key is left to the exit popup.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class BackKey : public sluice::ComponentOf<BackKey> {
  public:
    // In priority order: popups first, then the pages' buttons. Scene data.
    std::vector<sluice::Ref<sluice::Button>> steps;

    void EveryFrame() override;
    // One press of the back key; true when a step was taken.
    bool GoBack();
};

}  // namespace game
