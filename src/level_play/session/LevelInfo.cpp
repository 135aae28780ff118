#include "level_play/session/LevelInfo.h"

#include "platform/render/Renderers.h"
#include "screens/SoundManager.h"

void LevelInfo::OnBecameActive() {
    CallLater("openTreasurebox", 3);
}

bool LevelInfo::CallAction(std::string_view name) {
    if (name == "openTreasurebox") {
        openTreasurebox();
        return true;
    }
    return false;
}

void LevelInfo::openTreasurebox() {
    if (sluice::SceneObject* box = treasureBox.Get())
        if (auto* anim = box->Get<sluice::Animator>()) anim->SetBool("open", true);
    if (SoundManager::obj) SoundManager::obj->PlaySource4Clip(4, 0);
}
