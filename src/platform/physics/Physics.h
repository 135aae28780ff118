#pragma once
// Physics components on scene objects, over PhysicsWorld.
//
// Every object with a collider is one body in the world: dynamic or kinematic when the object
// has a Body, static otherwise. Colliders take the object's layer and its world scale.
// Before each physics step, objects whose transform, layer or scale game code changed are
// moved to match (static and kinematic bodies follow their transforms); after the step,
// dynamic bodies write their position and rotation back to their transforms, then the
// contacts the step began are delivered to the components of both objects:
// OnTriggerEntered(other collider) and OnCollisionBegan(collision). Objects already
// marked for destruction hear nothing. An inactive object's body leaves the simulation.
//
// Liquid: an object whose Body has `liquid` set is one particle of the world's liquid instead
// of a Box2D body. Its collider builds no shape; it names the particle in the contacts the
// particle raises (OnTriggerEntered when its centre enters a trigger, OnCollisionBegan when it
// begins touching a solid collider), once per entry. Layer and position changes of the object
// and the Body's velocity and gravity scale reach the particle; after each step the particle's
// position is written back to the transform. The particle's size is the liquid's, whatever
// the object's scale.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace sluice {

class SceneObject;
class Engine;
class Shape;
class Body;

struct SurfaceMaterial {
    float bounciness = 0;
    float friction = 0.4f;
    float surfaceSpeed = 0;  // a belt's (see ColliderMaterial::surfaceSpeed)
    float density = 1;       // mass per area, as the water's
};

struct Contact {
    Shape* shape = nullptr;              // the other object's shape
    Shape* ownShape = nullptr;           // this object's shape
    SceneObject* sceneObject = nullptr;  // the other object
    Vec2 point;
    Vec2 relativeVelocity;
};

class Body : public ComponentOf<Body> {
  public:
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1;
    bool lockX = false, lockY = false, fixedRotation = false;
    float linearDamping = 0;
    bool liquid = false;  // the object is a particle of the world's liquid (set before activation)
    LiquidKind liquidKind = LiquidKind::Water;  // what the particle is made of (the same)

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void SetGravityScale(float s);
    // Another kind of liquid for a liquid particle, at once (a copy of a drop made elsewhere).
    void SetLiquidKind(LiquidKind kind);
    void SetType(BodyType t);
    void SetLocks(bool lockXAxis, bool lockYAxis, bool noRotation);

    void OnBecameActive() override;
    void OnBecameInactive() override;
    void OnDestroyed() override;

  private:
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;
    friend class PhysicsSystem;
};

class Shape : public Component {
  public:
    bool isTrigger = false;
    SurfaceMaterial material;
    Vec2 offset{};

    // A new material for the contacts that begin from now on (a surface speed applies at once).
    void SetMaterial(SurfaceMaterial m);
    Body* attachedBody() const;
    bool QueryPoint(Vec2 world) const;

    void OnBecameActive() override;
    void OnBecameInactive() override;
    void OnDestroyed() override;

  protected:
    friend class PhysicsSystem;
    // Adds this collider's shape to the body, scaled by the object's world scale.
    virtual ColliderHandle Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) = 0;
    ColliderHandle handle_;
};

class BoxShape : public ComponentOf<BoxShape, Shape> {
  public:
    Vec2 size{1, 1};

  protected:
    ColliderHandle Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) override;
};

class CircleShape : public ComponentOf<CircleShape, Shape> {
  public:
    float radius = 0.5f;

  protected:
    ColliderHandle Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) override;
};

class PolygonShape : public ComponentOf<PolygonShape, Shape> {
  public:
    std::vector<Vec2> points;  // local, unscaled
  protected:
    ColliderHandle Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) override;
};

class ChainShape : public ComponentOf<ChainShape, Shape> {
  public:
    std::vector<Vec2> points;  // local, unscaled
    bool closedLoop = false;

  protected:
    ColliderHandle Build(PhysicsWorld& world, BodyHandle body, Vec3 scale) override;
};

// World-wide physics settings and queries of the running engine.
class Physics {
  public:
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static void IgnoreLayerContacts(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The collider whose area holds the point (the most recently made first), or null.
    static Shape* QueryPoint(Vec2 point);
    static std::vector<Shape*> OverlapPointAll(Vec2 point);
};

// Binds the physics world to the engine: installed once per engine.
// A hard hit of a liquid particle on a solid shape, kept a moment for the spray drawn over it.
struct LiquidImpact {
    double time = 0;           // game time of the physics step
    Vec2 point;                // where the particle was
    Vec2 normal;               // out of the shape
    float speed = 0;           // units/s into the shape
    int layer = 0;             // the particle's
    std::uint32_t serial = 0;  // counts the impacts from the start: picks the spray's droplets
    LiquidKind kind = LiquidKind::Water;
};

// Water and lava that met and hardened, kept a moment for the steam drawn over the stone.
struct LiquidHiss {
    double time = 0;  // game time of the physics step
    Vec2 point;       // between the two particles
    std::uint32_t serial = 0;
};

class PhysicsSystem {
  public:
    // Hits slower than this (units/s into the shape) throw no spray.
    static constexpr float kHardImpactSpeed = 6.0f;
    // How long (game seconds) and how many hits are kept.
    static constexpr double kImpactMemory = 1.0;
    static constexpr std::size_t kMostImpacts = 96;

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem();
    static PhysicsSystem* Current();

    PhysicsWorld& world() { return world_; }
    void Step(float dt);
    std::size_t BodyCount() const { return bodies_.size(); }

    // Called by the components.
    void Attach(Shape& c);
    void Detach(Shape& c);
    void AttachRigidbody(Body& rb);
    void DetachRigidbody(Body& rb);
    BodyHandle BodyOf(const SceneObject& o) const;
    // Null unless the object is a liquid particle.
    ParticleHandle ParticleOf(const SceneObject& o) const;
    Shape* ColliderFor(std::uint64_t owner, ColliderHandle h) const;
    // Slowest physics step so far and the number of steps, wall-clock (for the designers'
    // figures; nothing in the game reads them).
    double SlowestStepMs() const { return slowestStepMs_; }
    std::uint64_t StepCount() const { return stepCount_; }

    // The liquid particles whose centre is inside the shape's area, in a fixed order.
    std::vector<ParticleHandle> LiquidInside(const Shape& zone) const;
    // Every liquid particle (position, velocity, layer), for drawing.
    void LiquidParticles(std::vector<FluidPoint>& out) const;
    // A digest of the exact bits of every body's and particle's position and velocity, in
    // the order they were made: two runs that end alike to the last bit give the same digest,
    // so a replay that drifts by one rounding anywhere shows.
    std::uint64_t StateDigest() const;
    // Hard hits of the last kImpactMemory seconds, oldest first.
    const std::vector<LiquidImpact>& RecentImpacts() const { return impacts_; }
    // Reactions of the last kImpactMemory seconds (at most kMostHisses), oldest first, and
    // how many pairs reacted in the last step (for its sound).
    static constexpr std::size_t kMostHisses = 48;
    const std::vector<LiquidHiss>& RecentHisses() const { return hisses_; }
    int LastStepReactions() const { return lastReactions_; }

  private:
    struct ObjectBody;
    ObjectBody* Find(const SceneObject& o) const;
    ObjectBody& Ensure(SceneObject& o);
    void Rebuild(ObjectBody& b);
    void Release(ObjectBody& b);
    void SyncBeforeStep();
    // Before the first step with water: the liquid takes the size of the first drop (its
    // circle's radius times its world scale), so a map's drop means what it says. The water
    // has one size: later drops of another size are simulated at it.
    void SizeTheLiquid();
    void SyncAfterStep();
    void Dispatch();
    void DispatchParticles();
    void RecordImpacts(std::span<const ParticleEvent> events);
    void RecordHisses();
    Shape* ShapeOfParticle(std::uint64_t owner) const;

    Engine& engine_;
    PhysicsWorld world_;
    std::vector<std::unique_ptr<ObjectBody>> bodies_;
    std::unordered_map<const SceneObject*, ObjectBody*> byObject_;
    std::unordered_map<std::uint64_t, ObjectBody*> byOwner_;
    std::uint64_t nextOwner_ = 1;
    std::vector<LiquidImpact> impacts_;
    std::uint32_t impactSerial_ = 0;
    std::vector<LiquidHiss> hisses_;
    std::uint32_t hissSerial_ = 0;
    int lastReactions_ = 0;
    double slowestStepMs_ = 0;
    bool liquidSized_ = false;
    std::uint64_t stepCount_ = 0;
};

}  // namespace sluice
