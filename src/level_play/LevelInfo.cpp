/*
 * Schedules the treasure box opening by name, three seconds after the level is enabled.
 */
#include "level_play/LevelInfo.h"

#include "platform/render/Renderers.h"
#include "screens/SoundManager.h"

void LevelInfo::OnEnable() { Invoke("openTreasurebox", 3); }

// The name must equal the string given to Invoke in OnEnable; other names return false.
bool LevelInfo::CallAction(std::string_view name) {
    if (name == "openTreasurebox") {
        openTreasurebox();
        return true;
    }
    return false;
}

void LevelInfo::openTreasurebox() {
    if (sluice::GameObject* box = treasureBox.Get())
        if (auto* anim = box->GetComponent<sluice::Animator>()) anim->SetBool("open", true);
    if (SoundManager::obj) SoundManager::obj->PlaySource4Clip(4, 0);
}
