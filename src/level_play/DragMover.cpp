/*
 * Moves a prop along one line while it is pressed and, for one type, redirects fresh water that
 * touches it. The press handlers only flip dragging; Update does the moving. Both contact
 * callbacks end in Deflect.
 */
#include "level_play/DragMover.h"

#include "level_play/DragBase.h"
#include "level_play/HelpHandler.h"
#include "level_play/MechanicsSupport.h"

using namespace sluice;

namespace {
constexpr int kFreshWaterLayer = 9;
constexpr int kCountedWaterLayer = 11;
}  // namespace

void DragMover::Start() {
    PhysicsMaterial2D m;
    if (_dragBase) m.bounciness = _dragBase->bounceNess;
    if (_collider) _collider->SetMaterial(m);
}

void DragMover::OnMouseDown() { dragging = true; }

void DragMover::OnMouseUp() {
    dragging = false;
    // May bring up the level's next hint.
    if (HelpHandler::Instance) {
        HelpHandler::Instance->FinishHelp();
        HelpHandler::Instance->ShowHelps();
    }
}

void DragMover::Update() {
    if (!isInteractable) return;
    if (dragging) {
        Vec3 w;
        if (mechanics::PointerWorld(w)) transform().SetPosition({w.x, w.y, 0});
        // The world position is set first so that the engine converts it to parent space; then
        // only local x is kept. That holds the prop on its parent's x axis even if the parent is
        // rotated. p1 is the lower limit and p2 the upper.
        float x = transform().localPosition().x;
        if (p1 && p2) x = Clamp(x, p1->transform().localPosition().x, p2->transform().localPosition().x);
        transform().SetLocalPosition({x, 0, 0});
    }
    if (_transformer) _transformer->SetActive(dragging);
}

void DragMover::Deflect(GameObject& particle) {
    if (type != kDeflectingType || particle.layer != kFreshWaterLayer) return;
    // The layer change makes this a one-time deflection: a drop on layer 11 fails the check above
    // at its next touch.
    particle.SetLayer(kCountedWaterLayer);
    if (Rigidbody2D* body = particle.GetComponent<Rigidbody2D>()) {
        body->SetVelocity({0, 0});
        if (wayOut) body->SetVelocity((wayOut->transform().right() * velocityMultiply).xy());
    }
}

void DragMover::OnTriggerEnter2D(Collider2D& other) { Deflect(*other.gameObject()); }

void DragMover::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject) Deflect(*collision.gameObject);
}
