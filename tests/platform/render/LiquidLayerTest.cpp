// The liquid picture: one body where particles crowd, nothing where there are none.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/render/LiquidLayer.h"

namespace sluice {
namespace {

// 100 x 100 pixel target showing world x and y from 0 to 1 at 100 pixels per unit.
const LiquidView kView{{0, 0}, 100};

std::vector<Vec2> Pool(Vec2 lowerLeft, Vec2 upperRight, float spacing) {
    std::vector<Vec2> out;
    for (float y = lowerLeft.y; y <= upperRight.y; y += spacing)
        for (float x = lowerLeft.x; x <= upperRight.x; x += spacing) out.push_back({x, y});
    return out;
}

TEST(LiquidLayer, CrowdedParticlesMakeOneBodyWithNoGaps) {
    LiquidLayer layer;
    layer.Render(Pool({0.2f, 0.1f}, {0.8f, 0.4f}, 0.1f), kView, 100, 100);
    // Between particles (not only on them) the body is there and nearly opaque.
    for (int x = 25; x <= 75; x += 5)
        for (int y = 15; y <= 35; y += 5) ASSERT_GT(layer.AlphaAt(x, y), 150) << x << "," << y;
    // Clear water above the pool and outside it.
    EXPECT_EQ(layer.AlphaAt(50, 80), 0);
    EXPECT_EQ(layer.AlphaAt(5, 25), 0);
}

TEST(LiquidLayer, BodyIsTranslucentAndEdgeCarriesALightRim) {
    LiquidLayer layer;
    layer.Render(Pool({0.1f, 0.1f}, {0.9f, 0.5f}, 0.08f), kView, 100, 100);
    const int inside = layer.AlphaAt(50, 25);
    EXPECT_GT(inside, 150);
    EXPECT_LT(inside, 255);
    // Walking up out of the pool, the brightest alpha comes at the surface.
    int best = 0, bestY = 0;
    for (int y = 25; y < 80; ++y)
        if (layer.AlphaAt(50, y) > best) best = layer.AlphaAt(50, y), bestY = y;
    EXPECT_GT(best, inside);
    EXPECT_GT(bestY, 45);
}

// ---- pools: a container's fill drawn whole ----

struct PoolCase {
    const char* name;
    float level;  // share of the box filled
};

void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.name;
}

class LiquidPoolLevel : public ::testing::TestWithParam<PoolCase> {};

TEST_P(LiquidPoolLevel, FillsItsBoxFromTheFloorToItsLevel) {
    // A box from y 0.1 to 0.9 (80 pixels), filled to its level, with no particles.
    const float surface = 0.1f + 0.8f * GetParam().level;
    const LiquidPool pool{{0.2f, 0.1f}, {0.8f, surface}};
    LiquidLayer layer;
    layer.Render(std::span<const Vec2>{}, kView, 100, 100, {}, std::span(&pool, 1));
    const int top = static_cast<int>(surface * 100);
    for (int x = 25; x <= 75; x += 10) {
        for (int y = 14; y <= top - 4; y += 4) ASSERT_GT(layer.AlphaAt(x, y), 150) << x << "," << y;
        EXPECT_EQ(layer.AlphaAt(x, top + 8), 0) << "nothing above its soft surface";
    }
    EXPECT_EQ(layer.AlphaAt(10, 15), 0) << "nothing beside the box";
    EXPECT_EQ(layer.AlphaAt(50, 5), 0) << "nothing below it";
}

INSTANTIATE_TEST_SUITE_P(Levels, LiquidPoolLevel,
                         ::testing::Values(PoolCase{"Quarter", 0.25f}, PoolCase{"Half", 0.5f},
                                           PoolCase{"Full", 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LiquidLayer, ParticlesAboveAPoolJoinItsSurface) {
    // A drop just above the surface makes one body with the pool: no clear gap between.
    const LiquidPool pool{{0.2f, 0.1f}, {0.8f, 0.5f}};
    const std::vector<Vec2> drops = Pool({0.45f, 0.56f}, {0.55f, 0.6f}, 0.05f);
    LiquidLayer layer;
    layer.Render(drops, kView, 100, 100, {}, std::span(&pool, 1));
    for (int y = 40; y <= 58; ++y) ASSERT_GT(layer.AlphaAt(50, y), 100) << y;
}

TEST(LiquidLayer, NoParticlesDrawNothingAndBlendingKeepsTheFrame) {
    LiquidLayer layer;
    layer.Render(std::span<const Vec2>{}, kView, 64, 32);
    std::vector<std::uint32_t> frame(64 * 32, 0xFF336699u);
    layer.BlendOver(frame);
    for (std::uint32_t p : frame) ASSERT_EQ(p, 0xFF336699u);
}

}  // namespace
}  // namespace sluice
