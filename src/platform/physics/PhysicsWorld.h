#pragma once
// 2D physics world of the game, a thin layer over Box2D.
//
// Units: 1 world unit = 1 metre. The screen shows 100 pixels per unit on the 1080x1920
// reference canvas, so the whole view is 10.8 x 19.2 units. Angles are degrees,
// counter-clockwise; angular velocities are degrees per second.
//
// Scale notes: Box2D keeps a collision skin (linear slop) of 0.005 units and gives
// polygons and edges a 0.01 skin radius. Water particles of radius 0.08-0.2 therefore
// rest up to 0.005 inside each other (half a pixel, invisible) and sit 0.01 off walls
// (one pixel). The broad-phase fattens every box by 0.1 units, as large as a particle, so
// crowded particles pay for extra candidate pairs. A body moves at most 2 units per step,
// which caps speed at 100 units/s at the 0.02 s step. Impacts slower than 1 unit/s do not
// bounce whatever the bounciness.
//
// Bodies and colliders are named by generational handles: a handle to something destroyed
// stays harmless (every call with it is a no-op or returns a neutral value), and a reused
// slot never answers to an old handle. Bodies carry an opaque owner value the engine uses
// to find its own objects again; the world never interprets it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ParticleFluid.h"

namespace sluice {

class LiquidStone;
inline constexpr int kPhysicsLayerCount = 32;

struct BodyHandle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    constexpr bool IsNull() const { return index == UINT32_MAX; }
    constexpr bool operator==(const BodyHandle&) const = default;
};

struct ColliderHandle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    constexpr bool IsNull() const { return index == UINT32_MAX; }
    constexpr bool operator==(const ColliderHandle&) const = default;
};

enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 linearVelocity;
    float angularVelocity = 0;  // degrees per second
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    int layer = 0;  // 0..31, shared by all colliders of the body
    bool lockX = false;
    bool lockY = false;
    bool fixedRotation = false;
    bool enabled = true;
    std::uint64_t owner = 0;
};

// Surface of one collider. Bounciness mixes as the larger of the two colliders, friction
// as the geometric mean (Box2D's rules).
struct ColliderMaterial {
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;
    bool trigger = false;
    // A belt: the surface moves at this speed (units/s) round the shape, clockwise when
    // positive (the top of a flat belt carries to the right), and friction drags what touches
    // it along, bodies and water alike. The shape itself stays where it is.
    float surfaceSpeed = 0;
};

enum class ContactEventType : std::uint8_t {
    TriggerEntered,  // a collider entered a trigger: side A is the trigger, B the entrant
                     // (two triggers meeting give one event each way)
    CollisionBegan,  // two solid colliders began touching
};

// Recorded during Step; plain values only, so it stays readable after either body is gone.
struct ContactEvent {
    ContactEventType type = ContactEventType::CollisionBegan;
    BodyHandle bodyA, bodyB;
    ColliderHandle colliderA, colliderB;
    std::uint64_t ownerA = 0, ownerB = 0;
    // Collisions only: world contact point (mean of the manifold points), normal from A to
    // B, and velocity of B relative to A at the point before the solver ran.
    Vec2 point;
    Vec2 normal;
    Vec2 relativeVelocity;
};

// A particle that began touching a collider during Step (plain values, like ContactEvent).
struct ParticleEvent {
    ContactEventType type = ContactEventType::TriggerEntered;  // the collider is the trigger
    ParticleHandle particle;
    std::uint64_t particleOwner = 0;
    BodyHandle body;
    ColliderHandle collider;
    std::uint64_t owner = 0;  // the collider's body's owner
    Vec2 point;               // the particle's position
    Vec2 normal;              // out of the collider (collisions only)
    Vec2 relativeVelocity;    // particle minus collider at the point
};

struct PointHit {
    BodyHandle body;
    ColliderHandle collider;
    std::uint64_t owner = 0;
    int layer = 0;
    bool trigger = false;
};

class PhysicsWorld {
  public:
    // 8 velocity / 3 position iterations: Box2D's recommended setting for stable stacks.
    // Lower settings save only a few percent with water (bench/physics_bench.cpp): the
    // step's cost is in collision and the continuous-collision pass, not the solver.
    static constexpr int kDefaultVelocityIterations = 8;
    static constexpr int kDefaultPositionIterations = 3;

    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;
    void SetIterations(int velocityIterations, int positionIterations);
    int VelocityIterations() const;
    int PositionIterations() const;

    // Advances the simulation and replaces Events() with the contacts that began in it.
    void Step(float dt);
    // Valid until the next Step. Destroying or changing bodies while walking it is safe.
    std::span<const ContactEvent> Events() const;
    std::span<const ParticleEvent> ParticleEvents() const;

    // The liquid of this world. Its particles live until destroyed or until the world goes.
    ParticleFluid& Fluid();
    const ParticleFluid& Fluid() const;
    // Starts the liquid afresh with other settings (particle size, stiffness); existing
    // particles are dropped.
    void ResetFluid(const FluidSettings& settings);
    // Threads the liquid of worlds made from now on steps with (1 at first). Any count gives
    // the same water, so replays and tests do not depend on it.
    static void SetFluidThreads(int threads);
    // The stone water and lava have made (after each Step, from the liquid's reactions).
    LiquidStone& Stone();
    const LiquidStone& Stone() const;
    static int FluidThreads();

    // Bodies.
    BodyHandle CreateBody(const BodyDef& def);
    // False when the handle is stale. Safe while walking Events().
    bool DestroyBody(BodyHandle body);
    bool IsAlive(BodyHandle body) const;
    std::size_t BodyCount() const;

    std::uint64_t Owner(BodyHandle body) const;
    BodyType Type(BodyHandle body) const;
    void SetType(BodyHandle body, BodyType type);

    // Teleport. Frozen axes take the new position as the one they keep.
    void SetTransform(BodyHandle body, Vec2 position, float rotationDeg);
    void SetPosition(BodyHandle body, Vec2 position);
    void SetRotation(BodyHandle body, float rotationDeg);
    Vec2 Position(BodyHandle body) const;
    float Rotation(BodyHandle body) const;

    // A frozen axis of the velocity is dropped.
    void SetLinearVelocity(BodyHandle body, Vec2 velocity);
    Vec2 LinearVelocity(BodyHandle body) const;
    void SetAngularVelocity(BodyHandle body, float degPerSecond);
    float AngularVelocity(BodyHandle body) const;
    void SetGravityScale(BodyHandle body, float scale);
    float GravityScale(BodyHandle body) const;

    void SetLocks(BodyHandle body, bool positionX, bool positionY, bool rotation);
    bool FreezePositionX(BodyHandle body) const;
    bool FreezePositionY(BodyHandle body) const;
    bool FreezeRotation(BodyHandle body) const;

    // A disabled body leaves the simulation: no contacts, no queries, no events.
    void SetEnabled(BodyHandle body, bool enabled);
    bool IsEnabled(BodyHandle body) const;

    // Moves the body and all its colliders to another layer; contacts are re-filtered for
    // the next step, existing contacts the new layer still accepts are kept (no new events).
    void SetLayer(BodyHandle body, int layer);
    int Layer(BodyHandle body) const;  // -1 for a stale handle

    // Colliders. A null handle means the shape was refused (the reason is logged).
    ColliderHandle AddBox(BodyHandle body, Vec2 size, Vec2 offset = {}, float angleDeg = 0,
                          const ColliderMaterial& material = {});
    ColliderHandle AddCircle(BodyHandle body, float radius, Vec2 offset = {},
                             const ColliderMaterial& material = {});
    // Any simple polygon in either winding. Convex input of up to 8 points is one Box2D
    // shape; concave or longer input is split into convex pieces. Self-crossing or
    // degenerate outlines are refused.
    ColliderHandle AddPolygon(BodyHandle body, std::span<const Vec2> points,
                              const ColliderMaterial& material = {});
    // Polyline of edges, solid from both sides; with closedLoop the last point joins the
    // first. Edges have no inside, so point queries never hit them.
    ColliderHandle AddEdgeChain(BodyHandle body, std::span<const Vec2> points, bool closedLoop,
                                const ColliderMaterial& material = {});
    bool RemoveCollider(ColliderHandle collider);
    bool IsAlive(ColliderHandle collider) const;
    BodyHandle BodyOf(ColliderHandle collider) const;

    // Material changes apply to contacts that begin afterwards.
    void SetBounciness(ColliderHandle collider, float bounciness);
    float Bounciness(ColliderHandle collider) const;
    void SetFriction(ColliderHandle collider, float friction);
    void SetTrigger(ColliderHandle collider, bool trigger);
    bool IsTrigger(ColliderHandle collider) const;
    // Mass per area; a dynamic body's mass follows at once.
    void SetDensity(ColliderHandle collider, float density);
    // Applies at once, to touching bodies and water too (see ColliderMaterial::surfaceSpeed).
    void SetSurfaceSpeed(ColliderHandle collider, float speed);
    float SurfaceSpeed(ColliderHandle collider) const;

    // Layer-pair switches, symmetric; every pair collides until told otherwise.
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    // Colliders of enabled bodies whose area contains the point, triggers included. Order:
    // most recently created collider first; QueryPointFirst is the head of that order.
    std::optional<PointHit> QueryPointFirst(Vec2 point) const;
    std::vector<PointHit> QueryPointAll(Vec2 point) const;
    // Live liquid particles whose centre lies inside the collider's area (a trigger's too), in
    // the liquid's fixed order; none for an edge chain or a stale handle.
    std::vector<ParticleHandle> ParticlesInside(ColliderHandle collider) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sluice
