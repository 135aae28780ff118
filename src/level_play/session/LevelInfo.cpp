/*
 * When the level root becomes active, schedules OpenTreasureBox by its name, so renaming the
 * method means changing that string too; the sound plays even without a chest.
 */
#include "level_play/session/LevelInfo.h"

#include "level_play/session/LevelScreens.h"
#include "platform/render/Renderers.h"

namespace game {

void LevelInfo::OnBecameActive() {
    CallLater("OpenTreasureBox", 3);
}

void LevelInfo::OpenTreasureBox() {
    if (sluice::SceneObject* box = treasureBox.Get())
        if (auto* anim = box->Get<sluice::AnimationController>()) anim->SetSwitch("open", true);
    if (game::LevelScreens* screens = game::LevelScreens::Current())
        screens->PlaySound(game::LevelSounds::kLevelShown);
}

}  // namespace game
