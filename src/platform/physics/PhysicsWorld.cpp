/*
 * Wraps a Box2D world and a particle fluid so that callers work with handles, plain vectors and
 * degrees instead of Box2D pointers and radians. Bodies and colliders live in slot tables; a
 * handle pairs a slot index with a generation, and fixtures and Box2D bodies carry the index in
 * their user data, so callbacks find the way back. Step drops frozen velocities, runs Box2D, snaps
 * frozen bodies, then runs the fluid and hands its reactions to the stone. Contacts are only
 * recorded during the step and are read afterwards. Setters on a stale handle do nothing, and
 * getters then return a neutral value.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Log.h"
#include "platform/physics/ConvexSplit.h"
#include "platform/physics/LiquidStone.h"

namespace sluice {
namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Layers double as row indices and shift counts for collideMask, so each layer coming from a
// caller has to pass this check before it is stored or used.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < kPhysicsLayerCount;
}

// Box2D 2.4 leaves a dynamic body without area (no colliders, only edges, zero density)
// massless, and a massless dynamic body ignores gravity and shoves like a wall. Give it
// mass 1 instead.
void EnsureMass(b2Body* body) {
    // Static and kinematic bodies keep mass 0, which Box2D expects. A positive mass means real
    // shapes supply it, and that result must not be overwritten.
    if (body->GetType() != b2_dynamicBody || body->GetMass() > 0) return;
    b2MassData m;
    m.mass = 1;
    m.center.SetZero();
    m.I = 0;
    body->SetMassData(&m);
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactFilter, b2ContactListener {
    // A slot outlives its body: a null body marks it free, while generation carries over to the
    // next occupant. Growing the table can move the slots, so other code keeps the index and not a
    // pointer across body creation.
    struct BodySlot {
        b2Body* body = nullptr;
        std::uint32_t generation = 0;
        std::uint64_t owner = 0;
        int layer = 0;
        bool freezeX = false, freezeY = false;
        Vec2 frozenAt;  // position the frozen axes keep
        b2Joint* freezeJoint = nullptr;
        std::vector<std::uint32_t> colliders;
    };
    // One collider handle may cover several fixtures, so setters loop over all of them while
    // getters read the first. The body field is an index into bodies and stays meaningful only
    // while alive is true.
    struct ColliderSlot {
        std::vector<b2Fixture*> fixtures;  // several when a polygon was split
        std::uint32_t generation = 0;
        std::uint32_t body = UINT32_MAX;
        std::uint64_t sequence = 0;  // creation order, for query ordering
        float surfaceSpeed = 0;
        bool alive = false;
    };

    // Members are destroyed in reverse order, so the world must stay declared ahead of the fluid,
    // which is built from it.
    b2World world;
    b2Body* ground = nullptr;  // anchor of the axis-freeze joints
    int velocityIterations = kDefaultVelocityIterations;
    int positionIterations = kDefaultPositionIterations;
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<std::uint32_t> freeColliders;
    // Holds the indices of live bodies with at least one frozen axis, so Step visits just these.
    // UpdateFrozenList keeps it free of duplicates and of destroyed bodies.
    std::vector<std::uint32_t> frozenBodies;
    // The size of bodies also counts free slots, so the live number is tracked separately.
    std::size_t liveBodies = 0;
    std::uint64_t nextSequence = 0;
    std::array<std::uint32_t, kPhysicsLayerCount> collideMask{};  // bit b of row a: a meets b
    std::vector<ContactEvent> events;
    std::unique_ptr<ParticleFluid> fluid;
    std::vector<ParticleEvent> particleEvents;
    std::unique_ptr<LiquidStone> stone;

    explicit Impl(Vec2 gravity) : world(ToB2(gravity)) {
        FluidSettings settings;
        settings.threads = PhysicsWorld::FluidThreads();
        fluid = std::make_unique<ParticleFluid>(world, settings);
        // All bits set means that every layer meets every other, itself included, until
        // SetIgnoreLayerCollision clears a pair.
        collideMask.fill(UINT32_MAX);
        world.SetContactFilter(this);
        world.SetContactListener(this);
        b2BodyDef def;
        // A default body definition is static and sits at the origin. It gets no fixtures, so it
        // never appears in a contact or a query, and it has no slot in bodies.
        ground = world.CreateBody(&def);
    }

    // Resolves a handle, or gives null when it is stale. If slot 3 is destroyed at generation 0
    // and then reused, the new handle is {3, 1}; the old {3, 0} still finds a body there but fails
    // the generation test.
    BodySlot* Body(BodyHandle h) {
        if (h.index >= bodies.size()) return nullptr;
        BodySlot& s = bodies[h.index];
        return s.body && s.generation == h.generation ? &s : nullptr;
    }
    const BodySlot* Body(BodyHandle h) const { return const_cast<Impl*>(this)->Body(h); }

    ColliderSlot* Collider(ColliderHandle h) {
        if (h.index >= colliders.size()) return nullptr;
        ColliderSlot& s = colliders[h.index];
        return s.alive && s.generation == h.generation ? &s : nullptr;
    }
    const ColliderSlot* Collider(ColliderHandle h) const {
        return const_cast<Impl*>(this)->Collider(h);
    }

    // Builds the current handle for a slot without checking that it is occupied, so the index must
    // come from a live collider or body.
    BodyHandle HandleOfBody(std::uint32_t index) const { return {index, bodies[index].generation}; }
    ColliderHandle HandleOfCollider(std::uint32_t index) const {
        return {index, colliders[index].generation};
    }

    // The layer lives in the fixture's category bits so the filter needs no lookups.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Reads only the row of a, which is enough because SetIgnoreLayerCollision always changes
        // both rows. With layers 2 and 5 ignored, bit 5 of row 2 is 0, so the shift by 5 yields 0
        // and the pair is skipped. This override replaces Box2D's usual category, mask and group
        // test.
        return (collideMask[a->GetFilterData().categoryBits] >> b->GetFilterData().categoryBits) &
               1u;
    }

    // Runs while Box2D has the world locked, when bodies and fixtures may not be created or
    // destroyed. It therefore just stores events, which callers act on once Step has returned.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const bool sensorA = fa->IsSensor(), sensorB = fb->IsSensor();
        // In a trigger event side A is the trigger and side B is what entered it, whatever order
        // Box2D chose. Point, normal and relative velocity are not filled in, since sensor
        // contacts have no manifold.
        if (sensorA || sensorB) {
            // Two triggers touching: each one is entered by the other.
            if (sensorA) events.push_back(MakeEvent(ContactEventType::TriggerEntered, fa, fb));
            if (sensorB) events.push_back(MakeEvent(ContactEventType::TriggerEntered, fb, fa));
            return;
        }
        ContactEvent e = MakeEvent(ContactEventType::CollisionBegan, fa, fb);
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // A box resting on a face touches at two points, and the event reports their midpoint: (0,
        // 0) and (2, 0) give (1, 0). With one point, that point is used as it is.
        const int count = std::max(1, contact->GetManifold()->pointCount);
        b2Vec2 p = wm.points[0];
        if (count == 2) p = 0.5f * (wm.points[0] + wm.points[1]);
        e.point = FromB2(p);
        e.normal = FromB2(wm.normal);
        // Velocity of B as seen from A at the contact point, spin included. The callback comes
        // before the solver handles this contact, so it is the approach speed: A at rest and B
        // falling at (0, -5) give (0, -5).
        e.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                                    fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
        events.push_back(e);
    }

    float SurfaceSpeedOf(b2Fixture* f) const {
        const auto index = static_cast<std::uint32_t>(f->GetUserData().pointer);
        return index < colliders.size() ? colliders[index].surfaceSpeed : 0.0f;
    }

    // A belt's surface speed is the contact's tangent speed. Box2D's tangent is the normal
    // (from A to B) turned a quarter clockwise, which is the clockwise direction round A and
    // the anticlockwise one round B; either way the belt carries the other body clockwise
    // round itself, so both belts' speeds simply add.
    void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override {
        const float speed =
            SurfaceSpeedOf(contact->GetFixtureA()) + SurfaceSpeedOf(contact->GetFixtureB());
        if (speed != 0) contact->SetTangentSpeed(speed);
    }

    void ShareSurfaceSpeed(const ColliderSlot& c) {
        for (b2Fixture* f : c.fixtures) fluid->SetSurfaceSpeed(*f, c.surfaceSpeed);
    }

    // Copies handles and owners into the event, so it remains readable after a body is destroyed;
    // its handles then simply stop resolving. Both fixtures must belong to live colliders, as
    // their indices are used unchecked.
    ContactEvent MakeEvent(ContactEventType type, b2Fixture* a, b2Fixture* b) const {
        ContactEvent e;
        e.type = type;
        const auto ca = static_cast<std::uint32_t>(a->GetUserData().pointer);
        const auto cb = static_cast<std::uint32_t>(b->GetUserData().pointer);
        e.colliderA = HandleOfCollider(ca);
        e.colliderB = HandleOfCollider(cb);
        const std::uint32_t ba = colliders[ca].body, bb = colliders[cb].body;
        e.bodyA = HandleOfBody(ba);
        e.bodyB = HandleOfBody(bb);
        e.ownerA = bodies[ba].owner;
        e.ownerB = bodies[bb].owner;
        return e;
    }

    // Box2D only locks rotation; a locked position axis is a joint to the ground (so the
    // solver treats the body as immovable along it) plus an exact snap after each step.
    void RebuildFreezeJoint(BodySlot& s) {
        if (s.freezeJoint) {
            world.DestroyJoint(s.freezeJoint);
            s.freezeJoint = nullptr;
        }
        // Joints cannot move static or kinematic bodies, so those get none. For a frozen kinematic
        // body, dropping the velocity and snapping the position do the whole job.
        if (!(s.freezeX || s.freezeY) || s.body->GetType() != b2_dynamicBody) return;
        const b2Vec2 anchor = s.body->GetPosition();
        // A revolute joint pins the point and leaves rotation free, which is what locking both
        // axes means here. Rotation has its own lock through Box2D's fixed-rotation flag.
        if (s.freezeX && s.freezeY) {
            b2RevoluteJointDef def;
            def.Initialize(ground, s.body, anchor);
            s.freezeJoint = world.CreateJoint(&def);
        } else {
            b2WheelJointDef def;  // no spring: free along the axis, rotation untouched
            // The axis passed is the direction that stays free: freezing X passes (0, 1), so the
            // body slides along Y while the joint holds it across that line.
            def.Initialize(ground, s.body, anchor, s.freezeX ? b2Vec2(0, 1) : b2Vec2(1, 0));
            def.stiffness = 0;
            def.damping = 0;
            s.freezeJoint = world.CreateJoint(&def);
        }
    }

    void DropFrozenVelocity(BodySlot& s) {
        b2Vec2 v = s.body->GetLinearVelocity();
        if (s.freezeX) v.x = 0;
        if (s.freezeY) v.y = 0;
        s.body->SetLinearVelocity(v);
    }

    // Removes the small drift the iterative solver leaves on a frozen axis, as a joint holds only
    // approximately. The free axis and the angle keep the values the step gave them.
    void SnapFrozen(BodySlot& s) {
        if (!s.body->IsEnabled()) return;
        DropFrozenVelocity(s);
        b2Vec2 p = s.body->GetPosition();
        const b2Vec2 before = p;
        if (s.freezeX) p.x = s.frozenAt.x;
        if (s.freezeY) p.y = s.frozenAt.y;
        // SetTransform updates the broad phase, so it is skipped when the position is already
        // exact.
        if (p.x != before.x || p.y != before.y) s.body->SetTransform(p, s.body->GetAngle());
    }

    // Reads the slot as it is now, so call it after changing the freeze flags or clearing the
    // body. Calling it twice has no further effect.
    void UpdateFrozenList(std::uint32_t index) {
        auto it = std::find(frozenBodies.begin(), frozenBodies.end(), index);
        const BodySlot& s = bodies[index];
        const bool frozen = s.body && (s.freezeX || s.freezeY);
        if (frozen && it == frozenBodies.end()) frozenBodies.push_back(index);
        if (!frozen && it != frozenBodies.end()) frozenBodies.erase(it);
    }

    // Has to follow each move made from outside the step. Without a new frozenAt the next snap
    // would pull the body back, and the old joint would still be anchored at the place it left.
    void Teleported(BodySlot& s) {
        s.frozenAt = FromB2(s.body->GetPosition());
        if (s.freezeX || s.freezeY) RebuildFreezeJoint(s);
        DropFrozenVelocity(s);
        s.body->SetAwake(true);
        // A moved wall or pin must wake what rests on it, or a sleeping crate would hang in
        // the air once its support has gone.
        for (b2ContactEdge* e = s.body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }

    void RefilterBody(BodySlot& s) {
        for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter = f->GetFilterData();
            // Stores the layer number itself, not a bit for it: layer 5 is written as 5, not 32.
            // Sixteen bits of category can thus hold any of the 32 layers.
            filter.categoryBits = static_cast<std::uint16_t>(s.layer);
            f->SetFilterData(filter);  // flags its contacts for re-filtering
        }
        if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
    }

    // Reserves a slot and lists it with the body, but creates no fixture; the caller follows up
    // with AttachShape. Callers check their input first, so a refused shape leaves no empty
    // collider behind.
    ColliderHandle NewCollider(BodyHandle h, const char* what) {
        BodySlot* s = Body(h);
        if (!s) {
            Log::Error("physics: ", what, " collider for a destroyed body refused");
            return {};
        }
        std::uint32_t index;
        if (!freeColliders.empty()) {
            index = freeColliders.back();
            freeColliders.pop_back();
        } else {
            index = static_cast<std::uint32_t>(colliders.size());
            colliders.emplace_back();
        }
        ColliderSlot& c = colliders[index];
        c.alive = true;
        c.body = h.index;
        // Slot indices are reused and so say nothing about age. This counter only rises, which
        // lets point queries put the newest collider first.
        c.sequence = nextSequence++;
        c.fixtures.clear();
        s->colliders.push_back(index);
        return {index, c.generation};
    }

    // Adds one fixture to a collider from NewCollider and may be called repeatedly for the same
    // one, as polygons and edge chains do. All its fixtures share the material and the collider
    // index.
    void AttachShape(ColliderHandle c, const b2Shape& shape, const ColliderMaterial& m) {
        ColliderSlot& slot = colliders[c.index];
        BodySlot& body = bodies[slot.body];
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = m.friction;
        def.restitution = m.bounciness;
        def.density = m.density;
        def.isSensor = m.trigger;
        def.filter.categoryBits = static_cast<std::uint16_t>(body.layer);
        def.filter.maskBits = 0xFFFF;
        def.userData.pointer = c.index;
        // Box2D clones the shape here, so callers can pass a local one and let it go out of scope.
        b2Fixture* fixture = body.body->CreateFixture(&def);
        slot.fixtures.push_back(fixture);
        slot.surfaceSpeed = m.surfaceSpeed;
        if (m.surfaceSpeed != 0) fluid->SetSurfaceSpeed(*fixture, m.surfaceSpeed);
        // Box2D recomputes mass only for a fixture with positive density, so a body holding just
        // edges or zero-density shapes may still have none at this point.
        EnsureMass(body.body);
    }

    // Frees the slot and bumps its generation, which makes old handles fail. It does not touch the
    // owning body's collider list, so callers must remove the entry themselves. Pass false when
    // the whole body is about to go, since Box2D then destroys the fixtures with it.
    void ReleaseCollider(std::uint32_t index, bool destroyFixtures) {
        ColliderSlot& c = colliders[index];
        if (c.surfaceSpeed != 0) {
            // Box2D reuses a fixture's memory: the liquid must forget it first.
            c.surfaceSpeed = 0;
            ShareSurfaceSpeed(c);
        }
        if (destroyFixtures) {
            b2Body* body = bodies[c.body].body;
            for (b2Fixture* f : c.fixtures) body->DestroyFixture(f);
            // Removing the last fixture that has mass leaves a dynamic body massless again, so the
            // substitute mass must be restored.
            EnsureMass(body);
        }
        c.fixtures.clear();
        c.alive = false;
        ++c.generation;
        freeColliders.push_back(index);
    }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {
    // LiquidStone takes the world object itself, so it is created only once impl_ is in place.
    impl_->stone = std::make_unique<LiquidStone>(*this);
}
// Defined here because destroying impl_ needs the complete Impl type, which the header does not
// have.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}
Vec2 PhysicsWorld::Gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    impl_->velocityIterations = std::max(1, velocityIterations);
    impl_->positionIterations = std::max(1, positionIterations);
}
int PhysicsWorld::VelocityIterations() const {
    return impl_->velocityIterations;
}
int PhysicsWorld::PositionIterations() const {
    return impl_->positionIterations;
}

// Advances everything by dt seconds. Both event lists are rebuilt, so spans obtained from Events
// or ParticleEvents before this call must not be used after it.
void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.events.clear();
    for (std::uint32_t i : w.frozenBodies) {
        if (w.bodies[i].body->IsEnabled()) w.DropFrozenVelocity(w.bodies[i]);
    }
    w.world.Step(dt, w.velocityIterations, w.positionIterations);
    // Snapping comes before the fluid step, so the liquid meets frozen bodies at their exact
    // positions.
    for (std::uint32_t i : w.frozenBodies) w.SnapFrozen(w.bodies[i]);
    w.fluid->Step(dt, FromB2(w.world.GetGravity()));
    w.particleEvents.clear();
    for (const FluidEvent& fe : w.fluid->Events()) {
        // Fluid events name a raw fixture. Its user data leads to the collider slot, and from
        // there to the body and owner; an index that is out of range or whose slot is free is
        // dropped.
        const auto ci = static_cast<std::uint32_t>(fe.fixture->GetUserData().pointer);
        if (ci >= w.colliders.size() || !w.colliders[ci].alive) continue;
        ParticleEvent e;
        e.type = fe.type == FluidEventType::SensorEntered ? ContactEventType::TriggerEntered
                                                          : ContactEventType::CollisionBegan;
        e.particle = fe.particle;
        e.particleOwner = fe.owner;
        e.collider = w.HandleOfCollider(ci);
        e.body = w.HandleOfBody(w.colliders[ci].body);
        e.owner = w.bodies[w.colliders[ci].body].owner;
        e.point = fe.point;
        e.normal = fe.normal;
        e.relativeVelocity = fe.relativeVelocity;
        w.particleEvents.push_back(e);
    }
    // Water and lava that met in the step harden after it, so no pass of the step saw them.
    if (!w.fluid->Reactions().empty())
        w.stone->Add(w.fluid->Reactions(), 2 * w.fluid->settings().radius);
}

LiquidStone& PhysicsWorld::Stone() {
    return *impl_->stone;
}

const LiquidStone& PhysicsWorld::Stone() const {
    return *impl_->stone;
}

std::span<const ContactEvent> PhysicsWorld::Events() const {
    return impl_->events;
}

std::span<const ParticleEvent> PhysicsWorld::ParticleEvents() const {
    return impl_->particleEvents;
}

ParticleFluid& PhysicsWorld::Fluid() {
    return *impl_->fluid;
}

const ParticleFluid& PhysicsWorld::Fluid() const {
    return *impl_->fluid;
}

namespace {
int g_fluidThreads = 1;
}  // namespace

// Clamps to 1..16, so 0 becomes 1 and 40 becomes 16. The value is shared by all worlds and read
// when a world is constructed; an existing fluid does not change, and ResetFluid takes its
// settings from the caller.
void PhysicsWorld::SetFluidThreads(int threads) {
    g_fluidThreads = std::clamp(threads, 1, 16);
}

int PhysicsWorld::FluidThreads() {
    return g_fluidThreads;
}

// Replaces the fluid, which drops the old particles. Layer rules and belt speeds were given to the
// old fluid object, so both are passed on again from the tables kept here. Pending particle events
// go too, because their handles belong to the old fluid.
void PhysicsWorld::ResetFluid(const FluidSettings& settings) {
    Impl& w = *impl_;
    w.fluid = std::make_unique<ParticleFluid>(w.world, settings);
    w.particleEvents.clear();
    for (int a = 0; a < kPhysicsLayerCount; ++a)
        for (int b = 0; b < kPhysicsLayerCount; ++b)
            w.fluid->SetShapeLayerCollision(a, b, (w.collideMask[a] >> b) & 1u);
    for (const Impl::ColliderSlot& c : w.colliders)
        if (c.alive && c.surfaceSpeed != 0) w.ShareSurfaceSpeed(c);
}

// Reuses the most recently freed slot before growing the table. The generation is left alone here,
// since DestroyBody has already raised it.
BodyHandle PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& w = *impl_;
    std::uint32_t index;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    Impl::BodySlot& s = w.bodies[index];
    b2BodyDef bd;
    bd.type = ToB2(def.type);
    bd.position = ToB2(def.position);
    bd.angle = def.rotation * kDegToRad;
    bd.linearVelocity = ToB2(def.linearVelocity);
    bd.angularVelocity = def.fixedRotation ? 0.0f : def.angularVelocity * kDegToRad;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.fixedRotation = def.fixedRotation;
    bd.enabled = def.enabled;
    bd.userData.pointer = index;
    s.body = w.world.CreateBody(&bd);
    EnsureMass(s.body);
    s.owner = def.owner;
    s.layer = 0;
    if (ValidLayer(def.layer)) {
        s.layer = def.layer;
    } else {
        Log::Error("physics: body layer ", def.layer, " is outside 0..31; using 0");
    }
    s.freezeX = def.lockX;
    s.freezeY = def.lockY;
    s.frozenAt = def.position;
    s.freezeJoint = nullptr;
    s.colliders.clear();
    ++w.liveBodies;
    if (s.freezeX || s.freezeY) {
        w.DropFrozenVelocity(s);
        w.RebuildFreezeJoint(s);
        w.UpdateFrozenList(index);
    }
    return {index, s.generation};
}

bool PhysicsWorld::DestroyBody(BodyHandle body) {
    Impl& w = *impl_;
    Impl::BodySlot* s = w.Body(body);
    if (!s) return false;
    // Colliders are released while their fixtures still exist, because clearing a belt speed needs
    // the fixture pointers. Box2D frees the fixtures with the body a few lines below.
    for (std::uint32_t c : s->colliders) w.ReleaseCollider(c, false);
    s->colliders.clear();
    // Box2D would destroy this joint together with the body, leaving freezeJoint dangling, so it
    // is removed and cleared first.
    if (s->freezeJoint) w.world.DestroyJoint(s->freezeJoint);
    s->freezeJoint = nullptr;
    w.world.DestroyBody(s->body);
    s->body = nullptr;
    // Clearing the flags and the body before the list update takes the index out of frozenBodies.
    // Step dereferences the body of each listed index, so a leftover entry would crash it.
    s->freezeX = s->freezeY = false;
    w.UpdateFrozenList(body.index);
    ++s->generation;
    w.freeBodies.push_back(body.index);
    --w.liveBodies;
    return true;
}

bool PhysicsWorld::IsAlive(BodyHandle body) const {
    return impl_->Body(body) != nullptr;
}
std::size_t PhysicsWorld::BodyCount() const {
    return impl_->liveBodies;
}

std::uint64_t PhysicsWorld::Owner(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? s->owner : 0;
}

BodyType PhysicsWorld::Type(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    if (!s) return BodyType::Static;
    switch (s->body->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

// A change of type also decides whether a freeze joint is needed: going from dynamic to kinematic
// removes it, and going back creates it again at the current position.
void PhysicsWorld::SetType(BodyHandle body, BodyType type) {
    auto* s = impl_->Body(body);
    if (!s) return;
    s->body->SetType(ToB2(type));
    EnsureMass(s->body);
    if (s->freezeX || s->freezeY) impl_->RebuildFreezeJoint(*s);
}

void PhysicsWorld::SetTransform(BodyHandle body, Vec2 position, float rotationDeg) {
    auto* s = impl_->Body(body);
    if (!s) return;
    s->body->SetTransform(ToB2(position), rotationDeg * kDegToRad);
    impl_->Teleported(*s);
}

void PhysicsWorld::SetPosition(BodyHandle body, Vec2 position) {
    // Goes through SetTransform, as does SetRotation, so that the freeze anchor and the waking of
    // neighbours are handled in one place.
    if (auto* s = impl_->Body(body)) SetTransform(body, position, s->body->GetAngle() * kRadToDeg);
}

void PhysicsWorld::SetRotation(BodyHandle body, float rotationDeg) {
    if (auto* s = impl_->Body(body))
        SetTransform(body, FromB2(s->body->GetPosition()), rotationDeg);
}

Vec2 PhysicsWorld::Position(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? FromB2(s->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::Rotation(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? s->body->GetAngle() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetLinearVelocity(BodyHandle body, Vec2 velocity) {
    auto* s = impl_->Body(body);
    if (!s) return;
    // Masks the frozen axes at once, so LinearVelocity reads back the value that will really
    // apply: (3, 4) with X frozen is stored as (0, 4).
    if (s->freezeX) velocity.x = 0;
    if (s->freezeY) velocity.y = 0;
    s->body->SetLinearVelocity(ToB2(velocity));
}

Vec2 PhysicsWorld::LinearVelocity(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? FromB2(s->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetAngularVelocity(BodyHandle body, float degPerSecond) {
    auto* s = impl_->Body(body);
    // Box2D would still integrate a spin it was handed on a fixed-rotation body.
    if (!s || s->body->IsFixedRotation()) return;
    s->body->SetAngularVelocity(degPerSecond * kDegToRad);
}

float PhysicsWorld::AngularVelocity(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? s->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void PhysicsWorld::SetGravityScale(BodyHandle body, float scale) {
    auto* s = impl_->Body(body);
    if (!s) return;
    s->body->SetGravityScale(scale);
    s->body->SetAwake(true);
}

float PhysicsWorld::GravityScale(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? s->body->GetGravityScale() : 0.0f;
}

void PhysicsWorld::SetLocks(BodyHandle body, bool positionX, bool positionY, bool rotation) {
    auto* s = impl_->Body(body);
    if (!s) return;
    if (s->body->IsFixedRotation() != rotation) s->body->SetFixedRotation(rotation);
    const bool axesChanged = s->freezeX != positionX || s->freezeY != positionY;
    s->freezeX = positionX;
    s->freezeY = positionY;
    // Locking holds the body where it is now, not where it was created or last locked.
    s->frozenAt = FromB2(s->body->GetPosition());
    if (axesChanged) impl_->RebuildFreezeJoint(*s);
    impl_->DropFrozenVelocity(*s);
    impl_->UpdateFrozenList(body.index);
}

bool PhysicsWorld::FreezePositionX(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s && s->freezeX;
}
bool PhysicsWorld::FreezePositionY(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s && s->freezeY;
}
bool PhysicsWorld::FreezeRotation(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s && s->body->IsFixedRotation();
}

void PhysicsWorld::SetEnabled(BodyHandle body, bool enabled) {
    if (auto* s = impl_->Body(body)) s->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsEnabled(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s && s->body->IsEnabled();
}

void PhysicsWorld::SetLayer(BodyHandle body, int layer) {
    auto* s = impl_->Body(body);
    if (!s) return;
    if (!ValidLayer(layer)) {
        Log::Error("physics: body layer ", layer, " is outside 0..31; unchanged");
        return;
    }
    // Refiltering touches every fixture and wakes the body, so setting the same layer again is
    // made free of effect.
    if (s->layer == layer) return;
    s->layer = layer;
    impl_->RefilterBody(*s);
}

int PhysicsWorld::Layer(BodyHandle body) const {
    const auto* s = impl_->Body(body);
    return s ? s->layer : -1;
}

ColliderHandle PhysicsWorld::AddBox(BodyHandle body, Vec2 size, Vec2 offset, float angleDeg,
                                    const ColliderMaterial& material) {
    // Written as a negated comparison so that NaN is refused too, since NaN > 0 is false. Infinity
    // passes that test and needs the isfinite checks.
    if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Error("physics: box size ", size.x, " x ", size.y, " refused");
        return {};
    }
    const ColliderHandle c = impl_->NewCollider(body, "box");
    if (c.IsNull()) return c;
    b2PolygonShape shape;
    // Box2D takes half extents: a size of 2 x 1 is passed as 1 and 0.5.
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(offset), angleDeg * kDegToRad);
    impl_->AttachShape(c, shape, material);
    return c;
}

ColliderHandle PhysicsWorld::AddCircle(BodyHandle body, float radius, Vec2 offset,
                                       const ColliderMaterial& material) {
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::Error("physics: circle radius ", radius, " refused");
        return {};
    }
    const ColliderHandle c = impl_->NewCollider(body, "circle");
    if (c.IsNull()) return c;
    b2CircleShape shape;
    shape.m_radius = radius;
    shape.m_p = ToB2(offset);
    impl_->AttachShape(c, shape, material);
    return c;
}

ColliderHandle PhysicsWorld::AddPolygon(BodyHandle body, std::span<const Vec2> points,
                                        const ColliderMaterial& material) {
    if (!impl_->Body(body)) return impl_->NewCollider(body, "polygon");  // logs and refuses
    // Box2D welds points closer than half the slop and wants a real area; stay clear of both.
    auto split = physics_detail::SplitIntoConvex(points, b2_maxPolygonVertices, b2_linearSlop,
                                                 b2_linearSlop * b2_linearSlop);
    if (!split.error.empty()) {
        Log::Error("physics: polygon of ", points.size(), " points refused: ", split.error);
        return {};
    }
    // No null check is needed, as the body was found alive at the top and nothing since could have
    // destroyed it.
    const ColliderHandle c = impl_->NewCollider(body, "polygon");
    for (const auto& piece : split.pieces) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < piece.size(); ++i) v[i] = ToB2(piece[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(piece.size()));
        impl_->AttachShape(c, shape, material);
    }
    return c;
}

ColliderHandle PhysicsWorld::AddEdgeChain(BodyHandle body, std::span<const Vec2> points,
                                          bool closedLoop, const ColliderMaterial& material) {
    // Box2D asserts on neighbouring points closer than the slop; drop them.
    std::vector<b2Vec2> v;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Error("physics: edge chain with a non-finite point refused");
            return {};
        }
        // Compares with the last point kept, not the last one given. With a slop of 0.005, x
        // values 0, 0.003 and 0.006 keep 0 and 0.006: the second is too near the first, while the
        // third is 0.006 away from it.
        if (v.empty() || b2DistanceSquared(v.back(), ToB2(p)) > b2_linearSlop * b2_linearSlop)
            v.push_back(ToB2(p));
    }
    // CreateLoop joins the last point to the first by itself. A square given as five points with
    // the start repeated is therefore cut to four.
    if (closedLoop && v.size() > 1 &&
        b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop)
        v.pop_back();
    const std::size_t needed = closedLoop ? 3 : 2;
    if (v.size() < needed) {
        Log::Error("physics: edge chain needs ", needed, " distinct points, got ", v.size());
        return {};
    }
    const ColliderHandle c = impl_->NewCollider(body, "edge chain");
    if (c.IsNull()) return c;
    // Box2D chains collide on one side only (to the right of each edge). Walls must hold
    // water on both sides, so the collider is the chain plus its reverse; both keep the
    // smooth ghost-vertex joints a row of separate edges would lose.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(v.begin(), v.end());
        b2ChainShape shape;
        const auto n = static_cast<int32>(v.size());
        if (closedLoop) {
            shape.CreateLoop(v.data(), n);
        } else {
            // Ghost vertices extend the end edges straight on.
            const b2Vec2 before = v[0] + (v[0] - v[1]);
            const b2Vec2 after = v[v.size() - 1] + (v[v.size() - 1] - v[v.size() - 2]);
            shape.CreateChain(v.data(), n, before, after);
        }
        impl_->AttachShape(c, shape, material);
    }
    return c;
}

bool PhysicsWorld::RemoveCollider(ColliderHandle collider) {
    Impl& w = *impl_;
    Impl::ColliderSlot* c = w.Collider(collider);
    if (!c) return false;
    auto& list = w.bodies[c->body].colliders;
    // Erasing relies on the entry being there, because erasing the end iterator is undefined.
    // NewCollider lists each collider with its body, and a live collider stays listed until this
    // point.
    list.erase(std::find(list.begin(), list.end(), collider.index));
    w.ReleaseCollider(collider.index, true);
    return true;
}

bool PhysicsWorld::IsAlive(ColliderHandle collider) const {
    return impl_->Collider(collider) != nullptr;
}

BodyHandle PhysicsWorld::BodyOf(ColliderHandle collider) const {
    const auto* c = impl_->Collider(collider);
    return c ? impl_->HandleOfBody(c->body) : BodyHandle{};
}

void PhysicsWorld::SetBounciness(ColliderHandle collider, float bounciness) {
    if (auto* c = impl_->Collider(collider))
        for (b2Fixture* f : c->fixtures) f->SetRestitution(bounciness);
}

float PhysicsWorld::Bounciness(ColliderHandle collider) const {
    const auto* c = impl_->Collider(collider);
    return c && !c->fixtures.empty() ? c->fixtures.front()->GetRestitution() : 0.0f;
}

void PhysicsWorld::SetFriction(ColliderHandle collider, float friction) {
    if (auto* c = impl_->Collider(collider))
        for (b2Fixture* f : c->fixtures) f->SetFriction(friction);
}

void PhysicsWorld::SetTrigger(ColliderHandle collider, bool trigger) {
    if (auto* c = impl_->Collider(collider))
        for (b2Fixture* f : c->fixtures) f->SetSensor(trigger);
}

bool PhysicsWorld::IsTrigger(ColliderHandle collider) const {
    const auto* c = impl_->Collider(collider);
    return c && !c->fixtures.empty() && c->fixtures.front()->IsSensor();
}

void PhysicsWorld::SetDensity(ColliderHandle collider, float density) {
    Impl::ColliderSlot* c = impl_->Collider(collider);
    if (!c || !(density > 0) || !std::isfinite(density) || c->fixtures.empty()) return;
    // Comparing the first fixture is enough, since all fixtures of a collider are given the same
    // density.
    if (c->fixtures.front()->GetDensity() == density) return;
    for (b2Fixture* f : c->fixtures) f->SetDensity(density);
    b2Body* body = c->fixtures.front()->GetBody();
    // Changing a fixture's density does not alter the body's mass until Box2D is told to recompute
    // it.
    body->ResetMassData();
    EnsureMass(body);
}

void PhysicsWorld::SetSurfaceSpeed(ColliderHandle collider, float speed) {
    Impl& w = *impl_;
    Impl::ColliderSlot* c = w.Collider(collider);
    if (!c || !std::isfinite(speed)) return;
    c->surfaceSpeed = speed;
    w.ShareSurfaceSpeed(*c);
    // Resting bodies would sleep through the belt starting.
    if (b2Body* body = w.bodies[c->body].body)
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

float PhysicsWorld::SurfaceSpeed(ColliderHandle collider) const {
    const auto* c = impl_->Collider(collider);
    return c ? c->surfaceSpeed : 0.0f;
}

// Works on both rows of the symmetric mask: for layers 2 and 5 it changes bit 5 of row 2 and bit 2
// of row 5. Equal layers are allowed and control whether a layer meets itself.
void PhysicsWorld::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Impl& w = *impl_;
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("physics: layer pair ", layerA, "/", layerB, " is outside 0..31");
        return;
    }
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    const std::uint32_t before = w.collideMask[layerA];
    if (ignore) {
        w.collideMask[layerA] &= ~bitB;
        w.collideMask[layerB] &= ~bitA;
    } else {
        w.collideMask[layerA] |= bitB;
        w.collideMask[layerB] |= bitA;
    }
    w.fluid->SetShapeLayerCollision(layerA, layerB, !ignore);
    w.fluid->SetShapeLayerCollision(layerB, layerA, !ignore);
    // The rows mirror each other, so an unchanged row A means row B is unchanged as well, and no
    // body needs its contacts filtered again.
    if (w.collideMask[layerA] == before) return;
    for (auto& s : w.bodies) {
        if (s.body && (s.layer == layerA || s.layer == layerB)) w.RefilterBody(s);
    }
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return ((impl_->collideMask[layerA] >> layerB) & 1u) == 0;
}

// Returns the colliders covering a point, newest first and each once. Edge chains never appear
// because they have no inside for TestPoint to hit, and bodies that are disabled are absent from
// the broad phase that is searched.
std::vector<PointHit> PhysicsWorld::QueryPointAll(Vec2 point) const {
    struct Collect final : b2QueryCallback {
        b2Vec2 p;
        std::vector<std::uint32_t> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p))
                found.push_back(static_cast<std::uint32_t>(f->GetUserData().pointer));
            return true;
        }
    } collect;
    collect.p = ToB2(point);
    b2AABB box;
    // The tiny box merely gathers candidates from the broad phase; TestPoint makes the exact
    // decision.
    box.lowerBound = collect.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = collect.p + b2Vec2(1e-4f, 1e-4f);
    Impl& w = *impl_;
    w.world.QueryAABB(&collect, box);

    auto& found = collect.found;
    std::sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) {
        return w.colliders[a].sequence > w.colliders[b].sequence;
    });
    // Fixtures of one collider share a sequence number, so the sort puts their entries side by
    // side, as unique requires. Indices 4, 1, 4 with sequences 9, 12, 9 sort to 1, 4, 4 and end as
    // 1, 4.
    found.erase(std::unique(found.begin(), found.end()), found.end());  // split polygons
    std::vector<PointHit> hits;
    hits.reserve(found.size());
    for (std::uint32_t ci : found) {
        const Impl::ColliderSlot& c = w.colliders[ci];
        const Impl::BodySlot& b = w.bodies[c.body];
        hits.push_back({w.HandleOfBody(c.body), w.HandleOfCollider(ci), b.owner, b.layer,
                        c.fixtures.front()->IsSensor()});
    }
    return hits;
}

std::optional<PointHit> PhysicsWorld::QueryPointFirst(Vec2 point) const {
    auto hits = QueryPointAll(point);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<ParticleHandle> PhysicsWorld::ParticlesInside(ColliderHandle collider) const {
    const Impl& w = *impl_;
    std::vector<ParticleHandle> inside;
    const Impl::ColliderSlot* c = w.Collider(collider);
    // A disabled body has no broad-phase proxies, and GetAABB may not be called without one, so
    // such a collider reports no particles.
    if (!c || c->fixtures.empty() || !w.bodies[c->body].body->IsEnabled()) return inside;
    // Starts from a real box instead of an empty one, which would stretch the union to the origin.
    // The union over all fixtures and children narrows the particle search before the exact test.
    b2AABB box = c->fixtures.front()->GetAABB(0);
    for (const b2Fixture* f : c->fixtures)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            box.Combine(f->GetAABB(child));
    for (ParticleHandle p : w.fluid->QueryAABB(FromB2(box.lowerBound), FromB2(box.upperBound))) {
        const b2Vec2 at = ToB2(w.fluid->Position(p));
        // Stops at the first fixture that contains the particle, so one lying on the seam between
        // two polygon pieces is listed once.
        if (std::any_of(c->fixtures.begin(), c->fixtures.end(),
                        [&](const b2Fixture* f) { return f->TestPoint(at); }))
            inside.push_back(p);
    }
    return inside;
}

}  // namespace sluice
