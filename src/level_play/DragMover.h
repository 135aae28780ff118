#pragma once
// A prop the player drags left and right along its parent's x axis, between p1 and p2. With
// type 2 it also turns water that touches it out along wayOut's right axis.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

class DragBase;

class DragMover : public sluice::Behaviour<DragMover> {
public:
    sluice::Ref<DragBase> _dragBase;
    sluice::Ref<sluice::Collider2D> _collider;
    bool isInteractable = true;
    sluice::Ref<sluice::GameObject> p1, p2;
    sluice::Ref<sluice::GameObject> _transformer;  // drag indicator, shown while dragging
    int type = 0;
    sluice::Ref<sluice::GameObject> wayOut;
    float velocityMultiply = 0;

    bool dragging = false;

    static constexpr int kDeflectingType = 2;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(sluice::Collider2D& other) override;
    void OnCollisionEnter2D(const sluice::Collision2D& collision) override;

private:
    void Deflect(sluice::GameObject& particle);
};
