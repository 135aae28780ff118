/*
 * Polls the back key each frame and clicks at most one button per press.
 */
#include "screens/BackKey.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"

namespace game {

void BackKey::EveryFrame() {
    if (sluice::Input::KeyPressed(sluice::Key::Back)) GoBack();
}

bool BackKey::GoBack() {
    for (const auto& ref : steps) {
        sluice::Button* b = ref.Get();
        // A missing, hidden, disabled or non-interactable button is passed over, leaving the press
        // to the next one.
        if (!b || !b->IsActiveAndEnabled() || !b->interactable) continue;
        b->Click();
        return true;
    }
    return false;
}

}  // namespace game
