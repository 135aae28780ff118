#include "screens/BackKey.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "progression/ExitPopHandler.h"

namespace game {

void BackKey::EveryFrame() {
    if (sluice::Input::KeyPressed(sluice::Key::Back)) GoBack();
}

bool BackKey::GoBack() {
    ExitPopHandler* exit = exitPopup.Get();
    if (exit && exit->IsActiveAndEnabled() && exit->Showing()) {
        exit->BackPressed();
        return true;
    }
    for (const Popup& p : popups) {
        sluice::SceneObject* o = p.object.Get();
        if (!o || !o->activeInTree()) continue;
        if (p.close)
            p.close();
        else
            o->Activate(false);
        return true;
    }
    for (const auto& ref : steps) {
        sluice::Button* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled() || !b->interactable) continue;
        b->Click();
        return true;
    }
    if (exit && exit->IsActiveAndEnabled()) {
        exit->BackPressed();
        return true;
    }
    return false;
}

}  // namespace game
