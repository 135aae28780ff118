#pragma once
// The device's back key (Escape or Backspace in the window) goes back one step: it presses
// the first button of `steps` that is on screen and takes presses, so each page's own
// back control decides what "back" means there (pause from play, resume from pause, close a
// page, ...). Open popups come first, topmost first; where nothing else takes the key, as on
// the bare home page, it opens the exit popup.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class ExitPopHandler;

class BackKey : public sluice::ComponentOf<BackKey> {
  public:
    // A popup that back closes while it is shown; without a close action it is hidden.
    struct Popup {
        sluice::Ref<sluice::SceneObject> object;
        std::function<void()> close;
    };
    // Scene data, each in priority order (topmost first).
    std::vector<Popup> popups;
    std::vector<sluice::Ref<sluice::Button>> steps;
    // The exit popup, when this key drives it: closed first while showing, opened last.
    sluice::Ref<ExitPopHandler> exitPopup;

    void EveryFrame() override;
    // One press of the back key; true when a step was taken.
    bool GoBack();
};

}  // namespace game
