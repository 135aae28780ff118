// The liquid picture: one body where particles crowd, nothing where there are none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

namespace sluice {
namespace {

// ---- the stream, the look of the body ----

// Drops along y = 0.5 from x 0.2 to 1.8, spacing apart, all moving along x at speed.
std::vector<LiquidParticle> Jet(float spacing, float speed) {
    std::vector<LiquidParticle> out;
    for (float x = 0.2f; x <= 1.8f; x += spacing) out.push_back({{x, 0.5f}, {speed, 0}});
    return out;
}

// Rows of the body at column x of a 200 x 100 picture, y up.
int Thickness(const LiquidLayer& layer, int x) {
    int rows = 0;
    for (int y = 0; y < 100; ++y) rows += layer.AlphaAt(x, y) > 100;
    return rows;
}

TEST(LiquidStream, FastDropsFarApartJoinIntoOneJetOfEvenWidth) {
    // Drops 0.3 apart (twice a drop's reach): at rest they are beads with gaps between.
    LiquidLayer layer;
    const LiquidView view{{0, 0}, 100};
    layer.Render(Jet(0.3f, 0), view, 200, 100);
    int gaps = 0;
    for (int x = 30; x <= 170; ++x) gaps += layer.AlphaAt(x, 50) < 50;
    ASSERT_GT(gaps, 10) << "the fixture's drops are apart";

    // Moving as a cannon pours them, they are one continuous body of even width.
    layer.Render(Jet(0.3f, 15), view, 200, 100);
    int thinnest = 100, thickest = 0;
    for (int x = 30; x <= 170; ++x) {
        ASSERT_GT(layer.AlphaAt(x, 50), 150) << "gap at " << x;
        thinnest = std::min(thinnest, Thickness(layer, x));
        thickest = std::max(thickest, Thickness(layer, x));
    }
    EXPECT_LE(thickest - thinnest, 3) << "the width wobbles";
    EXPECT_GE(thinnest, 12) << "a jet as thick as a drop";
}

TEST(LiquidStream, JetHasAGlossyCoreSoftEdgeAndHighlight) {
    // A crowded jet at rest across the view, 100 px per unit.
    LiquidLayer layer;
    layer.Render(Jet(0.05f, 0), {{0, 0}, 100}, 200, 100);
    const int x = 100;
    int top = 0, bottom = 100;
    for (int y = 0; y < 100; ++y)
        if (layer.AlphaAt(x, y) > 0) top = std::max(top, y), bottom = std::min(bottom, y);
    ASSERT_GT(top - bottom, 12);
    // Soft edge: the alpha climbs over a couple of pixels, not in one step.
    int partial = 0;
    for (int y = top; y > top - 6; --y)
        partial += layer.AlphaAt(x, y) > 0 && layer.AlphaAt(x, y) < 150;
    EXPECT_GE(partial, 1);
    // Core lighter than the lower edge; the upper half carries a highlight brighter still.
    auto light = [&](int y) {
        const Color c = layer.ColorAt(x, y);
        return c.r + c.g + c.b;
    };
    const int middle = (top + bottom) / 2;
    EXPECT_GT(light(middle), light(bottom + 2) + 0.1f);
    float brightest = 0;
    for (int y = middle; y <= top; ++y) brightest = std::max(brightest, light(y));
    EXPECT_GT(brightest, light(middle) + 0.1f);
}

struct RingCase {
    const char* name;
    int drops;
    float pixelsPerUnit;
};

void PrintTo(const RingCase& c, std::ostream* os) {
    *os << c.name;
}

class LiquidNoRings : public ::testing::TestWithParam<RingCase> {};

TEST_P(LiquidNoRings, ADropOrAClumpIsFilledToItsCentre) {
    // Drops clumped around the middle of the view, each up to a radius off it.
    const RingCase& c = GetParam();
    const float ppu = c.pixelsPerUnit;
    const int size = static_cast<int>(ppu * 1.2f);
    std::vector<LiquidParticle> drops;
    for (int i = 0; i < c.drops; ++i) {
        const float a = 2.4f * static_cast<float>(i), r = 0.06f * std::sqrt(static_cast<float>(i));
        drops.push_back({{0.6f + r * std::cos(a), 0.6f + r * std::sin(a)}, {}});
    }
    LiquidLayer layer;
    layer.Render(drops, {{0, 0}, ppu}, size, size);
    // Every pixel within a particle's radius (0.06) of the centre is body, not a hole.
    const float reach = 0.06f * ppu;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 0.6f * ppu;
            const float dy = static_cast<float>(y) + 0.5f - 0.6f * ppu;
            if (dx * dx + dy * dy <= reach * reach) {
                ASSERT_GT(layer.AlphaAt(x, y), 150) << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    CountsAndZooms, LiquidNoRings,
    ::testing::Values(RingCase{"OneFar", 1, 20}, RingCase{"OneNear", 1, 100},
                      RingCase{"OneClose", 1, 300}, RingCase{"ThreeFar", 3, 20},
                      RingCase{"ThreeClose", 3, 300}, RingCase{"ClumpFar", 40, 20},
                      RingCase{"ClumpNear", 40, 100}, RingCase{"ClumpClose", 40, 300}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LiquidLook, DeepensBelowTheSurfaceButAFallingJetStaysLight) {
    const LiquidView view{{0, 0}, 100};
    LiquidLayer layer;
    // A container's water 0.8 deep: the blue deepens (less red) from the surface down.
    const LiquidPool pool{{0.2f, 0.1f}, {1.8f, 0.9f}};
    layer.Render(std::span<const Vec2>{}, view, 200, 100, {}, std::span(&pool, 1));
    EXPECT_GT(layer.ColorAt(100, 84).r, layer.ColorAt(100, 20).r + 0.2f);
    EXPECT_LT(layer.AlphaAt(100, 20), 255) << "the background shows through";
    // A jet falling 0.8 units is as light at its foot as at its head.
    std::vector<LiquidParticle> jet;
    for (float y = 0.1f; y <= 0.9f; y += 0.04f) jet.push_back({{1, y}, {0, -10}});
    layer.Render(jet, view, 200, 100);
    EXPECT_NEAR(layer.ColorAt(100, 20).r, layer.ColorAt(100, 80).r, 0.08f);
}

TEST(LiquidLook, FoamWhereFastWaterLandsInStillWater) {
    const LiquidView view{{0, 0}, 100};
    std::vector<LiquidParticle> pool;
    for (float y = 0.1f; y <= 0.5f; y += 0.08f)
        for (float x = 0.2f; x <= 1.8f; x += 0.08f) pool.push_back({{x, y}, {}});
    // The same drops at the same places: still, then half of them plunging in fast.
    std::vector<LiquidParticle> plunge = pool;
    for (std::size_t i = 0; i < plunge.size(); i += 2) plunge[i].velocity = {0, -20};
    auto whiteness = [](const LiquidLayer& l) {
        float sum = 0;
        for (int x = 60; x <= 140; x += 4) sum += l.ColorAt(x, 30).r;
        return sum;
    };
    LiquidStyle unstretched;  // the same shape whatever the speeds, to see the foam alone
    unstretched.stretchTime = 0;
    LiquidLayer calm, broken;
    calm.Render(pool, view, 200, 100, unstretched);
    broken.Render(plunge, view, 200, 100, unstretched);
    EXPECT_GT(whiteness(broken), whiteness(calm) + 2);
    // Water moving together (a jet) is not foam however fast: the foam comes of the mixing.
    std::vector<LiquidParticle> moving = pool;
    for (LiquidParticle& p : moving) p.velocity = {0, -20};
    LiquidLayer together;
    together.Render(moving, view, 200, 100, unstretched);
    EXPECT_GT(whiteness(broken), whiteness(together) + 2);
}

TEST(LiquidLook, SameBodyAtAnyZoomAndQuality) {
    // Share of the picture that is body, for a pool with a jet above it.
    std::vector<LiquidParticle> drops;
    for (float y = 0.1f; y <= 0.4f; y += 0.1f)
        for (float x = 0.2f; x <= 1.0f; x += 0.1f) drops.push_back({{x, y}, {}});
    for (float y = 0.6f; y <= 1.0f; y += 0.1f) drops.push_back({{0.6f, y}, {0, -8}});
    auto covered = [&](float ppu, LiquidQuality q) {
        LiquidLayer layer;
        const int side = static_cast<int>(1.2f * ppu);
        layer.Render(drops, {{0, 0}, ppu}, side, side, {}, {}, q);
        int n = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) n += layer.AlphaAt(x, y) > 127;
        return static_cast<float>(n) / static_cast<float>(side * side);
    };
    // Within 15 % of the area (a hole or a ring would take far more).
    const float reference = covered(100, LiquidQuality::High);
    ASSERT_GT(reference, 0.15f);
    for (const float ppu : {40.0f, 250.0f})
        EXPECT_NEAR(covered(ppu, LiquidQuality::High), reference, 0.15f * reference) << ppu;
    for (const LiquidQuality q : {LiquidQuality::Low, LiquidQuality::Medium})
        EXPECT_NEAR(covered(100, q), reference, 0.15f * reference) << static_cast<int>(q);
    LiquidLayer low, high;
    low.Render(drops, {{0, 0}, 100}, 120, 120, {}, {}, LiquidQuality::Low);
    high.Render(drops, {{0, 0}, 100}, 120, 120, {}, {}, LiquidQuality::High);
    EXPECT_GT(low.cellPixels(), high.cellPixels()) << "low quality draws coarser";
}

TEST(LiquidLook, AReusedLayerKeepsNothingOfItsLastPicture) {
    // A layer draws every frame into the same buffers: a pool drawn at the top, then a lone
    // drop at the bottom, leaves no trace of the pool; and the drop looks as it does drawn
    // by a fresh layer.
    const LiquidView view{{0, 0}, 100};
    const LiquidPool top{{0.2f, 0.6f}, {1.8f, 0.95f}};
    const std::vector<LiquidParticle> drop{{{1, 0.35f}, {3, -5}}};
    LiquidLayer reused, fresh;
    reused.Render(std::span<const Vec2>{}, view, 200, 100, {}, std::span(&top, 1));
    ASSERT_GT(reused.AlphaAt(100, 80), 150);
    reused.Render(drop, view, 200, 100);
    fresh.Render(drop, view, 200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(reused.pixels()[static_cast<std::size_t>((99 - y) * 200 + x)],
                      fresh.pixels()[static_cast<std::size_t>((99 - y) * 200 + x)])
                << x << "," << y;
}

// ---- pools that turn and slosh ----

TEST(LiquidPoolShape, TurnsWithItsContainerAndFollowsItsSurface) {
    const LiquidView view{{0, 0}, 100};
    LiquidLayer layer;
    // A tall narrow box (x 0.9..1.1, y 0.1..0.9) turned a quarter turn about its centre
    // lies across the picture.
    const LiquidPool turned{{0.9f, 0.1f}, {1.1f, 0.9f}, {1.0f, 0.5f}, 90};
    layer.Render(std::span<const Vec2>{}, view, 200, 100, {}, std::span(&turned, 1));
    EXPECT_GT(layer.AlphaAt(65, 50), 150);
    EXPECT_GT(layer.AlphaAt(135, 50), 150);
    EXPECT_EQ(layer.AlphaAt(100, 80), 0);
    // A surface raised at the left and lowered at the right.
    const std::vector<float> wave{0.1f, 0.0f, -0.1f};
    const LiquidPool sloshing{{0.2f, 0.1f}, {1.8f, 0.5f}, {}, 0, wave};
    layer.Render(std::span<const Vec2>{}, view, 200, 100, {}, std::span(&sloshing, 1));
    EXPECT_GT(layer.AlphaAt(25, 56), 150) << "raised side above the level";
    EXPECT_EQ(layer.AlphaAt(175, 47), 0) << "lowered side below it";
    EXPECT_GT(layer.AlphaAt(100, 46), 150);
}

}  // namespace
}  // namespace sluice
