/*
 * Slides a pin with the pointer in its parent's frame, so it keeps to its line when the parent
 * moves or turns. The press fixes the direction, the pointer start and the pin's start; each held
 * frame computes the position afresh from them, and the release ends the drag and finishes the
 * hint. A pin that is not a dragger does nothing here.
 */
#include "level_play/pins/PinSlider.h"

#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/MechanicsSupport.h"
#include "platform/Log.h"
#include "platform/core/Input.h"

using namespace sluice;

namespace game {

void PinSlider::EveryFrame() {
    if (!game::GameManager::play.gameActive || _pinType != pinType::dragger) return;
    if (Input::PointerPressed()) {
        if (dragOrig && dragEnd)
            moveDirection = mechanics::Normalized(dragEnd->transform().localPosition() -
                                                  dragOrig->transform().localPosition());
        SceneObject* hit = mechanics::ObjectUnderPointer();
        if (hit == sceneObject() && hit->HasTag("Pin")) {
            Log::Debug("moveDirection ", moveDirection.x, ", ", moveDirection.y);
            dragStarted = true;
            initPos = mechanics::PointerOnCanvas();
            defaultPos = transform().localPosition();
        }
    }
    if (Input::PointerHeld() && dragStarted) {
        const Vec2 p = mechanics::PointerOnCanvas();
        // Only picks the pointer axis to read; without a target point the pin counts as vertical.
        const bool horizontal =
            targetPoint && targetPoint->transform().position().x != transform().position().x;
        draggedDistance = horizontal ? initPos.x - p.x : initPos.y - p.y;
        // At the default speed, a finger 20 pixels left of the press on a horizontal pin gives 20
        // * 0.15 = 3 units along moveDirection.
        Vec3 local = defaultPos + moveDirection * (draggedDistance * speed);
        // Only x is limited, and dragOrig must have the smaller local x.
        if (dragOrig && dragEnd)
            local.x = Clamp(local.x, dragOrig->transform().localPosition().x,
                            dragEnd->transform().localPosition().x);
        transform().SetLocalPosition(local);
    }
    if (Input::PointerReleased()) {
        if (dragStarted && HelpHandler::Instance) HelpHandler::Instance->FinishHelp();
        dragStarted = false;
    }
}

bool PinSlider::Grabs(sluice::Vec2 world) const {
    return mechanics::ShapesHold(*sceneObject(), world);
}

}  // namespace game
