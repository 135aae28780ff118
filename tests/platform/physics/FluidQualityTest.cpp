// What the liquid must keep while it runs cheaply: its volume, no drops at one point, tight
// thin walls and rims under a fast stream, and sensors that see a fast drop pass once.
#include <gtest/gtest.h>

#include "FluidScenes.h"

namespace sluice {
namespace {

using namespace fluid_scenes;

TEST(FluidQuality, SettledPoolKeepsItsVolumeAndItsDropsApart) {
    FluidBasin basin(1500);
    basin.Step(250);
    const auto points = basin.Points();
    EXPECT_GE(basin.HeightOverIdeal(), 0.92f);
    EXPECT_LE(DensityOverRest(points, basin.fluid.settings(), 0.99f), 1.08f);
    // Two drops at one point have no direction to part in: the corners must not make any.
    EXPECT_GE(ClosestPairOverDiameter(points, basin.fluid.settings().radius), 0.3f);
}

TEST(FluidQuality, PoolFedByAFastStreamStaysInItsBasin) {
    FluidBasin basin(1000);
    basin.Step(50);
    for (std::uint32_t step = 0; step < 150; ++step) {
        basin.Pour(step);
        basin.Step();
    }
    const auto points = basin.Points();
    int outside = 0;
    for (const FluidPoint& p : points)
        if (std::fabs(p.position.x) > basin.width / 2 || p.position.y < 0) ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_LE(DensityOverRest(points, basin.fluid.settings(), 0.99f), 1.2f);
}

struct CupCase {
    float speed;
    int mostSpilled;  // drops that may leave over the rim (of 180)
};

class CupHitAtSpeed : public ::testing::TestWithParam<CupCase> {};

TEST_P(CupHitAtSpeed, NoDropGoesThroughAWallAndFewOverTheRim) {
    const CupHit hit = HitACup(GetParam().speed);
    EXPECT_EQ(hit.through, 0);
    EXPECT_LE(hit.spilled, GetParam().mostSpilled);
}

// 57 of 180 drops left the cup at 40 when every particle took the fast drop's substeps.
INSTANTIATE_TEST_SUITE_P(Speeds, CupHitAtSpeed,
                         ::testing::Values(CupCase{10, 180}, CupCase{22, 180}, CupCase{40, 57}));

TEST(FluidQuality, FastDropsEnterAThinSensorOnceEach) {
    b2World world({0, 0});
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.03f, 2, {1, 0}, 0);  // a curtain half a drop thick
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    b2Fixture* sensor = ground->CreateFixture(&fd);
    ParticleFluid fluid(world);
    for (int k = 0; k < 30; ++k) {
        FluidParticleDef d;
        d.position = {-0.047f - 0.3f * static_cast<float>(k % 10),
                      -1.5f + 0.1f * static_cast<float>(k)};
        d.velocity = {40, 0};
        fluid.Create(d);
    }
    int entries = 0;
    for (int step = 0; step < 30; ++step) {
        fluid.Step(kDt, {});
        for (const FluidEvent& e : fluid.Events())
            entries += e.type == FluidEventType::SensorEntered && e.fixture == sensor;
    }
    EXPECT_EQ(entries, 30);
}

}  // namespace
}  // namespace sluice
