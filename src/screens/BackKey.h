#pragma once
// The device's back key (Escape or Backspace in the window) goes back one step: it presses
// the first button of `steps` that is on screen and takes presses, so each page's own
// back control decides what "back" means there (pause from play, resume from pause, close a
// page, ...). Open popups come first, topmost first; where nothing else takes the key, as on
// the bare home page, it opens the exit popup.
#include <cstdint>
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
    // While one of these is on screen only the steps inside it may take the press, and the
    // key goes no further even when none does (a page whose way out is not open yet).
    std::vector<sluice::Ref<sluice::SceneObject>> holds;
    // Keys of higher priority are asked first: the overlays kept across scenes above a
    // scene's own key. Scene data.
    int priority = 0;

    void OnCreated() override;
    void OnDestroyed() override;
    void EveryFrame() override;
    // One press of the back key for this key alone; true when it took the press. A test ad
    // on screen takes it before anything else.
    bool GoBack();
    // This frame's press, once, for every key in priority order until one takes it.
    static bool Resolve();

  private:
    static inline std::vector<BackKey*> live_;
    // The frame (of which engine) whose press was resolved.
    static inline std::uint64_t resolvedFrame_ = 0;
    static inline const void* resolvedEngine_ = nullptr;
};

}  // namespace game
