/*
 * Slides a prop along its parent's x axis while it is pressed, and can send water that touches it
 * out another way. Pointer events only set dragging; EveryFrame does the moving and passes the
 * state to the transformer. Triggers and collisions both lead to Deflect.
 */
#include "level_play/props/DragMover.h"

#include "level_play/hints/HelpHandler.h"
#include "level_play/props/DragBase.h"
#include "level_play/session/LevelPages.h"
#include "level_play/session/MechanicsSupport.h"

using namespace sluice;

namespace game {

namespace {
constexpr int kFreshWaterLayer = game::Layers::kFreshWater;
constexpr int kCountedWaterLayer = game::Layers::kCountedWater;
}  // namespace

void DragMover::BeforeFirstFrame() {
    // Starts from a default material, so the collider's earlier settings are replaced, not just
    // its bounciness.
    SurfaceMaterial m;
    if (_dragBase) m.bounciness = _dragBase->bounceNess;
    if (_collider) _collider->SetMaterial(m);
}

void DragMover::OnPointerPressed() {
    dragging = true;
}

void DragMover::OnPointerReleased() {
    dragging = false;
    // May bring up the level's next hint.
    if (HelpHandler::Instance) {
        HelpHandler::Instance->FinishHelp();
        HelpHandler::Instance->ShowHelps();
    }
}

void DragMover::EveryFrame() {
    if (!isInteractable) return;
    if (dragging) {
        Vec3 w;
        // Placed in world space first so that the parent's frame gives the local x; y and z are
        // then reset to 0.
        if (mechanics::PointerWorld(w)) transform().SetPosition({w.x, w.y, 0});
        float x = transform().localPosition().x;
        if (p1 && p2)
            x = Clamp(x, p1->transform().localPosition().x, p2->transform().localPosition().x);
        transform().SetLocalPosition({x, 0, 0});
    }
    if (_transformer) _transformer->Activate(dragging);
}

void DragMover::Deflect(SceneObject& particle) {
    if (type != kDeflectingType || particle.layer != kFreshWaterLayer) return;
    // The new layer makes this happen once per particle, since the test above then turns it away.
    particle.SetLayer(kCountedWaterLayer);
    if (Body* body = particle.Get<Body>()) {
        // The old motion is dropped, so without a way out the particle stops here.
        body->SetVelocity({0, 0});
        if (wayOut) body->SetVelocity((wayOut->transform().right() * velocityMultiply).xy());
    }
}

void DragMover::OnTriggerEntered(Shape& other) {
    Deflect(*other.sceneObject());
}

void DragMover::OnCollisionBegan(const Contact& collision) {
    if (collision.sceneObject) Deflect(*collision.sceneObject);
}

bool DragMover::Grabs(sluice::Vec2 world) const {
    return mechanics::ShapesHold(*sceneObject(), world);
}

}  // namespace game
