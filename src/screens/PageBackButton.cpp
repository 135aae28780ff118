#include "screens/PageBackButton.h"

#include "platform/core/GameObject.h"
#include "screens/SoundManager.h"

void PageBackButton::Start() {
    btn = gameObject()->GetComponent<sluice::Button>();
    if (SoundManager::obj && btn) btn->AddNamed(this, "DisableBtn");
}

void PageBackButton::OnEnable() {
    if (ActiveOnEnable && btn) btn->interactable = true;
}

void PageBackButton::DisableBtn() {
    if (btn) btn->interactable = false;
}

bool PageBackButton::CallAction(std::string_view name) {
    if (name == "DisableBtn") {
        DisableBtn();
        return true;
    }
    return false;
}
