/*
 * Turns the prop by the change in the finger's angle between frames, not towards the finger
 * itself. A press records the starting angle, EveryFrame applies and re-records it while turning
 * is set, and a release clears turning. The indicator follows the turning flag in every frame.
 */
#include "level_play/props/DragRotator.h"

#include <cmath>

#include "level_play/hints/HelpHandler.h"
#include "level_play/session/MechanicsSupport.h"
#include "platform/util/PortableMath.h"

using namespace sluice;

namespace game {

void DragRotator::BeforeFirstFrame() {
    phyMaterial.bounciness = bounciness;
    // Materials are per collider here, so the prop's own collider takes it.
    if (Shape* c = sceneObject()->Get<Shape>()) c->SetMaterial(phyMaterial);
}

void DragRotator::OnPointerPressed() {
    turning = true;
    haveFinger_ = FingerAngle(lastFingerDeg_);
}

bool DragRotator::FingerAngle(float& degrees) const {
    Vec3 finger;
    if (!mechanics::PointerWorld(finger)) return false;
    const Vec3 d = finger - transform().position();
    if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) return false;
    degrees = sluice::PortableAtan2(d.y, d.x) * kRadToDeg;
    return true;
}

void DragRotator::OnPointerReleased() {
    turning = false;
    if (HelpHandler::Instance) HelpHandler::Instance->RotatorHelpValidation();
}

void DragRotator::EveryFrame() {
    if (turning) {
        float now = 0;
        // A press on the centre gives no angle, so the first valid one is only stored and the prop
        // does not jump. Later, going from 170 to -170 degrees is a raw -340 but counts as +20,
        // times rotSpeed.
        if (FingerAngle(now)) {
            // The finger's swing since the last frame, the shorter way round.
            if (haveFinger_)
                transform().SetRotation(transform().rotation() +
                                        rotSpeed *
                                            mechanics::LerpAngle(0, now - lastFingerDeg_, 1));
            lastFingerDeg_ = now;
            haveFinger_ = true;
        }
    }
    if (_transformer) _transformer->Activate(turning);
}

bool DragRotator::Grabs(sluice::Vec2 world) const {
    return mechanics::ShapesHold(*sceneObject(), world);
}

}  // namespace game
