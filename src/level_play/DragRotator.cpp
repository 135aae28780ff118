/*
 * Turns a prop by rotSpeed on each Update between press and release, so the default of 1 takes 90
 * updates for a quarter turn. On release the hint handler, if there is one, gets to check the
 * rotation hint.
 */
#include "level_play/DragRotator.h"

#include "level_play/HelpHandler.h"

using namespace sluice;

void DragRotator::Start() {
    phyMaterial.bounciness = bounciness;
    // Materials are per collider here, so the prop's own collider takes it.
    if (Collider2D* c = gameObject()->GetComponent<Collider2D>()) c->SetMaterial(phyMaterial);
}

void DragRotator::OnMouseDown() { turning = true; }

void DragRotator::OnMouseUp() {
    turning = false;
    if (HelpHandler::Instance) HelpHandler::Instance->RotatorHelpValidation();
}

void DragRotator::Update() {
    if (turning) transform().SetRotation(transform().rotation() + rotSpeed);
    if (_transformer) _transformer->SetActive(turning);
}
