/*
 * Hands its own object to the current engine on creation.
 */
#include "ads/manager/KeepAcrossScenes.h"

#include "platform/core/Engine.h"

namespace game {

void KeepAcrossScenes::OnCreated() {
    sluice::Engine::Current().KeepAcrossSceneLoads(sceneObject());
}

}  // namespace game
