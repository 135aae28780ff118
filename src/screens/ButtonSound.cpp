#include "screens/ButtonSound.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "screens/ScreenSounds.h"
#include "screens/SoundManager.h"

namespace game {

namespace {
// One action shared by every such button.
void PlayPressSound() {
    game::PlayCue(SoundManager::Instance, game::ScreenSounds::kButtonPress);
}
}  // namespace

void ButtonSound::BeforeFirstFrame() {
    if (!SoundManager::Instance) return;
    if (auto* b = sceneObject()->Get<sluice::Button>()) b->AddClickAction(&PlayPressSound);
}

}  // namespace game
