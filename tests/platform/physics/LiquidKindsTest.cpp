// Kinds of liquid in one world: how each flows and heaps, and water and lava hardening into
// stone, on the fixed 0.02 s step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/LiquidStone.h"
#include "platform/physics/PhysicsWorld.h"

namespace sluice {
namespace {

constexpr float kDt = 0.02f;
const Vec2 kGravity{0, -39.24f};  // the cannon's drops fall at four times Earth's gravity

class KindScene {
  public:
    explicit KindScene(int threads = 1) : world(kGravity) {
        FluidSettings settings;
        settings.threads = threads;
        world.ResetFluid(settings);
    }

    float radius() const { return world.Fluid().settings().radius; }

    void Wall(Vec2 centre, Vec2 size, float angle = 0) {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = centre;
        def.rotation = angle;
        world.AddBox(world.CreateBody(def), size);
    }

    // Particles in a hexagonal block starting at the lower left corner.
    void Block(LiquidKind kind, Vec2 lowerLeft, int columns, int count, Vec2 velocity = {},
               float gravityScale = 1) {
        const float s = radius() * 2;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            const float x = lowerLeft.x + s * (static_cast<float>(i % columns) + 0.5f * (row & 1));
            Create(kind, {x, lowerLeft.y + s * 0.866f * static_cast<float>(row)}, velocity,
                   gravityScale);
        }
    }

    ParticleHandle Create(LiquidKind kind, Vec2 at, Vec2 velocity = {}, float gravityScale = 1) {
        FluidParticleDef d;
        d.position = at;
        d.velocity = velocity;
        d.layer = 9;
        d.kind = kind;
        d.gravityScale = gravityScale;
        return world.Fluid().Create(d);
    }

    void Step(int steps = 1, const std::function<void(int)>& before = {}) {
        for (int i = 0; i < steps; ++i) {
            if (before) before(i);
            world.Step(kDt);
            reactions += static_cast<int>(world.Fluid().Reactions().size());
        }
    }

    std::vector<FluidPoint> Points(LiquidKind kind) const {
        std::vector<FluidPoint> all, out;
        world.Fluid().Snapshot(all);
        for (const FluidPoint& p : all)
            if (p.kind == kind) out.push_back(p);
        return out;
    }

    PhysicsWorld world;
    int reactions = 0;
};

// The heap a kind makes on a wide floor at y = 0, poured from one point: its height at the
// middle and how far out it spreads (the 5th and 95th percentile of x).
struct Heap {
    float height = 0, halfWidth = 0;
    float Slope() const { return halfWidth > 0 ? height / halfWidth : 0; }
};

Heap PourAHeap(LiquidKind kind) {
    KindScene s;
    s.Wall({0, -0.5f}, {20, 1});
    s.Step(120, [&](int i) {
        if (i < 90)
            for (int k = 0; k < 2; ++k)
                s.Create(kind, {0.14f * static_cast<float>(k) - 0.07f, 1.5f}, {0, -2});
    });
    s.Step(150);
    std::vector<float> xs;
    float top = 0;
    for (const FluidPoint& p : s.Points(kind)) {
        if (p.position.y < 0) continue;  // thrown off the floor's ends
        xs.push_back(std::fabs(p.position.x));
        if (std::fabs(p.position.x) < 0.15f) top = std::max(top, p.position.y);
    }
    std::sort(xs.begin(), xs.end());
    Heap h;
    h.height = top;
    h.halfWidth = xs.empty() ? 0 : xs[xs.size() * 9 / 10];
    return h;
}

TEST(LiquidKinds, CoinsHeapUpAtAnAngleWhereWaterSpreadsFlat) {
    const Heap coins = PourAHeap(LiquidKind::Coins);
    const Heap water = PourAHeap(LiquidKind::Water);
    // A heap of grains stands at 15 degrees or more; water levels out to a thin sheet.
    EXPECT_GT(coins.Slope(), std::tan(15 * 3.14159265f / 180))
        << "coins " << coins.height << " high, " << coins.halfWidth << " out";
    EXPECT_LT(water.Slope(), std::tan(5 * 3.14159265f / 180))
        << "water " << water.height << " high, " << water.halfWidth << " out";
}

// A block let go on a floor: how far its front (nine tenths of it) has run after a second.
float FrontAfterASecond(LiquidKind kind) {
    KindScene s;
    s.Wall({0, -0.5f}, {20, 1});
    s.Wall({-0.2f, 1}, {0.2f, 2});  // a wall behind the block: it can run one way only
    s.Block(kind, {0.05f, 0.06f}, 10, 200);
    s.Step(50);
    std::vector<float> xs;
    for (const FluidPoint& p : s.Points(kind)) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    return xs[xs.size() * 9 / 10];  // the front, leaving out a few drops thrown ahead
}

TEST(LiquidKinds, LavaCreepsWhereWaterRuns) {
    const float water = FrontAfterASecond(LiquidKind::Water);
    const float lava = FrontAfterASecond(LiquidKind::Lava);
    EXPECT_GT(water, 2.0f);
    EXPECT_LT(lava, 0.5f * water) << "lava ran " << lava << ", water " << water;
}

TEST(LiquidKinds, PoisonFlowsExactlyAsWater) {
    auto run = [](LiquidKind kind) {
        KindScene s;
        s.Wall({0, -0.5f}, {6, 1});
        s.Block(kind, {-1, 1}, 12, 150, {1, 0});
        s.Step(60);
        std::vector<FluidPoint> points = s.Points(kind);
        for (FluidPoint& p : points) p.kind = LiquidKind::Water;
        return points;
    };
    const auto water = run(LiquidKind::Water), poison = run(LiquidKind::Poison);
    ASSERT_EQ(water.size(), poison.size());
    EXPECT_EQ(std::memcmp(water.data(), poison.data(), water.size() * sizeof(FluidPoint)), 0);
}

// Two particles side by side in empty space, parting at 1 unit/s: grains part freely, water's
// viscosity holds them back.
TEST(LiquidKinds, CoinsDoNotClingToEachOther) {
    auto gap = [](LiquidKind kind) {
        KindScene s;
        const ParticleHandle a = s.Create(kind, {0, 0}, {-0.5f, 0}, 0);
        const ParticleHandle b = s.Create(kind, {2 * s.radius(), 0}, {0.5f, 0}, 0);
        s.Step(5);
        return s.world.Fluid().Position(b).x - s.world.Fluid().Position(a).x;
    };
    KindScene probe;
    const float start = 2 * probe.radius(), free = start + 5 * kDt;
    EXPECT_NEAR(gap(LiquidKind::Coins), free, 1e-4f);
    EXPECT_LT(gap(LiquidKind::Water), free - 0.01f);
}

// Coins settled in a hopper fall out when its floor goes, even those against its walls: a wall
// beside a grain does not hold it up.
TEST(LiquidKinds, CoinsInAHopperFallWhenItsFloorGoes) {
    KindScene s;
    s.Wall({-0.7f, 1}, {0.2f, 2});
    s.Wall({0.7f, 1}, {0.2f, 2});
    BodyDef def;
    def.type = BodyType::Static;
    def.position = {0, -0.1f};
    const BodyHandle floor = s.world.CreateBody(def);
    s.world.AddBox(floor, {1.6f, 0.2f});
    s.Block(LiquidKind::Coins, {-0.55f, 0.06f}, 9, 120);
    s.Step(100);
    for (const FluidPoint& p : s.Points(LiquidKind::Coins)) ASSERT_GT(p.position.y, -0.1f);
    s.world.DestroyBody(floor);
    s.Step(50);
    int left = 0;
    for (const FluidPoint& p : s.Points(LiquidKind::Coins)) left += p.position.y > -0.2f;
    EXPECT_EQ(left, 0) << "coins still in the hopper a second after its floor went";
}

// ---- reactions ----

// A bar of lava hanging in the air with a drop of water on each particle: every pair hardens
// at once into one stone bar.
void LayABar(KindScene& s, float y, float from, float to) {
    const float d = 2 * s.radius();
    for (float x = from; x <= to; x += d) {
        s.Create(LiquidKind::Lava, {x, y}, {}, 0);
        s.Create(LiquidKind::Water, {x, y + d * 0.9f}, {}, 0);
    }
}

TEST(LiquidKinds, WaterAndLavaThatTouchBecomeStoneTogether) {
    KindScene s;
    LayABar(s, 1, -1, 1);
    const std::size_t pairs = s.world.Fluid().Count() / 2;
    s.Step();
    EXPECT_EQ(static_cast<std::size_t>(s.reactions), pairs);
    EXPECT_EQ(s.world.Fluid().Count(), 0u);
    const LiquidStone& stone = s.world.Stone();
    EXPECT_GE(stone.Pieces().size(), pairs);
    EXPECT_EQ(stone.ChunkCount(), 1u) << "touching stone is one chunk";
    EXPECT_LE(stone.BoxCount(), 3u) << "a bar of stone is a few boxes, not one a cell";
    for (const LiquidStone::Piece& p : stone.Pieces()) {
        EXPECT_NEAR(p.center.x, 0, 1.1f);
        EXPECT_NEAR(p.center.y, 1.06f, 0.15f);
    }
    EXPECT_FALSE(s.world.QueryPointAll(stone.Pieces()[0].center).empty()) << "stone is solid";
}

TEST(LiquidKinds, StoneHoldsUpTheWaterPouredOnIt) {
    KindScene s;
    LayABar(s, 1, -1.2f, 1.2f);
    s.Step();
    ASSERT_GT(s.world.Stone().Pieces().size(), 0u);
    // Walls at the bar's ends: the stone is the floor of a cup.
    s.Wall({-1.4f, 2}, {0.2f, 2});
    s.Wall({1.4f, 2}, {0.2f, 2});
    s.Block(LiquidKind::Water, {-0.6f, 1.6f}, 10, 120, {0, -3});
    s.Step(100);
    const auto water = s.Points(LiquidKind::Water);
    ASSERT_FALSE(water.empty());
    int below = 0, onTop = 0;
    for (const FluidPoint& p : water) {
        if (p.position.y < 0.95f) ++below;
        if (p.position.y > 1.1f && p.position.y < 1.8f) ++onTop;
    }
    EXPECT_EQ(below, 0) << "water leaked through the stone";
    EXPECT_EQ(onTop, static_cast<int>(water.size())) << "the stone holds a pool";
}

TEST(LiquidKinds, LavaNeverReactsWithCoinsOrPoison) {
    KindScene s;
    s.Wall({0, -0.5f}, {6, 1});
    s.Block(LiquidKind::Lava, {-1, 0.06f}, 16, 64);
    s.Block(LiquidKind::Coins, {-1, 0.5f}, 8, 24);
    s.Block(LiquidKind::Poison, {0.1f, 0.5f}, 8, 24);
    s.Step(50);
    EXPECT_EQ(s.reactions, 0);
    EXPECT_TRUE(s.world.Stone().Pieces().empty());
}

// What a run leaves: the particles and the stone, bit for bit.
struct Outcome {
    std::vector<FluidPoint> points;
    std::vector<LiquidStone::Piece> stone;
    int reactions = 0;
    bool operator==(const Outcome& o) const {
        if (points.size() != o.points.size() || stone.size() != o.stone.size()) return false;
        return std::memcmp(points.data(), o.points.data(), points.size() * sizeof(FluidPoint)) ==
                   0 &&
               std::memcmp(stone.data(), o.stone.data(),
                           stone.size() * sizeof(LiquidStone::Piece)) == 0 &&
               reactions == o.reactions;
    }
};

// Water poured on a pool of lava large enough for the workers to share the step.
Outcome QuenchAPool(int threads) {
    KindScene s(threads);
    s.Wall({0, -0.5f}, {8, 1});
    s.Wall({-3.6f, 1.5f}, {0.4f, 4});
    s.Wall({3.6f, 1.5f}, {0.4f, 4});
    s.Block(LiquidKind::Lava, {-3.3f, 0.06f}, 54, 2600);
    s.Step(60, [&](int i) {
        for (int k = 0; k < 4; ++k)
            s.Create(LiquidKind::Water, {-1 + 0.5f * static_cast<float>(k), 4 + 0.01f * i},
                     {0.2f * static_cast<float>(k), -6});
    });
    Outcome o;
    o.points = s.Points(LiquidKind::Lava);
    const auto water = s.Points(LiquidKind::Water);
    o.points.insert(o.points.end(), water.begin(), water.end());
    o.stone.assign(s.world.Stone().Pieces().begin(), s.world.Stone().Pieces().end());
    o.reactions = s.reactions;
    return o;
}

TEST(LiquidKinds, AQuenchReplaysBitForBitWithAnyThreads) {
    const Outcome first = QuenchAPool(1);
    EXPECT_GT(first.reactions, 50) << "the water reached the lava";
    EXPECT_TRUE(first == QuenchAPool(1)) << "the same run twice";
    EXPECT_TRUE(first == QuenchAPool(4)) << "four threads";
}

}  // namespace
}  // namespace sluice
