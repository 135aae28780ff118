/*
 * Describes level-play component types to the scene's component registry, one chained block per
 * type. Register opens a block with the type's map name, and the calls after it tie a quoted name
 * to a member pointer: plain values, references to other objects, enums and things to run. A Range
 * belongs to the field named just before it, so the order inside a chain matters. No component is
 * created or changed here; the code only hands over names, pointers and bounds.
 */
#include "level_play/MechanicsComponents.h"

#include "level_play/cannon/WaterCreator.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/pins/PinPathMover.h"
#include "level_play/pins/PinPuller.h"
#include "level_play/pins/PinSlider.h"
#include "level_play/pipe/PipeConnector.h"
#include "level_play/props/AutoDestroy.h"
#include "level_play/props/Belt.h"
#include "level_play/props/Booster.h"
#include "level_play/props/ButtonTrigger.h"
#include "level_play/props/Crate.h"
#include "level_play/props/DragBase.h"
#include "level_play/props/DragMover.h"
#include "level_play/props/DragRotator.h"
#include "level_play/props/MovableObject.h"
#include "level_play/props/PingPongMove.h"
#include "level_play/props/Rotator.h"
#include "level_play/props/ScaleTween.h"
#include "level_play/props/Teleport.h"
#include "level_play/props/TileOffsetMove.h"
#include "level_play/props/TriggerBaseObjectMove.h"
#include "level_play/timer/Timer.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

using game::AutoDestroy;
using game::Belt;
using game::Booster;
using game::ButtonTrigger;
using game::Crate;
using game::DragBase;
using game::DragMover;
using game::DragRotator;
using game::HelpHandler;
using game::MovableObject;
using game::PingPongMove;
using game::PinPathMover;
using game::PinPuller;
using game::PinSlider;
using game::PipeConnector;
using game::Rotator;
using game::ScaleTween;
using game::Teleport;
using game::TileOffsetMove;
using game::TriggerBaseObjectMove;

// The quoted names and the C++ members are separate: renaming a member leaves its string alone,
// while changing a string breaks maps that use the old name. The member pointers are checked by
// the compiler, so a registered member must exist and be accessible from this function.
void RegisterMechanicsComponents(sluice::ComponentRegistry& registry) {
    // Comes ahead of the two pin blocks, since both PinPuller and PinSlider refer to this list by
    // the name "pinType".
    registry.RegisterEnum("pinType", {"puller", "dragger"});

    registry.Register<PinPuller>("PinPuller")
        .Enum("_pinType", &PinPuller::_pinType, "pinType")
        .Ref("targetPoint", &PinPuller::targetPoint)
        .Ref("carrier", &PinPuller::carrier)
        .Ref("carrierTargetPoint", &PinPuller::carrierTargetPoint)
        .Ref("linkPin", &PinPuller::linkPin)
        .Ref("pinToFreez", &PinPuller::pinToFreez)
        .Field("freezPinToOrigin", &PinPuller::freezPinToOrigin)
        .Field("isPinFreezed", &PinPuller::isPinFreezed)
        .Ref("dragOrig", &PinPuller::dragOrig)
        .Ref("dragEnd", &PinPuller::dragEnd)
        .Field("isCrossMove", &PinPuller::isCrossMove);

    registry.Register<PinSlider>("PinSlider")
        .Enum("_pinType", &PinSlider::_pinType, "pinType")
        .Ref("targetPoint", &PinSlider::targetPoint)
        .Ref("dragOrig", &PinSlider::dragOrig)
        .Ref("dragEnd", &PinSlider::dragEnd)
        .Field("speed", &PinSlider::speed);

    registry.Register<PinPathMover>("PinPathMover")
        .Ref("pathMoveObj", &PinPathMover::pathMoveObj)
        .Field("pathOrientation", &PinPathMover::pathOrientation)
        .Field("pinTriggered", &PinPathMover::pinTriggered);

    // Complete goes in through Sequence, as the timer's Finish does, while void methods such as
    // HelpHandler::FinishHelp go in through Action.
    registry.Register<PipeConnector>("PipeConnector")
        .Ref("originPoint", &PipeConnector::originPoint)
        .Ref("defaultEndPoint", &PipeConnector::defaultEndPoint)
        .Ref("pointToConnect", &PipeConnector::pointToConnect)
        .Ref("waterGenerator", &PipeConnector::waterGenerator)
        .Ref("waterEndPoint", &PipeConnector::waterEndPoint)
        .Ref("_line", &PipeConnector::_line)
        .Ref("pipeSealRef", &PipeConnector::pipeSealRef)
        .Sequence("Complete", &PipeConnector::Complete);

    registry.Register<DragBase>("DragBase")
        .Field("bounceNess", &DragBase::bounceNess)
        .Ref("_collider", &DragBase::_collider);

    // Names belong to their own type, so _collider here does not clash with the one in DragBase,
    // and each is set separately. Unlike _pinType, type is a plain Field with no list of names
    // behind it.
    registry.Register<DragMover>("DragMover")
        .Ref("_dragBase", &DragMover::_dragBase)
        .Ref("_collider", &DragMover::_collider)
        .Field("isInteractable", &DragMover::isInteractable)
        .Ref("p1", &DragMover::p1)
        .Ref("p2", &DragMover::p2)
        .Ref("_transformer", &DragMover::_transformer)
        .Field("type", &DragMover::type)
        .Ref("wayOut", &DragMover::wayOut)
        .Field("velocityMultiply", &DragMover::velocityMultiply);

    registry.Register<DragRotator>("DragRotator")
        .Field("rotSpeed", &DragRotator::rotSpeed)
        .Field("bounciness", &DragRotator::bounciness)
        .Ref("_transformer", &DragRotator::_transformer);

    registry.Register<Rotator>("Rotator")
        .Field("rotationSpeed", &Rotator::rotationSpeed)
        .Field("gameDepended", &Rotator::gameDepended)
        .Field("beginDelay", &Rotator::beginDelay)
        .Field("randomRotChangeTimer", &Rotator::randomRotChangeTimer);

    registry.Register<PingPongMove>("PingPongMove")
        .Field("endVal", &PingPongMove::endVal)
        .Field("duration", &PingPongMove::duration)
        .Field("delay", &PingPongMove::delay)
        .Field("withinPoints", &PingPongMove::withinPoints)
        .Ref("pnt1", &PingPongMove::pnt1)
        .Ref("pnt2", &PingPongMove::pnt2);

    registry.Register<TriggerBaseObjectMove>("TriggerBaseObjectMove")
        .Field("duration", &TriggerBaseObjectMove::duration)
        .Field("delay", &TriggerBaseObjectMove::delay)
        .Ref("pnt", &TriggerBaseObjectMove::pnt);

    registry.Register<ButtonTrigger>("ButtonTrigger")
        .Ref("objectToRespond", &ButtonTrigger::objectToRespond)
        .Ref("objectTrigger", &ButtonTrigger::objectTrigger)
        .Ref("_waterGen", &ButtonTrigger::_waterGen);

    registry.Register<Teleport>("Teleport")
        .Ref("wayOut", &Teleport::wayOut)
        .Field("type", &Teleport::type)
        .Field("velocityMultiply", &Teleport::velocityMultiply);

    // Has no fields to set; the name alone lets a map carry the component.
    registry.Register<MovableObject>("MovableObject");

    registry.Register<TileOffsetMove>("TileOffsetMove")
        .Ref("thisMat", &TileOffsetMove::thisMat)
        .Field("speed", &TileOffsetMove::speed);

    // The lower bound is above zero, so a weight of 0 or less is out of range.
    registry.Register<Crate>("Crate").Field("weight", &Crate::weight).Range(0.05, 20);

    // The range is symmetric, so a speed within it stays within it when its sign flips: 20 becomes
    // -20. Range must stay directly after speed, ahead of tappable.
    registry.Register<Belt>("Belt")
        .Field("speed", &Belt::speed)
        .Range(-20, 20)
        .Field("tappable", &Belt::tappable)
        .Action("Reverse", &Belt::Reverse);

    // Two ranges in one chain: 0 to 40 bounds speed and 0 to 1000 bounds pull. Neither admits a
    // negative value, unlike the belt's speed.
    registry.Register<Booster>("Booster")
        .Field("speed", &Booster::speed)
        .Range(0, 40)
        .Field("pull", &Booster::pull)
        .Range(0, 1000);

    registry.Register<AutoDestroy>("AutoDestroy").Field("duration", &AutoDestroy::duration);

    registry.Register<ScaleTween>("ScaleTween")
        .Field("endScale", &ScaleTween::endScale)
        .Field("duration", &ScaleTween::duration);

    // FinishHelp marks the hints now switched on as seen, hides them and sets play going again,
    // even when no hint was up. ShowHelps hides all hints, then shows the one that is due. On
    // level 1 with nothing seen, it shows hint 0 and stops play; after FinishHelp, the next
    // ShowHelps brings up hint 1 and leaves play running.
    registry.Register<HelpHandler>("HelpHandler")
        .Action("FinishHelp", &HelpHandler::FinishHelp)
        .Action("ShowHelps", &HelpHandler::ShowHelps);

    // Spelled game::Timer because it has no using line above. The range bounds totalseconds and
    // includes 0.
    registry.Register<game::Timer>("Timer")
        .Field("totalseconds", &game::Timer::totalseconds)
        .Range(0, 86400)
        .Sequence("Finish", &game::Timer::Finish);
}

}  // namespace game
