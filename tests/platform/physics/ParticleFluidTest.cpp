// The particle liquid beside a bare Box2D world, on the fixed 0.02 s step.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/ParticleFluid.h"

namespace sluice {
namespace {

// Both the Box2D world and the fluid advance by this step, so 50 steps make one second.
constexpr float kDt = 0.02f;
const Vec2 kGravity{0, -39.24f};  // the cannon's drops fall at four times Earth's gravity

// A Box2D world and a fluid stepped together, with helpers to build walls, add particles and
// gather events. Events pile up over the scene's whole life, so counts cover every step so far.
class FluidScene {
  public:
    explicit FluidScene(const FluidSettings& settings = {})
        : world({kGravity.x, kGravity.y}), fluid(world, settings) {
        b2BodyDef def;
        // A default body definition gives a static body at the origin, so wall centres on it are
        // world coordinates.
        ground = world.CreateBody(&def);
    }

    // Static box of the given centre and half sizes on the ground body.
    b2Fixture* Wall(Vec2 centre, Vec2 half, float angle = 0, b2Body* on = nullptr) {
        // SetAsBox takes half sizes and an angle in radians, placed in the frame of the body that
        // gets the fixture.
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y, {centre.x, centre.y}, angle);
        return (on ? on : ground)->CreateFixture(&box, 1);
    }

    // An open-topped tank: floor top at y = floor, inner width w, walls up to y = top.
    void Tank(float x, float floor, float w, float top, b2Body* floorBody = nullptr) {
        // Walls are 0.3 thick and stand outside the inner width, reaching down past the floor so
        // the corners have no gap. Tank(0, 0, 8, 12) puts the left wall at x -4.3 to -4 and y -0.3
        // to 12.
        Wall({x - w / 2 - 0.15f, (floor + top) / 2 - 0.15f}, {0.15f, (top - floor) / 2 + 0.15f});
        Wall({x + w / 2 + 0.15f, (floor + top) / 2 - 0.15f}, {0.15f, (top - floor) / 2 + 0.15f});
        // Only the floor goes on floorBody, so destroying that body opens the tank while its walls
        // stay.
        Wall({x, floor - 0.15f}, {w / 2 + 0.3f, 0.15f}, 0, floorBody);
    }

    // Particles in a hexagonal block starting at the lower left corner.
    void Block(Vec2 lowerLeft, int columns, int count, int layer = 9) {
        // Neighbours sit one particle diameter apart. Odd rows shift by half of that and rows rise
        // by 0.866 of it (half the root of three), which keeps the diagonal neighbours at the same
        // distance.
        const float s = fluid.settings().radius * 2;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            const float x = lowerLeft.x + s * (static_cast<float>(i % columns) + 0.5f * (row & 1));
            handles.push_back(
                Create({x, lowerLeft.y + s * 0.866f * static_cast<float>(row)}, {}, layer));
        }
    }

    ParticleHandle Create(Vec2 at, Vec2 velocity = {}, int layer = 9) {
        FluidParticleDef d;
        d.position = at;
        d.velocity = velocity;
        d.layer = layer;
        return fluid.Create(d);
    }

    void Step(int steps = 1, const std::function<void(int)>& before = {}) {
        for (int i = 0; i < steps; ++i) {
            // The callback runs before both steps, so particles it creates already move in this
            // one. Bodies step before the fluid, which therefore meets them at their new places,
            // and the events are copied before the next step.
            if (before) before(i);
            world.Step(kDt, 8, 3);
            fluid.Step(kDt, kGravity);
            events.insert(events.end(), fluid.Events().begin(), fluid.Events().end());
        }
    }

    std::vector<FluidPoint> Points() const {
        std::vector<FluidPoint> out;
        fluid.Snapshot(out);
        return out;
    }

    // Particles whose centre lies inside any solid fixture of the world: an escape through a wall
    // leaves them there or beyond.
    int InsideWalls() const {
        int inside = 0;
        // A particle inside two overlapping fixtures counts twice, so the result is exact only as
        // a test for zero. Sensors are skipped because water may be inside them.
        for (const FluidPoint& p : Points())
            for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
                for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                    if (!f->IsSensor() && f->TestPoint({p.position.x, p.position.y})) ++inside;
        return inside;
    }

    int Count(FluidEventType type, const b2Fixture* f) const {
        int n = 0;
        for (const FluidEvent& e : events)
            if (e.type == type && e.fixture == f) ++n;
        return n;
    }

    // The fluid is built on the world, so the world must be declared first; it is then also
    // destroyed last.
    b2World world;
    b2Body* ground = nullptr;
    ParticleFluid fluid;
    std::vector<ParticleHandle> handles;
    std::vector<FluidEvent> events;
};

// Every particle finite and inside the box.
::testing::AssertionResult AllWithin(const std::vector<FluidPoint>& points, Vec2 lo, Vec2 hi) {
    for (const FluidPoint& p : points) {
        const Vec2 x = p.position, v = p.velocity;
        // The finite check has to come first: comparisons with NaN are false, so a NaN position
        // would pass the range check below.
        if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(v.x) ||
            !std::isfinite(v.y))
            return ::testing::AssertionFailure() << "a particle is not finite";
        if (x.x < lo.x || x.y < lo.y || x.x > hi.x || x.y > hi.y)
            return ::testing::AssertionFailure()
                   << "a particle is out at (" << x.x << ", " << x.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Returns the height below which about the given share of particles lies, rounding the rank down:
// for 300 points and 0.97, 0.97 * 299 = 290.03 picks index 290. Unlike the maximum, it ignores a
// few stray drops on top. The list must not be empty, since size() - 1 would wrap around.
float Percentile(std::vector<FluidPoint> points, float share) {
    std::vector<float> ys;
    for (const FluidPoint& p : points) ys.push_back(p.position.y);
    std::sort(ys.begin(), ys.end());
    return ys[static_cast<std::size_t>(share * static_cast<float>(ys.size() - 1))];
}

// ---- stress cases: each bounded, finite, and nothing through a wall ----

struct StressCase {
    std::string name;
    std::function<void(FluidScene&)> run;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const StressCase& c, std::ostream* os) {
    *os << c.name;
}

class FluidStress : public ::testing::TestWithParam<StressCase> {};

TEST_P(FluidStress, StaysFiniteAndInsideItsWalls) {
    FluidScene scene;
    // The case makes its own checks as it runs; the ones below apply to whichever case ran.
    GetParam().run(scene);
    // An empty scene would pass the wall check without showing anything.
    EXPECT_GT(scene.fluid.Count(), 0u);
    EXPECT_EQ(scene.InsideWalls(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FluidStress,
    ::testing::Values(
        StressCase{"FiveThousandAtOnePoint",
                   [](FluidScene& s) {
                       s.Tank(0, 0, 8, 12);
                       s.Wall({0, 12.15f}, {4.3f, 0.15f});  // a lid
                       for (int i = 0; i < 5000; ++i) s.Create({0, 3});
                       s.Step(150);
                       EXPECT_TRUE(AllWithin(s.Points(), {-4, 0}, {4, 12}));
                   }},
        StressCase{"TankReleasedByPin",
                   [](FluidScene& s) {
                       b2BodyDef def;
                       def.type = b2_kinematicBody;
                       b2Body* pin = s.world.CreateBody(&def);
                       s.Tank(0, 4, 3, 10, pin);
                       s.Tank(0, 0, 8, 3.5f);
                       s.Block({-1.4f, 4.07f}, 12, 600);
                       s.Step(100);
                       EXPECT_TRUE(AllWithin(s.Points(), {-1.5f, 4}, {1.5f, 10}));
                       s.world.DestroyBody(pin);
                       s.Step(150);
                       // Everything fell through the open floor into the basin below.
                       EXPECT_TRUE(AllWithin(s.Points(), {-4, 0}, {4, 4}));
                   }},
        StressCase{"StreamThroughNarrowFunnel",
                   [](FluidScene& s) {
                       s.Tank(0, 0, 6, 12);
                       s.Wall({-1.05f, 5}, {1.0f, 0.1f}, -0.6f);
                       s.Wall({1.05f, 5}, {1.0f, 0.1f}, 0.6f);
                       s.Step(200, [&](int) {
                           for (int k = 0; k < 3; ++k)
                               s.Create({-1.5f + 0.1f * static_cast<float>(k), 7.5f}, {2, 0});
                       });
                       EXPECT_TRUE(AllWithin(s.Points(), {-3, 0}, {3, 12}));
                       // Most of the water passed the throat.
                       EXPECT_LT(Percentile(s.Points(), 0.5f), 4.5f);
                   }},
        StressCase{"StreamIntoGlassUntilItOverflows",
                   [](FluidScene& s) {
                       s.Tank(0, 0, 10, 8);
                       s.Tank(0, 1, 1.5f, 2.5f);
                       s.Step(300, [&](int) {
                           for (int k = 0; k < 3; ++k)
                               s.Create({-0.1f + 0.1f * static_cast<float>(k), 6}, {0, -2});
                       });
                       const auto points = s.Points();
                       EXPECT_TRUE(AllWithin(points, {-5, 0}, {5, 8}));
                       int outside = 0;
                       for (const FluidPoint& p : points)
                           if (p.position.y < 1 && std::fabs(p.position.x) > 1.05f) ++outside;
                       EXPECT_GT(outside, 100) << "the glass did not overflow";
                   }}),
    [](const ::testing::TestParamInfo<StressCase>& param) { return param.param.name; });

// ---- a crate on a ledge in the stream ----

// A stream along a ledge meets a light crate standing near the ledge's end. The liquid is
// chaotic: which frame the crate tips, where it floats and where it ends differ between
// machines and with the smallest change of the stream. What must hold on every path: the
// water, not anything else, shoves the crate off the ledge, it falls into the tank and does
// not climb back, and no drop leaves the tank or ends inside a wall or the crate.
struct CratePath {
    std::string name;
    float streamHeight;  // of the lowest of the three drops a step
    float streamSpeed;
    bool water = true;
};

void PrintTo(const CratePath& c, std::ostream* os) {
    *os << c.name;
}

class CrateOnALedge : public ::testing::TestWithParam<CratePath> {};

TEST_P(CrateOnALedge, TheWaterShovesItOffAndItFallsIntoTheTank) {
    const CratePath& path = GetParam();
    FluidScene s;
    s.Tank(0, 0, 10, 8);
    constexpr float kLedgeEnd = 1, kLedgeTop = 2.2f, kHalf = 0.4f;
    s.Wall({-2, 2}, {3, 0.2f});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {0.6f, kLedgeTop + kHalf};
    b2Body* crate = s.world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(kHalf, kHalf);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0.5f;
    fd.friction = 0.1f;
    crate->CreateFixture(&fd);

    int offAt = -1;   // the first step its centre was past the ledge's end
    int fellAt = -1;  // the first step its top was below the ledge's top: it has fallen
    float highestAfterFalling = -1e9f;
    s.Step(400, [&](int step) {
        if (path.water)
            for (int k = 0; k < 3; ++k)
                s.Create({-4.5f, path.streamHeight + 0.12f * static_cast<float>(k)},
                         {path.streamSpeed, 0});
        const b2Vec2 at = crate->GetPosition();
        if (offAt < 0 && at.x > kLedgeEnd) offAt = step;
        if (fellAt >= 0) highestAfterFalling = std::max(highestAfterFalling, at.y);
        if (fellAt < 0 && at.y + kHalf < kLedgeTop) fellAt = step;
    });
    const b2Vec2 end = crate->GetPosition();
    if (!path.water) {
        EXPECT_EQ(offAt, -1) << "without water the crate stays where it stands";
        EXPECT_NEAR(end.x, 0.6f, 0.01f);
        EXPECT_NEAR(end.y, kLedgeTop + kHalf, 0.02f);
        return;
    }
    ASSERT_GE(offAt, 0) << "the water never shoved the crate past the ledge's end";
    ASSERT_GE(fellAt, offAt) << "it fell only once it was off the ledge";
    EXPECT_LT(highestAfterFalling, kLedgeTop) << "it climbed back out of the tank";
    // Somewhere in the tank below the ledge's top (floating, on the floor, even under the
    // ledge: the paths differ).
    EXPECT_GT(end.x, -5);
    EXPECT_LT(end.x, 5);
    EXPECT_GT(end.y, 0);
    EXPECT_LT(end.y, kLedgeTop);
    EXPECT_TRUE(AllWithin(s.Points(), {-5, 0}, {5, 8}));
    EXPECT_EQ(s.InsideWalls(), 0) << "drops inside the tank, the ledge or the crate";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CrateOnALedge,
    ::testing::Values(CratePath{"AsDrawn", 3, 10}, CratePath{"AHairHigher", 3.001f, 10},
                      CratePath{"AHairLower", 2.999f, 10}, CratePath{"AHairFaster", 3, 10.01f},
                      CratePath{"Slower", 3, 8}, CratePath{"Higher", 3.1f, 10},
                      CratePath{"NoWater", 3, 10, false}),
    [](const ::testing::TestParamInfo<CratePath>& param) { return param.param.name; });

// ---- volume ----

TEST(ParticleFluid, TankLevelIsProportionalToItsWater) {
    auto level = [](int count) {
        FluidScene s;
        s.Tank(0, 0, 3, 10);
        s.Block({-1.44f, 0.07f}, 12, count);
        // Five seconds let the block collapse and level out before the surface is measured.
        s.Step(250);
        return Percentile(s.Points(), 0.97f);
    };
    const float small = level(300), large = level(900);
    // Three times the water stands about three times as high, and at about its packed height.
    EXPECT_NEAR(large / small, 3.0f, 0.45f);
    // In hexagonal packing a particle takes up spacing squared times 0.866. For 900 of them at
    // 0.12, spread over a width of 3, that gives a height of about 3.74, so the level must lie
    // between about 2.81 and 4.49.
    const float packed = 900 * 0.12f * 0.12f * 0.866f / 3.0f;
    EXPECT_GT(large, packed * 0.75f);
    EXPECT_LT(large, packed * 1.2f);
}

TEST(ParticleFluid, WaterAtRestStaysStill) {
    // A settled tank under the game's fourfold gravity: no buzzing, no slow creep.
    FluidScene s;
    s.Tank(0, 0, 6, 10);
    // 48 columns at 0.12 nearly fill the 6 wide tank, so the water starts almost level and has
    // little sloshing to lose.
    s.Block({-2.94f, 0.07f}, 48, 1000);
    s.Step(150);
    double speed = 0;
    const auto before = s.Points();
    for (const FluidPoint& p : before) speed += std::sqrt(p.velocity.Dot(p.velocity));
    EXPECT_LT(speed / static_cast<double>(before.size()), 0.1) << "mean speed, units/s";
    // One more second catches a slow sink or swell that low speeds alone could hide; the margin is
    // a quarter of the 0.12 spacing.
    s.Step(50);
    EXPECT_NEAR(Percentile(s.Points(), 0.97f), Percentile(before, 0.97f), 0.03f)
        << "the surface keeps its height";
}

// ---- splashes ----

// Droplets thrown up by a stream poured onto the floor of a wide tank: particles that, during
// the pour, are clear of the floor and of every other particle and rising, summed over frames.
int DropletsOfAStream(const FluidSettings& settings) {
    FluidScene s(settings);
    s.Tank(0, 0, 8, 4);
    int droplets = 0;
    s.Step(80, [&](int step) {
        // Two particles enter per step for 60 steps. The last 20 steps add none but are still
        // counted, so late droplets are included.
        if (step < 60)
            for (int k = 0; k < 2; ++k)
                s.Create({-0.05f + 0.1f * static_cast<float>(k), 1.5f}, {0, -14});
        const auto points = s.Points();
        for (const FluidPoint& p : points) {
            // Skips water lying on the floor and anything not clearly rising, which leaves out the
            // falling stream itself.
            if (p.position.y < 0.2f || p.velocity.y < 0.3f) continue;
            bool alone = true;
            for (const FluidPoint& q : points) {
                const Vec2 d = q.position - p.position;
                // Comparing addresses leaves out the particle itself and works because both loops
                // refer into the same vector. Any other centre within 0.15 means it is not a
                // separate droplet.
                if (&q != &p && d.Dot(d) < 0.15f * 0.15f) alone = false;
            }
            // A droplet adds one in every frame it stays aloft, so the sum measures droplets times
            // frames, not distinct droplets.
            droplets += alone;
        }
    });
    EXPECT_TRUE(AllWithin(s.Points(), {-4, 0}, {4, 4}));
    return droplets;
}

TEST(ParticleFluid, StreamHittingAFloorBreaksIntoSomeDroplets) {
    FluidSettings calm;
    calm.splash = 0;
    const int without = DropletsOfAStream(calm), with = DropletsOfAStream({});
    // The added 6 still demands splashes when the calm run has none, where three times zero would
    // accept anything.
    EXPECT_GE(with, 3 * without + 6) << without << " droplets without splashes";
}

// ---- sensors and touches ----

TEST(ParticleFluid, SensorEntryIsReportedOncePerEntry) {
    FluidScene s;
    s.Tank(0, 0, 3, 6);
    b2PolygonShape box;
    // The sensor fills the tank's whole width from the floor up to y 1, so the falling particle
    // cannot miss it.
    box.SetAsBox(1.5f, 0.5f, {0, 0.5f}, 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    b2Fixture* sensor = s.ground->CreateFixture(&fd);
    const ParticleHandle p = s.Create({0, 4});
    // The fall to the sensor takes about 0.4 s, or 20 steps. The remaining steps inside would push
    // the count past one if staying in were reported again.
    s.Step(100);  // falls in, then rests inside
    EXPECT_EQ(s.Count(FluidEventType::SensorEntered, sensor), 1);
    // Moving the particle out by hand has to end the first stay, or the second fall would not
    // count as a new entry.
    s.fluid.SetPosition(p, {0, 4});  // out and in again
    s.Step(100);
    EXPECT_EQ(s.Count(FluidEventType::SensorEntered, sensor), 2);
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.front().particle, p);
}

TEST(ParticleFluid, RestingOnAShapeIsOneTouch) {
    FluidScene s;
    b2Fixture* floor = s.Wall({0, -0.5f}, {3, 0.5f});
    s.Create({0, 1});
    // The particle lands within about a quarter of a second and rests for the remainder of the 3
    // s, so repeated reports for one contact would show.
    s.Step(150);
    EXPECT_EQ(s.Count(FluidEventType::ShapeTouched, floor), 1);
}

TEST(ParticleFluid, IgnoredLayerPairPassesThroughTheShape) {
    FluidScene s;
    s.Wall({0, -3}, {3, 0.5f});
    b2Fixture* shelf = s.Wall({0, 0}, {3, 0.2f});
    b2Filter filter;
    // The category holds the layer number itself, the same 10 passed to SetShapeLayerCollision,
    // and not a one-bit mask.
    filter.categoryBits = 10;
    shelf->SetFilterData(filter);
    s.fluid.SetShapeLayerCollision(9, 10, false);
    const ParticleHandle through = s.Create({-1, 1}, {}, 9);
    // Layer 11 has no ignore rule and serves as the control: the same shelf must still stop it.
    const ParticleHandle held = s.Create({1, 1}, {}, 11);
    s.Step(100);
    EXPECT_LT(s.fluid.Position(through).y, -2);
    EXPECT_GT(s.fluid.Position(held).y, 0);
    // The one touch belongs to the held particle; passing through an ignored shape reports none.
    EXPECT_EQ(s.Count(FluidEventType::ShapeTouched, shelf), 1);
}

// ---- handles ----

TEST(ParticleFluid, RemovedHandleStaysHarmlessAndIsNotReused) {
    FluidScene s;
    const ParticleHandle a = s.Create({0, 0}, {}, 9);
    const ParticleHandle b = s.Create({1, 0}, {}, 11);
    EXPECT_TRUE(s.fluid.Destroy(a));
    // Destroying twice is refused, and the count below drops only once.
    EXPECT_FALSE(s.fluid.Destroy(a));
    EXPECT_FALSE(s.fluid.IsAlive(a));
    EXPECT_EQ(s.fluid.Count(), 1u);
    EXPECT_EQ(s.fluid.CountOnLayer(9), 0u);
    EXPECT_TRUE(s.fluid.QueryAABB({-0.5f, -0.5f}, {0.5f, 0.5f}).empty());
    s.fluid.SetVelocity(a, {5, 5});  // no effect
    EXPECT_EQ(s.fluid.Layer(a), -1);
    const ParticleHandle c = s.Create({2, 0});
    // The slot is used again but the handle differs, so the old handle cannot reach the new
    // particle that took its place.
    EXPECT_EQ(c.index, a.index);
    EXPECT_NE(c, a);
    EXPECT_FALSE(s.fluid.IsAlive(a));
    // A step after the removal and reuse shows that the surviving handles still lead to their own
    // particles, with b keeping its layer.
    s.Step();
    EXPECT_TRUE(s.fluid.IsAlive(b));
    EXPECT_TRUE(s.fluid.IsAlive(c));
    EXPECT_EQ(s.fluid.Layer(b), 11);
}

// ---- determinism ----

TEST(ParticleFluid, SameInputGivesTheSameParticlesBitForBit) {
    auto run = [] {
        FluidScene s;
        s.Tank(0, 0, 4, 8);
        s.Wall({0, 3}, {0.8f, 0.1f}, 0.3f);
        s.Step(200, [&](int i) {
            for (int k = 0; k < 3; ++k)
                s.handles.push_back(s.Create({-1 + 0.05f * static_cast<float>(k), 7},
                                             {1.5f + 0.01f * static_cast<float>(i % 7), 0}));
            // Every tenth step removes the newest particle, so slot reuse is part of what must
            // repeat. The back of the list is alive each time because three were just added. Of
            // 600 created, 20 go and 580 remain.
            if (i % 10 == 0 && !s.handles.empty()) s.fluid.Destroy(s.handles.back());
        });
        return s.Points();
    };
    const auto first = run(), second = run();
    // The sizes must match first, as memcmp reads first.size() points from both arrays.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would count as different,
    // and a rounding difference in the last bit fails.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(FluidPoint)), 0);
}

// One thread or several: the same particles, bodies and events, bit for bit, in a scene with
// every kind of work (a stream, a pool, a dynamic crate, a sensor, splashes, removals).
TEST(ParticleFluid, ThreadsGiveTheSameParticlesBitForBit) {
    struct Outcome {
        std::vector<FluidPoint> points;
        std::vector<ParticleHandle> entered;
        b2Vec2 crate;
        float crateAngle = 0;
    };
    auto run = [](int threads) {
        FluidSettings settings;
        settings.threads = threads;
        FluidScene s(settings);
        s.Tank(0, 0, 6, 8);
        s.Block({-2.9f, 0.07f}, 48, 2600);  // enough water for the workers to take part
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {1, 3};
        b2Body* crate = s.world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.3f, 0.3f);
        crate->CreateFixture(&box, 0.5f);
        box.SetAsBox(0.8f, 0.4f, {-1.5f, 2}, 0);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        b2Fixture* sensor = s.ground->CreateFixture(&fd);
        s.Step(150, [&](int i) {
            for (int k = 0; k < 3; ++k)
                s.handles.push_back(s.Create({-2.5f, 6 + 0.1f * static_cast<float>(k)},
                                             {20, -4 + 0.3f * static_cast<float>(i % 5)}));
            if (i % 9 == 0) s.fluid.Destroy(s.handles[static_cast<std::size_t>(i)]);
        });
        Outcome out{s.Points(), {}, crate->GetPosition(), crate->GetAngle()};
        for (const FluidEvent& e : s.events)
            if (e.type == FluidEventType::SensorEntered && e.fixture == sensor)
                out.entered.push_back(e.particle);
        return out;
    };
    const Outcome one = run(1), four = run(4);
    ASSERT_EQ(one.points.size(), four.points.size());
    EXPECT_EQ(
        std::memcmp(one.points.data(), four.points.data(), one.points.size() * sizeof(FluidPoint)),
        0);
    EXPECT_EQ(one.entered, four.entered);
    EXPECT_GT(one.entered.size(), 10u);
    EXPECT_EQ(one.crate.x, four.crate.x);
    EXPECT_EQ(one.crate.y, four.crate.y);
    EXPECT_EQ(one.crateAngle, four.crateAngle);
}

}  // namespace
}  // namespace sluice
