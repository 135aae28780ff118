/*
 * Freezes its body on touching an object whose name contains "Stone outline".
 */
#include "level_play/MovableObject.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"

void MovableObject::OnTriggerEnter2D(sluice::Collider2D& other) {
    const std::string& name = other.gameObject()->name;
    sluice::Log::Debug("hits ", name);
    // A substring match, so a numbered copy such as "Stone outline (2)" also counts; case matters.
    if (name.find("Stone outline") == std::string::npos) return;
    if (auto* body = gameObject()->GetComponent<sluice::Rigidbody2D>()) body->SetConstraints(true, true, true);
}
