// The liquid's moving looks, on the game clock with a fixed step: spray thrown off hard hits,
// a container's sloshing surface, the burst when it is full, and water that stays level as
// its container turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/LiquidStone.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LiquidFill.h"

namespace sluice {
namespace {

constexpr double kFrame = 0.02;  // one physics step per frame

class LiquidEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("r", 0, [](Scene&) {});
        engine.scenes().Load("r");
        engine.Tick(kFrame);
        engine.CreateObject("Camera")->Add<Camera>();
    }
    void TearDown() override { SetLiquidQuality(LiquidQuality::High); }

    SceneObject* Floor() {
        engine.BeginConstruction();
        SceneObject* o = engine.CreateObject("floor");
        o->transform().SetPosition({0, -0.5f, 0});
        o->Add<BoxShape>()->size = {8, 1};
        engine.EndConstruction();
        return o;
    }
    SceneObject* Drop(Vec2 at, Vec2 velocity, LiquidKind kind = LiquidKind::Water) {
        engine.BeginConstruction();
        SceneObject* o = engine.CreateObject("drop");
        o->layer = 9;
        o->transform().SetPosition({at.x, at.y, 0});
        o->Add<CircleShape>()->radius = 0.1f;
        auto* body = o->Add<Body>();
        body->liquid = true;
        body->liquidKind = kind;
        body->SetVelocity(velocity);
        engine.EndConstruction();
        return o;
    }
    LiquidFill* Glass(Vec2 at, float level) {
        SceneObject* o = engine.CreateObject("glass");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* fill = o->Add<LiquidFill>();
        fill->size = {2, 2};
        fill->level = level;
        return fill;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            engine.Tick(kFrame);
    }
    // The spray and burst sprites of the frame (they have no component of their own); with
    // most, only those smaller than that many pixels (the droplets, not the mist).
    std::vector<DrawItem> Effects(float most = 1e9f) {
        DrawList list;
        BuildDrawList(engine, 540, 960, list);
        std::vector<DrawItem> out;
        for (const DrawItem& it : list.items)
            if (it.kind == DrawItem::Kind::Sprite && !it.source && it.size.x < most)
                out.push_back(it);
        return out;
    }

    Engine engine;
    PhysicsSystem physics{engine};
};

// ---- kinds ----

// Every kind is drawn its own way: water, lava and poison as bodies of liquid (one picture
// each, of their own colours), coins one coin sprite a coin, stone one rock a cell, and the
// steam of their meeting as soft puffs that rise.
TEST_F(LiquidEffects, EachKindHasItsOwnLookAndWaterOnLavaSteams) {
    Floor();
    for (int i = 0; i < 6; ++i) {
        const float x = 0.2f * static_cast<float>(i);
        Drop({-3 + x, 0.1f}, {}, LiquidKind::Water);
        Drop({-1.5f + x, 0.1f}, {}, LiquidKind::Poison);
        Drop({1.5f + x, 0.1f}, {}, LiquidKind::Coins);
    }
    Run(0.1);
    auto picture = [](const DrawList& list, std::size_t k) -> const DrawPicture& {
        return list.pictures[list.items[k].picture];
    };
    // The mean colour of a picture where it is opaque enough to be liquid.
    auto colour = [](const DrawPicture& p) {
        double r = 0, g = 0, b = 0, n = 0;
        for (std::uint32_t px : p.rgba) {
            const auto* c = reinterpret_cast<const std::uint8_t*>(&px);
            if (c[3] < 128) continue;
            r += c[0] * 255.0 / c[3], g += c[1] * 255.0 / c[3], b += c[2] * 255.0 / c[3], ++n;
        }
        return std::array<double, 3>{r / std::max(1.0, n), g / std::max(1.0, n),
                                     b / std::max(1.0, n)};
    };
    DrawList list;
    BuildDrawList(engine, 540, 960, list);
    std::vector<std::array<double, 3>> bodies;
    int coins = 0;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        if (list.items[k].kind == DrawItem::Kind::Picture)
            bodies.push_back(colour(picture(list, k)));
        if (list.items[k].sprite == "coin") ++coins;
    }
    EXPECT_EQ(coins, 6);
    ASSERT_EQ(bodies.size(), 2u) << "water and poison, each a body of its own";
    EXPECT_GT(bodies[0][2], bodies[0][1]) << "water is blue";
    EXPECT_GT(bodies[1][1], bodies[1][2]) << "poison is green";

    // Lava met by water: stone drawn as rock, and steam.
    for (int i = 0; i < 4; ++i) {
        Drop({-0.3f + 0.2f * static_cast<float>(i), 1.0f}, {}, LiquidKind::Lava);
        Drop({-0.3f + 0.2f * static_cast<float>(i), 1.11f}, {}, LiquidKind::Water);
    }
    Run(0.04);
    ASSERT_FALSE(physics.world().Stone().Pieces().empty());
    ASSERT_FALSE(physics.RecentHisses().empty());
    DrawList after;
    BuildDrawList(engine, 540, 960, after);
    std::size_t rocks = 0;
    for (const DrawItem& it : after.items) rocks += it.sprite == "rock";
    EXPECT_EQ(rocks, physics.world().Stone().Pieces().size());
    // Steam: grey soft puffs, drawn for no component.
    auto steam = [&] {
        std::vector<DrawItem> out;
        for (const DrawItem& it : Effects())
            if (it.sprite == "soft_circle" && it.color.r == it.color.g && it.color.g == it.color.b)
                out.push_back(it);
        return out;
    };
    const std::vector<DrawItem> puffs = steam();
    ASSERT_FALSE(puffs.empty());
    Run(0.3);
    const std::vector<DrawItem> later = steam();
    ASSERT_EQ(later.size(), puffs.size());
    EXPECT_GT(later[0].center.y, puffs[0].center.y) << "steam rises";
    EXPECT_GT(later[0].size.x, puffs[0].size.x) << "and swells";
    Run(1.0);
    EXPECT_TRUE(steam().empty()) << "and is gone";
}

// ---- spray ----

TEST_F(LiquidEffects, AHardHitThrowsSprayThatFallsFadesAndGoes) {
    Floor();
    Drop({0, 0.5f}, {0, -15});
    Run(0.1);
    ASSERT_EQ(physics.RecentImpacts().size(), 1u);
    const LiquidImpact& hit = physics.RecentImpacts()[0];
    EXPECT_GE(hit.speed, PhysicsSystem::kHardImpactSpeed);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.06f, 0.1f);

    const std::vector<DrawItem> early = Effects();
    ASSERT_GE(early.size(), 3u) << "droplets and mist";
    auto highest = [](const std::vector<DrawItem>& items) {
        float y = -1e9f;
        for (const DrawItem& it : items) y = std::max(y, it.center.y);
        return y;
    };
    auto strongest = [](const std::vector<DrawItem>& items) {
        float a = 0;
        for (const DrawItem& it : items) a = std::max(a, it.color.a);
        return a;
    };
    for (const DrawItem& it : early) EXPECT_LT(it.size.x, 0.5f * 50) << "fine spray, not blobs";
    // Thrown up off the floor, then falling: the highest droplet rises, then comes down.
    std::vector<float> tops;
    float fadedTo = strongest(early);
    // Droplets fly for up to 0.8 s: follow them to the end.
    for (int i = 0; i < 25; ++i) {
        Run(0.04);
        const std::vector<DrawItem> now = Effects(5);
        if (now.empty()) break;
        tops.push_back(highest(now));
        fadedTo = strongest(now);
    }
    ASSERT_GE(tops.size(), 4u);
    const auto peak = std::max_element(tops.begin(), tops.end());
    EXPECT_GT(*peak, highest(early));
    EXPECT_LT(tops.back(), *peak - 2) << "falling";
    EXPECT_LT(fadedTo, 0.5f * strongest(early)) << "fading";
    Run(1);
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(physics.RecentImpacts().empty());
}

// The droplets of a hard hit are there to be seen: solid drops of a few pixels that keep
// their colour while they fly up and come back down, not a haze that fades as it starts.
TEST_F(LiquidEffects, AHardHitsDropletsAreSolidAndStayClearInFlight) {
    Floor();
    Drop({0, 0.5f}, {0, -15});
    Run(0.1);
    ASSERT_EQ(physics.RecentImpacts().size(), 1u);
    const float hitY = 480 + physics.RecentImpacts()[0].point.y * 50;  // 50 px a unit
    auto droplets = [this] {
        std::vector<DrawItem> out;
        for (const DrawItem& it : Effects())
            if (it.sprite == "circle") out.push_back(it);
        return out;
    };
    const std::vector<DrawItem> early = droplets();
    ASSERT_GE(early.size(), 3u);
    for (const DrawItem& it : early) EXPECT_GE(it.size.x, 3.4f) << "a drop, not a speck";
    Run(0.2);
    int clear = 0;
    for (const DrawItem& it : droplets()) clear += it.color.a >= 0.9f && it.center.y > hitY;
    EXPECT_GE(clear, 3) << "flying, still clear, a quarter second on";
}

TEST_F(LiquidEffects, ASoftLandingThrowsNoSpray) {
    Floor();
    Drop({0, 0.2f}, {0, -1});
    Run(0.5);
    EXPECT_TRUE(physics.RecentImpacts().empty());
    EXPECT_TRUE(Effects().empty());
}

TEST(LiquidSpray, IsTheSameEveryRun) {
    auto run = [] {
        Engine e;
        PhysicsSystem p{e};
        e.scenes().Register("r", 0, [](Scene&) {});
        e.scenes().Load("r");
        e.Tick(kFrame);
        e.CreateObject("Camera")->Add<Camera>();
        e.BeginConstruction();
        SceneObject* floor = e.CreateObject("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->Add<BoxShape>()->size = {8, 1};
        for (int i = 0; i < 5; ++i) {
            SceneObject* o = e.CreateObject("drop");
            o->layer = 9;
            o->transform().SetPosition({0.3f * static_cast<float>(i), 0.5f, 0});
            o->Add<CircleShape>()->radius = 0.1f;
            auto* body = o->Add<Body>();
            body->liquid = true;
            body->SetVelocity({2, -14});
        }
        e.EndConstruction();
        for (int i = 0; i < 8; ++i) e.Tick(kFrame);
        DrawList list;
        BuildDrawList(e, 540, 960, list);
        std::vector<float> out;
        for (const DrawItem& it : list.items)
            if (!it.source)
                out.insert(out.end(), {it.center.x, it.center.y, it.size.x, it.color.a});
        return out;
    };
    const std::vector<float> first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

TEST_F(LiquidEffects, LowQualityThrowsLessSpray) {
    Floor();
    Drop({0, 0.5f}, {0, -30});
    Run(0.08);
    const std::size_t high = Effects().size();
    SetLiquidQuality(LiquidQuality::Low);
    EXPECT_LT(Effects().size(), high);
    EXPECT_FALSE(Effects().empty());
}

// ---- a container's sloshing surface ----

float Spread(const LiquidFill& fill) {
    const auto s = fill.surface();
    return *std::max_element(s.begin(), s.end()) - *std::min_element(s.begin(), s.end());
}

float Mean(const LiquidFill& fill) {
    float sum = 0;
    for (float h : fill.surface()) sum += h;
    return sum / static_cast<float>(fill.surface().size());
}

TEST_F(LiquidEffects, PouringMakesWavesThatSettleAndMoveNoWater) {
    LiquidFill* glass = Glass({0, 0}, 0.5f);
    Run(0.5);
    EXPECT_EQ(Spread(*glass), 0) << "still water stays flat";
    for (int i = 0; i < 20; ++i) {
        glass->Pour({-0.8f, 0.2f}, {0, -12});
        engine.Tick(kFrame);
    }
    EXPECT_GT(Spread(*glass), 0.02f);
    EXPECT_LT(glass->surface().front(), 0) << "a dip where it lands";
    EXPECT_NEAR(Mean(*glass), 0, 1e-4f);
    EXPECT_LE(Spread(*glass), 2 * 0.12f + 1e-4f) << "never wild";
    Run(4);
    EXPECT_LT(Spread(*glass), 0.005f) << "settled";
    EXPECT_NEAR(Mean(*glass), 0, 1e-4f);
}

TEST_F(LiquidEffects, MovingTheContainerSloshesItsWater) {
    LiquidFill* glass = Glass({0, 0}, 0.5f);
    Run(0.2);
    // Pushed to the right, faster and faster: the water piles up at the back (left).
    for (int i = 1; i <= 10; ++i) {
        const float x = 0.01f * static_cast<float>(i * i);
        glass->transform().SetPosition({x, 0, 0});
        engine.Tick(kFrame);
    }
    EXPECT_GT(glass->surface().front(), glass->surface().back() + 0.01f);
    EXPECT_NEAR(Mean(*glass), 0, 1e-4f);
}

TEST_F(LiquidEffects, AHardPourSplashesOnceASoftOneDoesNot) {
    LiquidFill* glass = Glass({0, 0}, 0.5f);
    glass->Pour({0.5f, 0.1f}, {0, -2});
    EXPECT_TRUE(glass->splashes().empty());
    glass->Pour({0.5f, 0.1f}, {0, -14});
    ASSERT_EQ(glass->splashes().size(), 1u);
    EXPECT_NEAR(glass->splashes()[0].across, 0.75f, 1e-3f);
    EXPECT_FALSE(Effects().empty()) << "spray off the surface";
    Run(1.2);
    EXPECT_TRUE(glass->splashes().empty());
}

TEST_F(LiquidEffects, AFullContainerBurstsBrieflyAtItsBrim) {
    LiquidFill* glass = Glass({0, 0}, 0.9f);
    Run(0.2);
    EXPECT_LT(glass->fullSince(), 0);
    EXPECT_TRUE(Effects().empty());
    glass->level = 1;
    Run(0.3);
    const double since = glass->fullSince();
    ASSERT_GE(since, 0);
    const std::vector<DrawItem> burst = Effects();
    ASSERT_FALSE(burst.empty());
    for (const DrawItem& it : burst) EXPECT_GT(it.center.y, 480 + 50 - 5) << "from the brim up";
    Run(1);
    EXPECT_TRUE(Effects().empty()) << "short";
    EXPECT_EQ(glass->fullSince(), since) << "once";
}

// A picture's opacity (0-255) at a pixel of the screen it was drawn for.
int Opacity(const DrawPicture& pic, int x, int y) {
    return static_cast<int>(
        (pic.rgba[static_cast<std::size_t>((pic.height - 1 - y) * pic.width + x)] >> 24) & 0xFFu);
}

TEST_F(LiquidEffects, WaterStaysLevelAsItsContainerTurns) {
    // A 2 x 2 box at the origin, half full, turned 20 degrees: the water turns with the box
    // (its floor is tilted) but its surface stays level with the world.
    LiquidFill* glass = Glass({0, 0}, 0.5f);
    glass->transform().SetRotation(20);
    DrawList list;
    BuildDrawList(engine, 540, 960, list);  // 50 px per unit, origin at (270, 480)
    ASSERT_EQ(list.pictures.size(), 1u);
    const DrawPicture& pic = list.pictures[0];
    auto alpha = [&](int x, int y) { return Opacity(pic, x, y); };
    auto surfaceAt = [&](int x) {
        int y = 480 + 60;
        while (y > 380 && alpha(x, y) < 128) --y;
        return y;
    };
    EXPECT_NEAR(surfaceAt(270 - 30), surfaceAt(270 + 30), 2);
    EXPECT_NEAR(surfaceAt(270), 480, 3);
    // The floor is turned: counter-clockwise, its right-hand end rises.
    auto floorAt = [&](int x) {
        int y = 480 - 80;
        while (y < 480 && alpha(x, y) < 128) ++y;
        return y;
    };
    EXPECT_GT(floorAt(270 + 25), floorAt(270 - 25) + 10);
}

// However far its container turns, the water lies on the side that faces down, with a level
// surface: on its side along the lower wall, upturned under the floor.
class TurnedContainer : public LiquidEffects, public ::testing::WithParamInterface<float> {};

TEST_P(TurnedContainer, KeepsItsWaterAtTheBottomWithALevelSurface) {
    LiquidFill* glass = Glass({0, 0}, 0.5f);
    glass->transform().SetRotation(GetParam());
    DrawList list;
    BuildDrawList(engine, 540, 960, list);  // 50 px per unit, origin at (270, 480)
    ASSERT_EQ(list.pictures.size(), 1u);
    const DrawPicture& pic = list.pictures[0];
    auto alpha = [&](int x, int y) { return Opacity(pic, x, y); };
    EXPECT_GE(alpha(270, 480 - 25), 128) << "water low in the box";
    EXPECT_LT(alpha(270, 480 + 25), 128) << "no water high in the box";
    auto surfaceAt = [&](int x) {
        int y = 480 + 45;
        while (y > 420 && alpha(x, y) < 128) --y;
        return y;
    };
    EXPECT_NEAR(surfaceAt(270 - 20), surfaceAt(270 + 20), 3) << "a level surface";
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedContainer,
                         ::testing::Values(-150.0f, -90.0f, 70.0f, 90.0f, 135.0f, 180.0f, 380.0f),
                         [](const auto& p) {
                             const int deg = static_cast<int>(p.param);
                             return deg < 0 ? "Minus" + std::to_string(-deg) : std::to_string(deg);
                         });

}  // namespace
}  // namespace sluice
