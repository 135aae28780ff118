/*
 * Adds DisableBtn to the button by its registered name, and only if a sound manager exists when
 * BeforeFirstFrame runs; without one, clicks leave the button enabled.
 */
#include "screens/PageBackButton.h"

#include "platform/core/SceneObject.h"
#include "screens/SoundManager.h"

namespace game {

void PageBackButton::BeforeFirstFrame() {
    btn = sceneObject()->Get<sluice::Button>();
    if (SoundManager::Instance && btn) btn->AddNamed(this, "DisableBtn");
}

void PageBackButton::OnBecameActive() {
    if (ActiveOnEnable && btn) btn->interactable = true;
}

void PageBackButton::DisableBtn() {
    if (btn) btn->interactable = false;
}

}  // namespace game
