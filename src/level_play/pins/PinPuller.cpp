/*
 * Moves a pin by tap or by drag, as _pinType says, while the game is active. For a tap pin,
 * PinPulled and PinFreezTo choose the goal, and MoveTapPin slides the pin there over the following
 * frames. A drag pin records the pointer and its own position at the press and works out its
 * movement from these while the pointer is held. Both kinds finish the current hint once the
 * player has used them.
 */
#include "level_play/pins/PinPuller.h"

#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/MechanicsSupport.h"
#include "platform/Log.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace sluice;

namespace game {

void PinPuller::BeforeFirstFrame() {
    originPos = transform().position();
    if (carrier) carrierOrgPos = carrier->transform().position();
    if (_pinType == pinType::dragger && dragEnd)
        moveDirection =
            mechanics::Normalized(dragEnd->transform().position() - transform().position());
}

void PinPuller::EveryFrame() {
    if (!game::GameManager::play.gameActive) return;
    if (_pinType == pinType::puller) {
        // Freezing only stops this pin's own taps; MoveTapPin still runs, so a pin frozen on its
        // way reaches its goal.
        if (!isPinFreezed && Input::PointerPressed()) TapCheck();
        if (pinTriggered) MoveTapPin();
    } else {
        Drag();
    }
}

void PinPuller::TapCheck() {
    Camera* cam = Camera::Current();
    Log::Debug("hit check on pin", cam ? cam->sceneObject()->name : std::string());
    Vec3 world;
    if (!mechanics::PointerWorld(world)) return;
    for (Shape* hit : Physics::OverlapPointAll(world.xy())) {
        if (hit->sceneObject() != sceneObject() || !sceneObject()->HasTag("Pin")) continue;
        PinPulled();
        // Calls PinPulled directly rather than TapCheck, so links do not chain: the linked pin's
        // own linkPin stays put.
        if (linkPin) linkPin->PinPulled();
        if (pinToFreez) pinToFreez->PinFreezTo(freezPinToOrigin);
    }
}

void PinPuller::MoveTapPin() {
    // Pin and carrier share one step, 0.5 units in a 0.02 s frame, so the one with the shorter way
    // arrives first.
    const float step = kTapSpeed * GameClock::frameTime();
    // Goals are read each frame, so a moving target is followed. Without a target point the goal
    // is the origin and the pin stays where it started.
    const Vec3 pinGoal =
        _switch ? (targetPoint ? targetPoint->transform().position() : originPos) : originPos;
    transform().SetPosition(mechanics::MoveTowards(transform().position(), pinGoal, step));
    if (carrier) {
        const Vec3 carrierGoal =
            _switch
                ? (carrierTargetPoint ? carrierTargetPoint->transform().position() : carrierOrgPos)
                : carrierOrgPos;
        carrier->transform().SetPosition(
            mechanics::MoveTowards(carrier->transform().position(), carrierGoal, step));
    }
}

void PinPuller::Drag() {
    if (Input::PointerPressed()) {
        SceneObject* hit = mechanics::ObjectUnderPointer();
        if (hit == sceneObject() && hit->HasTag("Pin")) {
            Log::Debug("moveDirection ", moveDirection.x, ", ", moveDirection.y);
            dragStarted = true;
            initPos = mechanics::PointerOnCanvas();
            // Later frames measure from this position and initPos instead of adding up small
            // moves, so the pin does not drift from the finger.
            defaultPos = transform().position();
        }
    }
    if (Input::PointerHeld() && dragStarted) {
        const Vec2 p = mechanics::PointerOnCanvas();
        Vec3 pos = transform().position();
        const bool horizontal = targetPoint && targetPoint->transform().position().x != pos.x;
        if (horizontal) {
            draggedDistance = initPos.x - p.x;
            // Both signs are negative for a finger moving right: 100 pixels give -100 * -0.03 = 3
            // units along moveDirection.
            speed = -0.03f;
        } else {
            // Read the way the pin's end lies, so that a gate follows the finger up or down.
            draggedDistance = (initPos.y - p.y) * (moveDirection.y > 0 ? -1.0f : 1.0f);
        }
        if (Body* body = sceneObject()->Get<Body>()) {
            // A pin with a body is pushed rather than placed.
            const Vec3 v = defaultPos + moveDirection * draggedDistance;
            Log::Debug("req Vel ", v.x, ", ", v.y);
            body->SetVelocity(v.xy());
        } else {
            pos = defaultPos + moveDirection * (draggedDistance * speed);
        }
        // A pin with a body still has its current position in pos, so for it this only keeps the
        // pin between the ends.
        if (dragOrig && dragEnd) {
            const Vec3 o = dragOrig->transform().position(), e = dragEnd->transform().position();
            pos.x = Clamp(pos.x, o.x, e.x);
            // The lower bound comes first: dragEnd is the lower end of a plain pin, dragOrig that
            // of a cross move. In x, dragOrig is the left end for both.
            pos.y = isCrossMove ? Clamp(pos.y, o.y, e.y) : Clamp(pos.y, e.y, o.y);
        }
        transform().SetPosition(pos);
    }
    if (Input::PointerReleased()) {
        if (dragStarted && HelpHandler::Instance) HelpHandler::Instance->FinishHelp();
        dragStarted = false;
    }
}

void PinPuller::PinPulled() {
    Log::Debug("pull Pin");
    pinTriggered = true;
    // A pull in the middle of a slide turns the pin round from where it is.
    _switch = !_switch;
    if (HelpHandler::Instance) HelpHandler::Instance->FinishHelp();
    if (game::LevelScreens* screens = game::LevelScreens::Current())
        screens->PlaySound(game::LevelSounds::kPinPulled);
}

void PinPuller::PinFreezTo(bool toOrigin) {
    pinTriggered = true;
    isPinFreezed = true;
    // Sets the goal instead of flipping it, so the result does not depend on where the pin was
    // heading.
    _switch = !toOrigin;
}

bool PinPuller::Grabs(sluice::Vec2 world) const {
    return mechanics::ShapesHold(*sceneObject(), world);
}

}  // namespace game
