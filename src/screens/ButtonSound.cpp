#include "screens/ButtonSound.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "screens/SoundManager.h"

namespace {
// One action shared by every such button.
void PlayPressSound() {
    if (SoundManager* m = SoundManager::obj) m->PlaySource3Clip(0, 0);
}
}  // namespace

void ButtonSound::BeforeFirstFrame() {
    if (!SoundManager::obj) return;
    if (auto* b = sceneObject()->Get<sluice::Button>()) b->AddListener(&PlayPressSound);
}
