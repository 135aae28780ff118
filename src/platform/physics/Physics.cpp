/*
 * Keeps scene objects and the physics world in step: an object with colliders or a Body gets one
 * record, which stands for either a body or a liquid particle. Components attach and detach as
 * they turn active or inactive, and a record lives until its last collider and its Body are gone.
 * Step first pushes game-made changes into the world, advances it, writes results back to the
 * transforms, and only then delivers contacts, so handlers see positions after the step. World
 * events carry an owner number and a collider handle, which are looked up to find the Shape
 * concerned. Components reach the system through one global pointer, which may be null.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace sluice {

namespace {
// The system built last. Its destructor clears the pointer only if it still holds that system, so
// an older one going away leaves a newer one in place.
PhysicsSystem* g_system = nullptr;

// Compares axis by axis with a small tolerance, so that rounding in a transform is not taken for a
// move made by game code.
bool Differs(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) > 1e-6f || std::fabs(a.y - b.y) > 1e-6f ||
           std::fabs(a.z - b.z) > 1e-6f;
}

// A parent's place in the world, worked out once for all the drops under it: a drop's world
// position is the parent's plus its local position scaled and turned.
class ParentFrame {
  public:
    // The frame of o's parent (the world's for a root object), from the last call's when the
    // parent is the same: the drops of a cannon's container share one walk up the parents.
    void Of(const SceneObject& o) {
        const Transform* parent = o.transform().parent();
        // A root object's parent is null, and so is parent_ before the first call; valid_ tells
        // the two apart. The cache does not notice a parent that moves, so a ParentFrame should
        // live for one pass over the bodies and no longer.
        if (valid_ && parent == parent_) return;
        valid_ = true;
        parent_ = parent;
        position_ = {};
        scale_ = Vec3::One();
        cos_ = 1;
        sin_ = 0;
        if (!parent) return;
        float degrees;
        parent->GetWorld(position_, degrees, scale_);
        cos_ = std::cos(degrees * kDegToRad);
        sin_ = std::sin(degrees * kDegToRad);
    }
    Vec3 scale() const { return scale_; }
    Vec3 ToWorld(Vec3 local) const {
        // Scale comes first, then the turn, then the shift. With the parent at (10, 0), turned 90
        // degrees and scaled by 2, local (1, 0) becomes (2, 0), turns to (0, 2) and lands at (10,
        // 2).
        const float x = local.x * scale_.x, y = local.y * scale_.y;
        return {position_.x + cos_ * x - sin_ * y, position_.y + sin_ * x + cos_ * y,
                position_.z + local.z * scale_.z};
    }
    // The local position whose world position is (world.x, world.y), keeping local z.
    Vec3 ToLocal(Vec2 world, float localZ) const {
        // Undoes ToWorld in reverse order: shift back, turn by the opposite angle, divide by the
        // scale. In the example there, (10, 2) gives (0, 2), then (2, 0), then (1, 0).
        const float dx = world.x - position_.x, dy = world.y - position_.y;
        // An axis scaled to zero has no inverse; 0 is used there, which keeps infinities and NaN
        // out of the transform.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        return {div(cos_ * dx + sin_ * dy, scale_.x), div(cos_ * dy - sin_ * dx, scale_.y), localZ};
    }

  private:
    bool valid_ = false;
    const Transform* parent_ = nullptr;
    Vec3 position_{};
    Vec3 scale_ = Vec3::One();
    float cos_ = 1, sin_ = 0;
};

// Hands a moment to every enabled component of to, stopping once the object is destroyed or
// leaves the active tree (a component may do either while hearing it).
template <typename Call>
void DeliverTo(SceneObject* to, const Call& call) {
    const auto& comps = to->components();
    // An index, with the size read again each turn, copes with a list that grows during a call,
    // where a held iterator could be left dangling.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (to->IsDestroyed() || !to->activeInTree()) return;
        Component* c = comps[i].get();
        if (c->enabled()) call(*c);
    }
}

// Tells the objects of shapes a and b, a's first, that a trigger or collision began between
// them; point and relativeVelocity (b's relative to a) are for collisions.
void DeliverBegan(ContactEventType type, Shape* a, Shape* b, Vec2 point, Vec2 relativeVelocity) {
    // A shape is null when its lookup failed, for instance because a handler of an earlier event
    // detached it; the contact is then dropped for both sides.
    if (!a || !b) return;
    SceneObject* oa = a->sceneObject();
    SceneObject* ob = b->sceneObject();
    if (oa->IsDestroyed() || ob->IsDestroyed()) return;
    if (type == ContactEventType::TriggerEntered) {
        DeliverTo(oa, [&](Component& c) { c.OnTriggerEntered(*b); });
        if (!ob->IsDestroyed()) DeliverTo(ob, [&](Component& c) { c.OnTriggerEntered(*a); });
    } else {
        Contact forA{b, a, ob, point, relativeVelocity};
        // Each side hears how the other moves as seen from itself, hence the sign change. If a
        // rests and b falls at (0, -5), a hears (0, -5) and b hears (0, 5).
        Contact forB{a, b, oa, point, -relativeVelocity};
        DeliverTo(oa, [&](Component& c) { c.OnCollisionBegan(forA); });
        if (!ob->IsDestroyed()) DeliverTo(ob, [&](Component& c) { c.OnCollisionBegan(forB); });
    }
}
}  // namespace

// What the system knows of one object. It holds either a body or a particle, settled by liquid
// when the record is made and not changed afterwards. The synced position, rotation and scale are
// what SyncBeforeStep compares with to find changes made by game code.
struct PhysicsSystem::ObjectBody {
    Ref<SceneObject> object;
    // Release needs this address to find the table entry even when object no longer yields a
    // pointer.
    const SceneObject* key = nullptr;  // the object's address, for the lookup tables
    BodyHandle body;
    ParticleHandle particle;  // set instead of body for a liquid particle
    bool liquid = false;
    Ref<Body> rigidbody;
    // Not owned: Detach must take a shape out before it dies. For a liquid object the first one
    // stands for the particle in contacts.
    std::vector<Shape*> colliders;
    // Numbered from 1 and not reused by this system, so an event left from a released record finds
    // nothing rather than a newer object.
    std::uint64_t owner = 0;
    int layer = 0;
    Vec3 position;  // the transform as last synced with the body
    float rotation = 0;
    Vec3 scale;
};

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
    g_system = this;
    // The hook captures this, so the destructor has to remove it before the system is gone.
    engine_.SetPhysicsStep([this](float dt) { Step(dt); });
    engine_.SetPointerPicker([](Vec2 world) -> SceneObject* {
        Shape* hit = Physics::QueryPoint(world);
        return hit ? hit->sceneObject() : nullptr;
    });
}

PhysicsSystem::~PhysicsSystem() {
    engine_.SetPhysicsStep({});
    engine_.SetPointerPicker({});
    if (g_system == this) g_system = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return g_system;
}

PhysicsSystem::ObjectBody* PhysicsSystem::Find(const SceneObject& o) const {
    auto it = byObject_.find(&o);
    return it != byObject_.end() ? it->second : nullptr;
}

// Makes the record on first need, whichever component attaches first. Whether it is liquid is read
// from the object's Body component, not from b.rigidbody, so a collider that attaches before the
// Body still leads to a particle.
PhysicsSystem::ObjectBody& PhysicsSystem::Ensure(SceneObject& o) {
    if (ObjectBody* b = Find(o)) return *b;
    auto b = std::make_unique<ObjectBody>();
    b->object = &o;
    b->key = &o;
    b->owner = nextOwner_++;
    b->layer = o.layer;
    b->position = o.transform().position();
    b->rotation = o.transform().rotation();
    b->scale = o.transform().worldScale();
    if (const Body* rb = o.Get<Body>(); rb && rb->liquid) {
        b->liquid = true;
        ParentFrame frame;
        frame.Of(o);
        // Uses the same arithmetic as the two sync passes, so the first comparison does not see a
        // move that is only rounding.
        b->position = frame.ToWorld(o.transform().localPosition());
        FluidParticleDef def;
        def.position = b->position.xy();
        def.velocity = rb->pendingVelocity_;
        def.layer = o.layer;
        def.kind = rb->liquidKind;
        def.gravityScale = rb->gravityScale;
        def.owner = b->owner;
        b->particle = world_.Fluid().Create(def);
        // The tables may take the raw address before the move below: moving a unique_ptr leaves
        // the record where it is on the heap.
        byObject_[&o] = b.get();
        byOwner_[b->owner] = b.get();
        bodies_.push_back(std::move(b));
        return *bodies_.back();
    }
    BodyDef def;
    // An object with colliders alone stays static. When a Body attaches, AttachRigidbody sets its
    // own type over this one.
    def.type = BodyType::Static;
    def.position = b->position.xy();
    def.rotation = b->rotation;
    def.layer = o.layer;
    def.owner = b->owner;
    b->body = world_.CreateBody(def);
    byObject_[&o] = b.get();
    byOwner_[b->owner] = b.get();
    bodies_.push_back(std::move(b));
    return *bodies_.back();
}

// Removes the simulated half first, then the table entries, and the record itself last, because
// b.key and b.owner are read from it. The reference b is dead on return.
void PhysicsSystem::Release(ObjectBody& b) {
    if (b.liquid)
        world_.Fluid().Destroy(b.particle);
    else
        world_.DestroyBody(b.body);
    if (auto it = byObject_.find(b.key); it != byObject_.end() && it->second == &b)
        byObject_.erase(it);
    byOwner_.erase(b.owner);
    // remove_if keeps the others in the order they were made, which StateDigest depends on and
    // which decides the first drop in SizeTheLiquid.
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [&](const auto& p) { return p.get() == &b; }),
                  bodies_.end());
}

BodyHandle PhysicsSystem::BodyOf(const SceneObject& o) const {
    // A liquid object gives a default handle just as an unknown one does, since its record's body
    // is not set. Callers test IsNull before using the result.
    const ObjectBody* b = Find(o);
    return b ? b->body : BodyHandle{};
}

ParticleHandle PhysicsSystem::ParticleOf(const SceneObject& o) const {
    const ObjectBody* b = Find(o);
    return b ? b->particle : ParticleHandle{};
}

Shape* PhysicsSystem::ShapeOfParticle(std::uint64_t owner) const {
    auto it = byOwner_.find(owner);
    // A drop without a collider has no shape to name it, so its contacts are dropped in
    // DeliverBegan.
    if (it == byOwner_.end() || !it->second->liquid || it->second->colliders.empty())
        return nullptr;
    return it->second->colliders.front();
}

Shape* PhysicsSystem::ColliderFor(std::uint64_t owner, ColliderHandle h) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return nullptr;
    // The owner narrows the search to one object's shapes, then the handle picks one. Rebuild
    // changes handles, so one taken before it no longer matches.
    for (Shape* c : it->second->colliders)
        if (c->handle_ == h) return c;
    return nullptr;
}

void PhysicsSystem::Attach(Shape& c) {
    ObjectBody& b = Ensure(*c.sceneObject());
    // A shape attached twice would be built twice and leave the first handle lost in the world.
    if (std::find(b.colliders.begin(), b.colliders.end(), &c) != b.colliders.end()) return;
    // A liquid object's shape keeps its empty handle. For a body, the scale is the one last
    // synced; a later change is caught by SyncBeforeStep, which rebuilds.
    if (!b.liquid) c.handle_ = c.Build(world_, b.body, b.scale);
    b.colliders.push_back(&c);
}

void PhysicsSystem::Detach(Shape& c) {
    ObjectBody* b = Find(*c.sceneObject());
    // Detaching twice does nothing, which OnDestroyed relies on when the shape was already
    // inactive.
    if (!b) return;
    auto it = std::find(b->colliders.begin(), b->colliders.end(), &c);
    if (it == b->colliders.end()) return;
    if (!b->liquid) world_.RemoveCollider(c.handle_);
    c.handle_ = {};
    b->colliders.erase(it);
    // The Body may still need the record for its motion, so it goes only when neither is left.
    if (b->colliders.empty() && !b->rigidbody) Release(*b);
}

void PhysicsSystem::AttachRigidbody(Body& rb) {
    ObjectBody& b = Ensure(*rb.sceneObject());
    // Hands over what was set while no body existed. For a particle only gravity scale and
    // velocity have a meaning here; type, locks and spin are skipped.
    b.rigidbody = &rb;
    if (b.liquid) {
        world_.Fluid().SetGravityScale(b.particle, rb.gravityScale);
        world_.Fluid().SetVelocity(b.particle, rb.pendingVelocity_);
        return;
    }
    world_.SetType(b.body, rb.type);
    world_.SetGravityScale(b.body, rb.gravityScale);
    world_.SetLocks(b.body, rb.lockX, rb.lockY, rb.fixedRotation);
    world_.SetLinearVelocity(b.body, rb.pendingVelocity_);
    world_.SetAngularVelocity(b.body, rb.pendingAngular_);
}

void PhysicsSystem::DetachRigidbody(Body& rb) {
    ObjectBody* b = Find(*rb.sceneObject());
    // Only the Body the record holds may detach from it; a second call finds rigidbody empty and
    // leaves.
    if (!b || b->rigidbody.Get() != &rb) return;
    if (b->liquid) {
        rb.pendingVelocity_ = world_.Fluid().Velocity(b->particle);
        b->rigidbody = nullptr;
        if (b->colliders.empty()) Release(*b);
        return;
    }
    // The velocities are saved in the Body, so that AttachRigidbody can give them back and an
    // object made active again carries on at its old speed. They must be read before Release
    // destroys the body.
    rb.pendingVelocity_ = world_.LinearVelocity(b->body);
    rb.pendingAngular_ = world_.AngularVelocity(b->body);
    b->rigidbody = nullptr;
    if (b->colliders.empty())
        Release(*b);
    else
        world_.SetType(b->body, BodyType::Static);
}

void PhysicsSystem::Rebuild(ObjectBody& b) {
    if (b.liquid) return;
    for (Shape* c : b.colliders) {
        // Takes each old shape out before building its successor at b.scale, which the caller must
        // have updated. The handle changes with it.
        world_.RemoveCollider(c->handle_);
        c->handle_ = c->Build(world_, b.body, b.scale);
    }
}

namespace {
// The radius a liquid object's drop has in the world; 0 when it has no circle.
float DropRadius(const SceneObject& o, Vec3 parentScale) {
    const auto* circle = o.Get<CircleShape>();
    if (!circle) return 0;
    const Vec3 s = Scale(parentScale, o.transform().localScale());
    // A drop stays round under an uneven scale by taking the larger axis: radius 0.5 with s of
    // (0.4, -0.2) gives 0.2. CircleShape::Build follows the same rule.
    return circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

void PhysicsSystem::SizeTheLiquid() {
    ParentFrame frame;
    float size = 0;
    // Looks for the first drop with a usable size, in the order the objects were registered; drops
    // without a circle or with zero scale are passed over.
    for (auto& bp : bodies_) {
        const SceneObject* o = bp->object.Get();
        if (!bp->liquid || !o) continue;
        frame.Of(*o);
        size = DropRadius(*o, frame.scale());
        if (size > 0) break;
    }
    // With no such drop yet, liquidSized_ stays false and the search is made again before the next
    // step.
    if (size <= 0) return;
    liquidSized_ = true;
    if (size <= 0 || std::fabs(size - world_.Fluid().settings().radius) <= 1e-4f) return;
    // No drop has taken a step yet: the liquid starts afresh at the drops' size with them.
    ParticleFluid& old = world_.Fluid();
    struct Drop {
        ObjectBody* body;
        FluidParticleDef def;
    };
    // Everything is copied out before ResetFluid, since old is the liquid being replaced.
    std::vector<Drop> drops;
    for (auto& bp : bodies_) {
        if (!bp->liquid || !old.IsAlive(bp->particle)) continue;
        FluidParticleDef def;
        def.position = old.Position(bp->particle);
        def.velocity = old.Velocity(bp->particle);
        def.layer = old.Layer(bp->particle);
        def.kind = old.Kind(bp->particle);
        def.gravityScale = old.GravityScale(bp->particle);
        def.owner = bp->owner;
        drops.push_back({bp.get(), def});
    }
    FluidSettings settings = old.settings();
    settings.radius = size;
    world_.ResetFluid(settings);
    // The drops get new handles but keep their owner numbers, so byOwner_ still leads from their
    // events to the right records.
    for (const Drop& d : drops) d.body->particle = world_.Fluid().Create(d.def);
}

void PhysicsSystem::SyncBeforeStep() {
    // This must come before the loop below, which uses the particle handles that sizing may
    // replace.
    if (!liquidSized_) SizeTheLiquid();
    ParentFrame frame;
    for (auto& bp : bodies_) {
        ObjectBody& b = *bp;
        SceneObject* o = b.object.Get();
        if (!o) continue;
        if (b.liquid) {
            if (o->layer != b.layer) {
                b.layer = o->layer;
                world_.Fluid().SetLayer(b.particle, b.layer);
            }
            frame.Of(*o);
            const Vec3 pos = frame.ToWorld(o->transform().localPosition());
            // Only a real difference from the last synced place sets the particle, so an untouched
            // drop is left to the simulation. Moving a parent counts too: its drops' world
            // positions change and they are carried along.
            if (Differs(pos, b.position)) {
                world_.Fluid().SetPosition(b.particle, pos.xy());
                b.position = pos;
            }
            continue;
        }
        if (o->layer != b.layer) {
            b.layer = o->layer;
            world_.SetLayer(b.body, b.layer);
        }
        Vec3 pos, scale;
        float rot;
        o->transform().GetWorld(pos, rot, scale);
        // Shapes are built at a fixed size, so a new scale means new shapes. b.scale is stored
        // first because Rebuild reads it.
        if (Differs(scale, b.scale)) {
            b.scale = scale;
            Rebuild(b);
        }
        // This applies to dynamic bodies as well: one that game code has moved is placed there
        // before the step, while an untouched one matches what SyncAfterStep stored.
        if (Differs(pos, b.position) || std::fabs(rot - b.rotation) > 1e-5f) {
            world_.SetTransform(b.body, pos.xy(), rot);
            b.position = pos;
            b.rotation = rot;
        }
    }
}

void PhysicsSystem::SyncAfterStep() {
    // Destroying an object can lead through its components back to Release, which erases from
    // bodies_; the strays therefore wait until the loop is over.
    std::vector<SceneObject*> strays;
    ParentFrame frame;
    for (auto& bp : bodies_) {
        ObjectBody& b = *bp;
        if (b.liquid) {
            SceneObject* o = b.object.Get();
            if (!o) continue;
            // The liquid removed a drop that strayed far from the level: so goes its object.
            if (!world_.Fluid().IsAlive(b.particle)) {
                strays.push_back(o);
                continue;
            }
            frame.Of(*o);
            Transform& t = o->transform();
            const Vec3 local =
                frame.ToLocal(world_.Fluid().Position(b.particle), t.localPosition().z);
            t.SetLocalPosition(local);
            // Worked out again from the local position rather than taken from the particle, so
            // that SyncBeforeStep repeats the same sum and finds no difference from the round
            // trip.
            b.position = frame.ToWorld(local);
            continue;
        }
        // Static and kinematic bodies follow their transforms, so only dynamic ones are written
        // back.
        if (!b.rigidbody || b.rigidbody->type != BodyType::Dynamic) continue;
        SceneObject* o = b.object.Get();
        if (!o) continue;
        const Vec2 p = world_.Position(b.body);
        const float r = world_.Rotation(b.body);
        Transform& t = o->transform();
        // The simulation is flat; z stays as the game set it.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(r);
        // Read back from the transform, not copied from p and r, so any rounding in storing them
        // is not mistaken for a move next time.
        b.position = t.position();
        b.rotation = t.rotation();
    }
    // An object may already be marked, by an earlier Destroy in this list or by game code.
    for (SceneObject* o : strays)
        if (!o->IsDestroyed()) Destroy(o);
}

void PhysicsSystem::Dispatch() {
    // The events are copied: a component may create or destroy bodies while hearing one.
    const std::vector<ContactEvent> events(world_.Events().begin(), world_.Events().end());
    // Shapes are looked up when each event's turn comes, so one detached by an earlier handler
    // gives null and its remaining contacts go unheard.
    for (const ContactEvent& e : events)
        DeliverBegan(e.type, ColliderFor(e.ownerA, e.colliderA), ColliderFor(e.ownerB, e.colliderB),
                     e.point, e.relativeVelocity);
}

void PhysicsSystem::DispatchParticles() {
    const std::vector<ParticleEvent> events(world_.ParticleEvents().begin(),
                                            world_.ParticleEvents().end());
    // Must precede delivery: it reads layer and kind from the live particles, which a handler may
    // destroy.
    RecordImpacts(events);
    // The solid shape takes the first place and the particle the second, so the solid's object
    // hears first and the velocity is the particle's relative to the solid.
    for (const ParticleEvent& e : events)
        DeliverBegan(e.type, ColliderFor(e.owner, e.collider), ShapeOfParticle(e.particleOwner),
                     e.point, e.relativeVelocity);
}

std::vector<ParticleHandle> PhysicsSystem::LiquidInside(const Shape& zone) const {
    return world_.ParticlesInside(zone.handle_);
}

void PhysicsSystem::LiquidParticles(std::vector<FluidPoint>& out) const {
    world_.Fluid().Snapshot(out);
}

namespace {

// FNV-1a over 64 bits: plain, fast and the same on every machine.
class Digest {
  public:
    void Add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, lowest first, not from memory, so the machine's byte
            // order has no effect. The multiplication wraps, as unsigned arithmetic allows.
            value_ ^= (word >> (8 * i)) & 0xffu;
            value_ *= 0x100000001b3ull;
        }
    }
    // Hashes the bits and not the value: 0.0f and -0.0f compare equal but give different digests.
    void Add(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t PhysicsSystem::StateDigest() const {
    Digest d;
    const ParticleFluid& fluid = world_.Fluid();
    // The digest depends on order, so two runs must also register their objects in the same order
    // to agree. Dead bodies and particles add nothing.
    for (const auto& b : bodies_) {
        if (b->liquid) {
            if (!fluid.IsAlive(b->particle)) continue;
            d.Add(fluid.Position(b->particle));
            d.Add(fluid.Velocity(b->particle));
            // A particle's layer counts as well; a body's does not.
            d.Add(static_cast<std::uint32_t>(fluid.Layer(b->particle)));
        } else if (world_.IsAlive(b->body)) {
            d.Add(world_.Position(b->body));
            d.Add(world_.Rotation(b->body));
            d.Add(world_.LinearVelocity(b->body));
            d.Add(world_.AngularVelocity(b->body));
        }
    }
    return d.value();
}

void PhysicsSystem::RecordImpacts(std::span<const ParticleEvent> events) {
    const double now = engine_.clock().time;
    // Entries are added in time order, so the first one still young enough ends the stale run. If
    // none is, the whole list goes.
    const auto stale = std::find_if(impacts_.begin(), impacts_.end(), [&](const LiquidImpact& i) {
        return now - i.time <= kImpactMemory;
    });
    impacts_.erase(impacts_.begin(), stale);
    for (const ParticleEvent& e : events) {
        if (e.type != ContactEventType::CollisionBegan) continue;
        // The normal points out of the shape, so motion into it has a negative dot product, turned
        // positive here. With normal (0, 1), a velocity of (3, -8) gives 8 and is kept; (3, -4)
        // gives 4, under kHardImpactSpeed, and is skipped.
        const float speed =
            -(e.relativeVelocity.x * e.normal.x + e.relativeVelocity.y * e.normal.y);
        if (speed < kHardImpactSpeed) continue;
        impacts_.push_back({now, e.point, e.normal, speed, world_.Fluid().Layer(e.particle),
                            impactSerial_++, world_.Fluid().Kind(e.particle)});
    }
    // Drops the oldest beyond the limit: of 100 entries, the first 4 go and 96 stay.
    if (impacts_.size() > kMostImpacts)
        impacts_.erase(impacts_.begin(), impacts_.begin() + static_cast<std::ptrdiff_t>(
                                                                impacts_.size() - kMostImpacts));
}

void PhysicsSystem::RecordHisses() {
    const double now = engine_.clock().time;
    const auto stale = std::find_if(hisses_.begin(), hisses_.end(), [&](const LiquidHiss& h) {
        return now - h.time <= kImpactMemory;
    });
    hisses_.erase(hisses_.begin(), stale);
    const auto reactions = world_.Fluid().Reactions();
    // Counts all pairs, not just those that get a puff: 9 reactions give 3 puffs (pairs 0, 4 and
    // 8) but a count of 9.
    lastReactions_ = static_cast<int>(reactions.size());
    // A puff for every few pairs is steam enough, and keeps a big quench cheap to draw.
    for (std::size_t k = 0; k < reactions.size(); k += 4)
        hisses_.push_back({now, (reactions[k].water + reactions[k].lava) * 0.5f, hissSerial_++});
    if (hisses_.size() > kMostHisses)
        hisses_.erase(hisses_.begin(),
                      hisses_.begin() + static_cast<std::ptrdiff_t>(hisses_.size() - kMostHisses));
}

// The order matters. Changes go in before the world moves, and transforms are written before any
// handler runs, so handlers find objects where the step left them.
void PhysicsSystem::Step(float dt) {
    const auto start = std::chrono::steady_clock::now();
    SyncBeforeStep();
    world_.Step(dt);
    RecordHisses();
    SyncAfterStep();
    // Taken before the dispatch, so the figure covers syncing and simulation but not the time game
    // code spends in its handlers.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowestStepMs_ = std::max(slowestStepMs_, took.count());
    ++stepCount_;
    Dispatch();
    DispatchParticles();
}

// ---- components ----

namespace {
// For calls that cannot do their work without a system, so its absence is logged. Detaching and
// reading use Current directly and stay quiet.
PhysicsSystem* System() {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) Log::Error("physics components need a running PhysicsSystem");
    return s;
}
}  // namespace

void Body::OnBecameActive() {
    if (auto* s = System()) s->AttachRigidbody(*this);
}
void Body::OnBecameInactive() {
    // With no system there is nothing to detach from, as when an object outlives it at shutdown.
    if (auto* s = PhysicsSystem::Current()) s->DetachRigidbody(*this);
}
void Body::OnDestroyed() {
    OnBecameInactive();
}

Vec2 Body::velocity() const {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (liquid && s) {
        // Without a particle or body, the last requested velocity is returned, which is also what
        // AttachRigidbody will start from.
        const ParticleHandle p = s->ParticleOf(*sceneObject());
        if (!p.IsNull()) return s->world().Fluid().Velocity(p);
    }
    const BodyHandle b = s ? s->BodyOf(*sceneObject()) : BodyHandle{};
    return b.IsNull() ? pendingVelocity_ : s->world().LinearVelocity(b);
}

void Body::SetVelocity(Vec2 v) {
    // Stored even when a body exists, and needed when none does: the value then waits for the Body
    // to attach.
    pendingVelocity_ = v;
    if (PhysicsSystem* s = PhysicsSystem::Current(); s && liquid) {
        s->world().Fluid().SetVelocity(s->ParticleOf(*sceneObject()), v);
    } else if (s) {
        const BodyHandle b = s->BodyOf(*sceneObject());
        if (!b.IsNull()) s->world().SetLinearVelocity(b, v);
    }
}

void Body::SetLiquidKind(LiquidKind kind) {
    liquidKind = kind;
    if (PhysicsSystem* s = PhysicsSystem::Current(); s && liquid)
        s->world().Fluid().SetKind(s->ParticleOf(*sceneObject()), kind);
}

float Body::angularVelocity() const {
    PhysicsSystem* s = PhysicsSystem::Current();
    // A liquid object has no body, so it reports the stored value.
    const BodyHandle b = s ? s->BodyOf(*sceneObject()) : BodyHandle{};
    return b.IsNull() ? pendingAngular_ : s->world().AngularVelocity(b);
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    pendingAngular_ = degreesPerSecond;
    if (PhysicsSystem* s = PhysicsSystem::Current()) {
        const BodyHandle b = s->BodyOf(*sceneObject());
        if (!b.IsNull()) s->world().SetAngularVelocity(b, degreesPerSecond);
    }
}

void Body::SetGravityScale(float g) {
    gravityScale = g;
    if (PhysicsSystem* s = PhysicsSystem::Current(); s && liquid) {
        s->world().Fluid().SetGravityScale(s->ParticleOf(*sceneObject()), g);
    } else if (s) {
        const BodyHandle b = s->BodyOf(*sceneObject());
        if (!b.IsNull()) s->world().SetGravityScale(b, g);
    }
}

void Body::SetType(BodyType t) {
    type = t;
    if (PhysicsSystem* s = PhysicsSystem::Current()) {
        const BodyHandle b = s->BodyOf(*sceneObject());
        // While the Body is inactive, its object's colliders may still hold a body that
        // DetachRigidbody made static. The type must not reach it then; AttachRigidbody applies it
        // on return.
        if (!b.IsNull() && IsActiveAndEnabled()) s->world().SetType(b, t);
    }
}

void Body::SetLocks(bool fx, bool fy, bool fr) {
    lockX = fx;
    lockY = fy;
    fixedRotation = fr;
    if (PhysicsSystem* s = PhysicsSystem::Current()) {
        const BodyHandle b = s->BodyOf(*sceneObject());
        if (!b.IsNull()) s->world().SetLocks(b, fx, fy, fr);
    }
}

void Shape::OnBecameActive() {
    if (auto* s = System()) s->Attach(*this);
}
void Shape::OnBecameInactive() {
    if (auto* s = PhysicsSystem::Current()) s->Detach(*this);
}
void Shape::OnDestroyed() {
    OnBecameInactive();
}

void Shape::SetMaterial(SurfaceMaterial m) {
    material = m;
    // The handle is null while the shape is detached or belongs to a liquid object. The stored
    // material is then used when Build next runs.
    if (PhysicsSystem* s = PhysicsSystem::Current(); s && !handle_.IsNull()) {
        s->world().SetBounciness(handle_, m.bounciness);
        s->world().SetFriction(handle_, m.friction);
        s->world().SetSurfaceSpeed(handle_, m.surfaceSpeed);
        s->world().SetDensity(handle_, m.density);
    }
}

Body* Shape::attachedBody() const {
    return sceneObject()->Get<Body>();
}

bool Shape::QueryPoint(Vec2 world) const {
    // Asks the world rather than working from the shape's own measures, so a detached shape holds
    // no point.
    for (Shape* c : Physics::OverlapPointAll(world))
        if (c == this) return true;
    return false;
}

namespace {
ColliderMaterial MaterialOf(const Shape& c) {
    ColliderMaterial m;
    m.bounciness = c.material.bounciness;
    m.friction = c.material.friction;
    m.surfaceSpeed = c.material.surfaceSpeed;
    m.density = c.material.density;
    // isTrigger is read here, while the shape is being built; SetMaterial does not pass it on.
    m.trigger = c.isTrigger;
    return m;
}
Vec2 ScaleXY(Vec2 v, Vec3 s) {
    return {v.x * s.x, v.y * s.y};
}
std::vector<Vec2> ScalePoints(const std::vector<Vec2>& pts, Vec3 s) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(ScaleXY(p, s));
    return out;
}
}  // namespace

ColliderHandle BoxShape::Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) {
    // A mirrored object has a negative scale: the size drops the sign, the offset keeps it. Size
    // (2, 1) with offset (1, 0) at scale (-2, 1) gives a 4 by 1 box centred at (-2, 0).
    return world.AddBox(body, {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)},
                        ScaleXY(offset, scale), 0, MaterialOf(*this));
}

ColliderHandle CircleShape::Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) {
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2, -3)
    // becomes 1.5.
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return world.AddCircle(body, radius * s, ScaleXY(offset, scale), MaterialOf(*this));
}

ColliderHandle PolygonShape::Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) {
    std::vector<Vec2> pts = ScalePoints(points, scale);
    // The offset is scaled like the points. Point (1, 1) with offset (0, 1) at scale (2, 3) ends
    // at (2, 3) plus (0, 3), that is (2, 6).
    for (Vec2& p : pts) p += ScaleXY(offset, scale);
    return world.AddPolygon(body, pts, MaterialOf(*this));
}

ColliderHandle ChainShape::Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) {
    std::vector<Vec2> pts = ScalePoints(points, scale);
    for (Vec2& p : pts) p += ScaleXY(offset, scale);
    return world.AddEdgeChain(body, pts, closedLoop, MaterialOf(*this));
}

// ---- Physics ----

Vec2 Physics::gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    // Without a system, the answer is ordinary earth gravity, pointing down.
    return s ? s->world().Gravity() : Vec2{0, -9.81f};
}
void Physics::SetGravity(Vec2 g) {
    // Not remembered when no system is running: an error is logged and the value is lost.
    if (auto* s = System()) s->world().SetGravity(g);
}
void Physics::IgnoreLayerContacts(int a, int b, bool ignore) {
    if (auto* s = System()) s->world().SetIgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->world().IsLayerCollisionIgnored(a, b);
}

Shape* Physics::QueryPoint(Vec2 point) {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return nullptr;
    // Hits that lead to no attached Shape are passed over, so the answer is the first hit in the
    // world's order that a component stands behind.
    for (const PointHit& h : s->world().QueryPointAll(point))
        if (Shape* c = s->ColliderFor(h.owner, h.collider)) return c;
    return nullptr;
}

std::vector<Shape*> Physics::OverlapPointAll(Vec2 point) {
    std::vector<Shape*> out;
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return out;
    for (const PointHit& h : s->world().QueryPointAll(point))
        if (Shape* c = s->ColliderFor(h.owner, h.collider)) out.push_back(c);
    return out;
}

}  // namespace sluice
