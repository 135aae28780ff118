/*
 * Sets all three body locks when the object entering the trigger has "Stone outline" anywhere in
 * its name, so "Stone outline (2)" also counts.
 */
#include "level_play/props/MovableObject.h"

#include "platform/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void MovableObject::OnTriggerEntered(sluice::Shape& other) {
    const std::string& name = other.sceneObject()->name;
    sluice::Log::Debug("hits ", name);
    if (name.find("Stone outline") == std::string::npos) return;
    if (auto* body = sceneObject()->Get<sluice::Body>()) body->SetLocks(true, true, true);
}

}  // namespace game
