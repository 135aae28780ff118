#include "ads/manager/KeepAcrossScenes.h"

#include "platform/core/Engine.h"

void KeepAcrossScenes::OnCreated() {
    sluice::Engine::Current().KeepAcrossSceneLoads(sceneObject());
}
