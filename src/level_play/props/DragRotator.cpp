#include "level_play/props/DragRotator.h"

#include "level_play/hints/HelpHandler.h"

using namespace sluice;

void DragRotator::BeforeFirstFrame() {
    phyMaterial.bounciness = bounciness;
    // Materials are per collider here, so the prop's own collider takes it.
    if (Shape* c = sceneObject()->Get<Shape>()) c->SetMaterial(phyMaterial);
}

void DragRotator::OnPointerPressed() {
    turning = true;
}

void DragRotator::OnPointerReleased() {
    turning = false;
    if (HelpHandler::Instance) HelpHandler::Instance->RotatorHelpValidation();
}

void DragRotator::EveryFrame() {
    if (turning) transform().SetRotation(transform().rotation() + rotSpeed);
    if (_transformer) _transformer->Activate(turning);
}
