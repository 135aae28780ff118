#pragma once
// A particle liquid that lives beside a Box2D world.
//
// Every particle pushes on its neighbours (position-based density constraints and viscosity), so
// the liquid keeps its volume, flows as one body and holds a level in a tank. Particles collide
// with the world's shapes (circles, boxes, polygons, edges and chains of static, kinematic
// and dynamic bodies) with the shapes' friction and bounciness, and push dynamic bodies back
// with the momentum they lose and with the pressure of water resting on or against them.
// Particles of the fluid always push on one another, whatever their layers and kinds;
// viscosity acts only within one layer and kind, so water relaunched onto a new course (a booster,
// a teleport) is not dragged back by the stream it leaves. The collision matrix filters only
// particle-shape contacts, like Box2D's layer pairs.
//
// Sensors: a particle enters a sensor when its centre does, and leaves it only once its
// centre is a radius outside, so water resting on a sensor's edge enters once.
//
// Units: world units (metres; 100 px per unit on the 1080x1920 canvas), seconds of the
// physics clock, velocities in units per second. Step is given the fixed physics step
// (0.02 s) and cuts it into substeps when the fastest particle would travel more than
// FluidSettings::substepTravel radii; within a substep each particle meets the shapes in
// pieces of its path of one radius. Speeds are capped at FluidSettings::maxSpeed.
//
// A shape's layer is its fixture's filter category bits, where PhysicsWorld keeps it.
//
// Ownership: the fluid reads and pushes the b2World it is given but does not own it; the
// world must outlive the fluid, and bodies must not be destroyed during Step.
//
// Particles are named by generational handles: a handle to a removed particle stays harmless
// (calls with it do nothing or return neutral values) and a reused slot never answers to an
// old handle. Destroy takes the particle out of every query at once; its storage goes at the
// start of the next Step. A particle that strays far outside every shape of the world is
// removed by Step itself (its handle goes stale; the owner sees it with IsAlive). The same calls in
// the same order give the same particles, bit for bit, with any number of threads (fixed parts,
// fixed order).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

class b2World;
class b2Fixture;

namespace sluice {

struct ParticleHandle {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    constexpr bool IsNull() const { return index == UINT32_MAX; }
    constexpr bool operator==(const ParticleHandle&) const = default;
};

// What a particle is made of. Kinds push on each other like one liquid, but each has its
// own thickness, grip and weight (LiquidKindSettings), and water that touches lava turns
// both to stone (see FluidReaction).
enum class LiquidKind : std::uint8_t { Water, Lava, Poison, Coins };
inline constexpr int kLiquidKindCount = 4;
// The names maps use: "water", "lava", "poison", "coins".
std::string_view LiquidKindName(LiquidKind kind);
std::optional<LiquidKind> LiquidKindNamed(std::string_view name);

struct LiquidKindSettings {
    float viscosity = 0.35f;  // as FluidSettings::viscosity, within the kind
    float friction = 0.1f;    // against shapes, as FluidSettings::friction
    float density = 1.0f;     // mass per area: how hard the kind pushes bodies
    float splashChance = 0.5f;
    // Share of its velocity a particle loses per second: a thick liquid creeps.
    float damping = 0;
    // Grains (no viscosity, no cohesion): share of the sliding between two touching grains
    // taken away per 1/400 s, so they heap up at an angle instead of flowing flat.
    float grainFriction = 0;
};

struct FluidSettings {
    float radius = 0.06f;           // collision radius against shapes, units
    float interactionRange = 3.0f;  // neighbour range, in radii
    float spacing = 1.0f;           // rest distance between neighbours, in diameters
    // Density passes per substep: three keep a pool at 0.925 of its ideal height, a fourth
    // would add 0.01 for 7 to 9 % more time under a stream.
    int iterations = 3;
    float relaxation = 0.8f;            // share of a Jacobi pass's push that is applied
    float softness = 0.2f;              // constraint softness (0 = as stiff as possible)
    float correctionToVelocity = 1.0f;  // share of a density correction kept as velocity
    float viscosity = 0.35f;  // share of the velocity difference neighbours give up in 1/400 s
    float maxSpeed = 40.0f;   // units/s
    // Velocity a density correction adds beyond stopping the particle, per second (units/s^2).
    float maxPressureAcceleration = 100.0f;
    // Three substeps at least: water at rest under the game's fourfold gravity stays still and
    // keeps its volume.
    int minSubsteps = 3;
    int maxSubsteps = 8;
    // Radii the fastest particle may travel in one substep of the density passes; against
    // shapes each particle's path is met in pieces of one radius whatever this is.
    float substepTravel = 4.0f;
    float friction = 0.1f;      // mixed with a shape's as the geometric mean
    float bounciness = 0.0f;    // mixed with a shape's as the larger
    float density = 1.0f;       // mass per area, as Box2D's bodies' density
    float touchMargin = 0.25f;  // a particle this many radii off a shape still touches it
    // A particle hitting a shape faster than splashSpeed (units/s, along the normal) may
    // leave it again as a droplet: splashChance of such hits throw back up to splash times
    // the speed beyond splashSpeed, off the surface and a little to one side.
    float splashSpeed = 3.0f;
    float splash = 0.8f;
    float splashChance = 0.5f;
    // A particle this far (units) outside every shape of the world is removed at the start of
    // a step: nothing will ever meet it again, and it would stretch the grid for everyone.
    float strayDistance = 20.0f;
    // The other kinds' settings; water's are the fields above.
    LiquidKindSettings lava{0.95f, 0.9f, 2.5f, 0.0f, 2.5f, 0.0f};
    LiquidKindSettings poison{};
    LiquidKindSettings coins{0.0f, 0.9f, 2.0f, 0.0f, 0.0f, 0.6f};
    // Water and lava closer than this many radii react: both become stone.
    float reactionRange = 2.2f;
    // Most pairs that react in one step; the rest wait for the next one.
    int maxReactions = 160;
    // Threads the step is split over (1 to 16). The work is cut into the same parts whatever
    // the count, so every count gives the same particles, bit for bit.
    int threads = 1;
};

struct FluidParticleDef {
    Vec2 position;
    Vec2 velocity;
    int layer = 0;  // 0..31: the particle's role (fresh and counted water, ...)
    LiquidKind kind = LiquidKind::Water;
    float gravityScale = 1;
    std::uint64_t owner = 0;  // opaque value for the owner to find its own objects again
};

enum class FluidEventType : std::uint8_t {
    SensorEntered,  // the particle's centre entered a sensor fixture
    ShapeTouched,   // the particle began touching a solid fixture
};

// Recorded during Step; valid until the next Step.
struct FluidEvent {
    FluidEventType type = FluidEventType::SensorEntered;
    ParticleHandle particle;
    std::uint64_t owner = 0;
    b2Fixture* fixture = nullptr;
    Vec2 point;             // the particle's position
    Vec2 normal;            // out of the shape, towards the particle (touches only)
    Vec2 relativeVelocity;  // particle velocity minus the shape's at the point
};

struct FluidPoint {
    Vec2 position;
    Vec2 velocity;
    int layer = 0;
    LiquidKind kind = LiquidKind::Water;
    std::array<std::uint8_t, 3> padding{};  // zeroed: snapshots compare byte for byte
};

// Water that touched lava in a step: both particles are gone (their handles go stale) and
// the owner makes stone of them.
struct FluidReaction {
    Vec2 water, lava;  // where the two particles were
    std::uint64_t waterOwner = 0, lavaOwner = 0;
};

struct FluidStepStats {
    int substeps = 0;
    std::size_t pairs = 0;  // neighbour pairs of the last substep
    float fastest = 0;      // units/s, before the step
};

class ParticleFluid {
  public:
    explicit ParticleFluid(b2World& world, const FluidSettings& settings = {});
    ~ParticleFluid();
    ParticleFluid(const ParticleFluid&) = delete;
    ParticleFluid& operator=(const ParticleFluid&) = delete;

    const FluidSettings& settings() const { return settings_; }

    ParticleHandle Create(const FluidParticleDef& def);
    // False when the handle is stale.
    bool Destroy(ParticleHandle p);
    bool IsAlive(ParticleHandle p) const;
    std::size_t Count() const { return live_; }
    std::size_t CountOnLayer(int layer) const;

    Vec2 Position(ParticleHandle p) const;
    void SetPosition(ParticleHandle p, Vec2 position);
    Vec2 Velocity(ParticleHandle p) const;
    void SetVelocity(ParticleHandle p, Vec2 velocity);
    int Layer(ParticleHandle p) const;  // -1 for a stale handle
    void SetLayer(ParticleHandle p, int layer);
    LiquidKind Kind(ParticleHandle p) const;  // water for a stale handle
    void SetKind(ParticleHandle p, LiquidKind kind);
    std::size_t CountOfKind(LiquidKind kind) const;
    float GravityScale(ParticleHandle p) const;
    void SetGravityScale(ParticleHandle p, float scale);
    std::uint64_t Owner(ParticleHandle p) const;

    // A belt: the fixture's surface moves at this speed (units/s) round it, clockwise when
    // positive, and carries the water touching it along with the shape's friction; 0 makes it
    // still again. The owner clears it before the fixture is destroyed.
    void SetSurfaceSpeed(const b2Fixture& fixture, float speed);

    // Whether particles of particleLayer meet shapes of shapeLayer (all pairs do at first).
    void SetShapeLayerCollision(int particleLayer, int shapeLayer, bool collide);
    bool ShapeLayerCollides(int particleLayer, int shapeLayer) const;

    // Advances the liquid by dt under gravity (units/s^2, times each particle's scale) and
    // replaces Events() with what happened in it. Call after the rigid step.
    void Step(float dt, Vec2 gravity);
    std::span<const FluidEvent> Events() const { return events_; }
    // The pairs that reacted at the end of the last Step, in a fixed order.
    std::span<const FluidReaction> Reactions() const { return reactions_; }
    const FluidStepStats& LastStep() const { return stats_; }

    // Live particles whose centre lies in the box, in a fixed order.
    std::vector<ParticleHandle> QueryAABB(Vec2 lower, Vec2 upper) const;
    // Every live particle, for drawing.
    void Snapshot(std::vector<FluidPoint>& out) const;

  private:
    struct Impl;
    void Compact();
    // Removes the particles far outside the world's shapes; true when it removed any.
    bool RemoveStrays();
    // Also gives the largest squared speed and gravity scale of the particles.
    void SortByCell(float& fastest2, float& maxScale);
    // Builds the neighbour grid over the particles' positions, in parts on the workers.
    void BuildGrid(float cell);
    void Substep(float h, Vec2 gravity);
    // Runs task(0) .. task(count - 1): on the workers when the liquid is large.
    void RunParts(std::size_t count, const std::function<void(std::size_t)>& task);
    // Runs work(part, begin, end) over fixed parts of [0, count), on the workers.
    void ForParts(std::size_t count,
                  const std::function<void(std::size_t, std::size_t, std::size_t)>& work);
    // Runs work(band, firstRow, endRow) over the bands of neighbour rows: the even ones side
    // by side, then the odd ones.
    void ForBands(const std::function<void(std::size_t, std::size_t, std::size_t)>& work);
    void CutIntoBands();
    // The neighbour pairs of the substep, band by band on the workers for a large liquid, and
    // alongside them work(part, begin, end) over fixed parts of the particles, which must
    // not touch the grid.
    void CollectNeighbours(
        float radius, const std::function<void(std::size_t, std::size_t, std::size_t)>& alongside);
    void Relax();
    void Viscosity();
    // Grains of a kind with grain friction: touching grains stop sliding on each other.
    void GrainFriction();
    // Water and lava in reach of each other turn to stone, nearest pairs first.
    void React();
    void GatherShapes();
    // Moves every particle by its density push (clearing its sums for another pass), and
    // those in reach of shapes out of them.
    void ProjectOutOfShapes(bool clearSums);
    void CollideWithShapes();
    // Particle i against the shapes near it, for one substep; its events and pushes go to the
    // part's output.
    void CollideParticle(std::uint32_t i, std::span<b2Fixture* const> fixtures, std::size_t part);
    // Hands the parts' pushes to the bodies and their events to Events(), in order.
    void ApplyPartOutputs();
    // A grain (a kind with grain friction) against a shape: its new velocity; a grain held
    // fast is put back along the surface. Its push on a dynamic body goes to the part's output.
    Vec2 Grip(std::uint32_t i, b2Fixture& f, Vec2 normal, Vec2 vb, Vec2 rel, Vec2& p, float mass,
              Vec2 contact, void* partOutput) const;
    bool Meets(int particleLayer, const b2Fixture& f) const;
    // The fixture's surface velocity at a point whose outward normal is given (zero off belts).
    Vec2 SurfaceVelocity(const b2Fixture* f, Vec2 normal) const;
    // Velocity per unit of impact speed a particle of this slot leaves a surface with.
    Vec2 Splash(std::uint32_t slot, Vec2 normal, float chance) const;
    // Whether the point lies within distance of the fixture's outline or inside it.
    bool Near(const b2Fixture& f, Vec2 p, float distance) const;
    // Where the path from..to first enters the fixture, if it does.
    bool EntryPoint(const b2Fixture& f, int child, Vec2 from, Vec2 to, Vec2& normal,
                    Vec2& contact) const;

    b2World& world_;
    FluidSettings settings_;
    std::unique_ptr<Impl> impl_;
    std::size_t live_ = 0;
    std::vector<FluidEvent> events_;
    std::vector<FluidReaction> reactions_;
    FluidStepStats stats_;
    std::array<LiquidKindSettings, kLiquidKindCount> kinds_{};
    float restDensity_ = 1;
    float substepTime_ = 0.01f;
    Vec2 gravityStep_{};                         // what gravity adds to a velocity in one substep
    std::uint32_t substepCount_ = 0;             // picks which hits splash, the same way every run
    std::array<std::uint32_t, 32> shapeMask_{};  // bit s of row p: particle layer p meets shapes s
    std::vector<std::pair<const b2Fixture*, float>> surfaceSpeeds_;  // the belts: a few at most
};

}  // namespace sluice
