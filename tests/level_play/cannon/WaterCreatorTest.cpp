// The water cannon: budget and counter, when a press pours, the pour types, the fail check,
// the trajectory dots and turning the barrel.
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "../LevelPlayFixture.h"
#include "level_play/props/DragMover.h"
#include "level_play/target/ParticleDestroyer.h"

using namespace game;

namespace level_play_test {
namespace {

using game::ParticleDestroyer;

using game::GameManager;

// Clear of the cannon at the origin, the drain at y = -8 and the target at x = 20, so a press here
// meets nothing unless a test puts something there.
constexpr Vec2 kEmptySpot{3, 5};

class CannonTest : public LevelPlayTest {
  protected:
    // A level with a downward cannon over a drain, and a target off to the side.
    void Build(float aimDeg = -90) {
        // The target stands at x = 20, away from the stream, so its fill and stars change only
        // when a test sets them. The drain is 40 units wide and lies across the path of falling
        // water.
        root = AddLevelRoot();
        cannon = AddCannon(root, {0, 0, 0}, aimDeg);
        target = AddTarget(root, {20, 0});
        SceneObject* drain = engine.CreateObject("drain", root);
        drain->transform().SetPosition({0, -8, 0});
        drain->Add<sluice::BoxShape>()->size = {40, 1};
        drain->Add<ParticleDestroyer>();
    }
    // For tests that need no changes before the session starts; the others call Build, adjust the
    // scene and start the session themselves. An ASSERT in a helper leaves just the helper, so the
    // test body would still carry on after a failure here.
    void BuildAndArm(float aimDeg = -90) {
        Build(aimDeg);
        StartSession();
        // Play is not armed at once: 1.1 s is enough, while 0.2 s is still too early, as the
        // BeforeArming case shows.
        RunFor(1.1);
        ASSERT_TRUE(GameManager::play.gameActive);
    }
    // Destroyed drops can still be in the container's list, so they are skipped.
    int Clones() const {
        int n = 0;
        for (const auto& c : cannon.container->children()) n += c->IsDestroyed() ? 0 : 1;
        return n;
    }

    SceneObject* root = nullptr;
    Cannon cannon;
    Target target;
};

// A step costs 0.05, so a budget of 26 would be 520 steps on paper, yet the expected count is 521.
// The counter is the share of the budget left, in percent and rounded down: after step 514 about
// 0.3 is left, or 1.15 %, which shows 1; after step 515 about 0.25 is left, or 0.96 %, which shows
// 0. Steps 515 to 521 are the seven zeros.
TEST_F(CannonTest, FullBudgetPours521StepsAndShowsZeroOnTheLastSeven) {
    BuildAndArm();
    WaterCreator& wc = *cannon.creator;
    EXPECT_EQ(wc.maxWaterDrops, 26.0f);
    EXPECT_EQ(cannon.counter->text, "100");

    Press(kEmptySpot);
    std::vector<std::string> shown;
    float last = wc.maxWaterDrops;
    // The loop ends once the budget has stood still for half a second, so it needs no step count
    // of its own.
    double quietSince = Now();
    while (Now() - quietSince < 0.5) {
        // A frame of 1/60 s is shorter than a physics step of 0.02 s, so a tick holds at most one
        // pour step and no counter value goes unrecorded.
        engine.Tick();
        if (wc.maxWaterDrops != last) {
            last = wc.maxWaterDrops;
            shown.push_back(cannon.counter->text);
            quietSince = Now();
        }
        // Ends the test if the cannon never runs dry, which would otherwise keep the loop going
        // forever.
        ASSERT_LT(shown.size(), 600u);
    }
    ASSERT_EQ(shown.size(), 521u);
    // One step leaves 25.95 of 26, or 99.8 %, which is already shown as 99.
    EXPECT_EQ(shown.front(), "99");
    for (std::size_t i = shown.size() - 7; i < shown.size(); ++i) EXPECT_EQ(shown[i], "0") << i;
    EXPECT_EQ(shown[shown.size() - 8], "1");
    EXPECT_LE(wc.maxWaterDrops, 0.0f);
    // The counter never climbs and never skips a value.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const int a = std::stoi(shown[i - 1]), b = std::stoi(shown[i]);
        EXPECT_TRUE(b == a || b == a - 1) << i << ": " << a << " -> " << b;
    }
}

// The two outcomes of the check that follows an empty counter, told apart by the stars already
// reported when it fires.
struct FailCase {
    const char* name;
    int starsBefore;  // what the target has reported by the time the check fires
    bool fails;
};

class CannonFailCheck : public CannonTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CannonFailCheck, FailsOneAndAHalfSecondsAfterTheCounterFirstReachesZero) {
    const FailCase c = GetParam();
    BuildAndArm();
    cannon.creator->maxWaterDrops = 0.5f;  // ten pour steps
    // Set on the screens directly, as no water reaches the target. Three stars stand for a full
    // target and must prevent the fail.
    ui->starsCollected = c.starsBefore;
    Press(kEmptySpot);
    // The frame at which the counter first reads zero starts the 1.5 s wait. The limit of 2 s is
    // ample, since ten steps take about 0.2 s.
    ASSERT_TRUE(RunUntil([&] { return cannon.creator->waterPoured <= 0; }, 2));
    const double zeroAt = Now();
    // Goes past the 1.5 s mark with half a second to spare, so repeated checks would show up as
    // extra pages.
    RunFor(2);
    EXPECT_EQ(target.trigger->isFailed, c.fails);
    if (c.fails) {
        const UiCall* page = ui->First("ShowPage");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->arg, 1);
        // The tolerance is two frames, because both times are read on frame boundaries.
        EXPECT_NEAR(page->at - zeroAt, 1.5, 1.0 / 30);
        EXPECT_EQ(ui->Count("ShowPage"), 1) << "the later checks find the level already failed";
        EXPECT_FALSE(GameManager::play.gameActive);
    } else {
        EXPECT_EQ(ui->Count("ShowPage"), 0);
    }
}

// The case names become part of the test names, so a failure says which outcome broke.
INSTANTIATE_TEST_SUITE_P(Targets, CannonFailCheck,
                         ::testing::Values(FailCase{"TargetShort", 0, true},
                                           FailCase{"TargetFull", 3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- going on after a fail ---

TEST_F(CannonTest, AContinueRefillsTheCannonKeepsTheTargetsWaterAndArmsPlay) {
    // Fails the level by running dry, continues, and then fails it again, to show that a continue
    // restores the cannon without emptying the target.
    BuildAndArm();
    cannon.creator->maxWaterDrops = 0.5f;
    // Given by hand so there is something for the continue to keep; the same 8 must be there
    // afterwards.
    target.trigger->waterDropsFilled = 8;
    Press(kEmptySpot);
    // Ten pour steps, about 0.2 s, plus the 1.5 s wait fit within these 2 s.
    RunFor(2);
    ASSERT_TRUE(target.trigger->isFailed);
    ASSERT_TRUE(GameManager::play.isPause);
    // Let go before the continue, or the held press could spend the refilled budget before it is
    // checked.
    Release(kEmptySpot);
    RunFor(0.1);

    GameManager::ResetPlayerToSavePoint();
    EXPECT_EQ(cannon.creator->maxWaterDrops, 26.0f);
    EXPECT_EQ(cannon.counter->text, "100");
    EXPECT_FALSE(target.trigger->isFailed);
    EXPECT_FLOAT_EQ(target.trigger->waterDropsFilled, 8);
    EXPECT_FALSE(GameManager::play.isPause);
    EXPECT_TRUE(GameManager::play.gameActive);

    // It pours again, and running dry once more fails the level once more.
    Press(kEmptySpot);
    RunFor(0.2);
    EXPECT_LT(cannon.creator->maxWaterDrops, 26.0f);
    // Four steps' worth, so the second run-out and its 1.5 s wait also fit within 2 s.
    cannon.creator->maxWaterDrops = 0.2f;
    RunFor(2);
    EXPECT_TRUE(target.trigger->isFailed);
    // The count covers the whole test: one page for each of the two fails.
    EXPECT_EQ(ui->Count("ShowPage"), 2);
}

// The continue comes about 0.1 s after the counter reaches zero, well inside the 1.5 s wait. The 2
// s that follow outlast that wait, so a check that survived the continue would fail the refilled
// level and show a page.
TEST_F(CannonTest, AContinueBeforeThePendingFailChecksFireDropsThem) {
    BuildAndArm();
    cannon.creator->maxWaterDrops = 0.5f;
    Press(kEmptySpot);
    ASSERT_TRUE(RunUntil([&] { return cannon.creator->waterPoured <= 0; }, 2));
    Release(kEmptySpot);
    RunFor(0.1);
    GameManager::ResetPlayerToSavePoint();
    RunFor(2);
    EXPECT_FALSE(target.trigger->isFailed);
    EXPECT_EQ(ui->Count("ShowPage"), 0);
    EXPECT_TRUE(GameManager::play.gameActive);
}

// What the screens place over the spot: a picture that merely lies there, or a button that takes
// the press.
enum class Widget { None, Button, Picture };

// One press at the empty spot: what lies under it in the world, what lies over it on the screens,
// whether play is armed, and whether water must come.
struct PressCase {
    const char* name;
    int layerUnderPointer;  // -1: nothing there
    bool armed;
    bool pours;
    Widget widget = Widget::None;  // of the screens, over the spot
    // What the object under the pointer is: plain scenery unless named, tagged or draggable.
    const char* objectName = "prop";
    const char* tag = "";
    bool draggable = false;
};
// Found by GoogleTest when it prints a parameter, so failures show the case name instead of raw
// bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class CannonPress : public CannonTest, public ::testing::WithParamInterface<PressCase> {};

// Holding anywhere that is not a control pours, scenery of any layer included (a press on a
// wall used to pour nothing, with no sign why).
TEST_P(CannonPress, PoursFromAnArmedPressAnywhereButOnAControl) {
    const PressCase c = GetParam();
    Build();
    // Built before the session starts, as part of the level, and centred on the point that will be
    // pressed.
    if (c.layerUnderPointer >= 0) {
        SceneObject* prop = engine.CreateObject(c.objectName, root);
        prop->transform().SetPosition(kEmptySpot);
        prop->layer = c.layerUnderPointer;
        prop->tag = c.tag;
        prop->Add<sluice::BoxShape>();
        if (c.draggable) prop->Add<DragMover>()->isInteractable = true;
    }
    if (c.widget != Widget::None) {
        SceneObject* screens = engine.CreateObject("screens");
        screens->Add<sluice::Canvas>();
        SceneObject* w = engine.CreateObject("widget", screens);
        auto* rect = w->Add<sluice::UiRect>();
        // Both anchors at zero leave the offset alone to place the widget, so the press position,
        // converted to the canvas's reference units, puts it exactly over the spot.
        rect->anchorLow = rect->anchorHigh = {0, 0};
        rect->anchorOffset = sluice::ScreenToReference(ToScreen(kEmptySpot));
        w->Add<sluice::Image>();
        // The button is added on top of the image, so the two widget cases differ in nothing but
        // the button.
        if (c.widget == Widget::Button) w->Add<sluice::Button>();
    }
    StartSession();
    // The short run stops before play is armed; the assertion below confirms the state before the
    // press.
    RunFor(c.armed ? 1.1 : 0.2);
    ASSERT_EQ(GameManager::play.gameActive, c.armed);
    Press(kEmptySpot);
    RunFor(0.3);
    // Budget, spray and drops must agree: a refused press may not spend water, play the effect or
    // create a drop.
    EXPECT_EQ(cannon.creator->maxWaterDrops < 26.0f, c.pours);
    EXPECT_EQ(cannon.spray->isPlaying(), c.pours);
    EXPECT_EQ(Clones() > 0, c.pours);
}

// Compare rows that differ in little: a plain prop on layer 0 pours, while objects on the same
// layer that are a pin, the handle or draggable do not. Likewise a picture lets the press through
// and a button does not.
INSTANTIATE_TEST_SUITE_P(
    Pointer, CannonPress,
    ::testing::Values(PressCase{"EmptySpace", -1, true, true}, PressCase{"Scenery", 0, true, true},
                      PressCase{"OtherLayerObject", 5, true, true},
                      PressCase{"APin", 0, true, false, Widget::None, "pin", "Pin"},
                      PressCase{"TheHandle", 0, true, false, Widget::None, "canon_Collider"},
                      PressCase{"ADraggableProp", 0, true, false, Widget::None, "booster", "",
                                true},
                      PressCase{"BeforeArming", -1, false, false},
                      PressCase{"OnAButton", -1, true, false, Widget::Button},
                      PressCase{"OnAPicture", -1, true, true, Widget::Picture}),
    [](const auto& p) { return std::string(p.param.name); });

// The budget is compared right after the release and again half a second later, so both a late
// step and a restart would be caught.
TEST_F(CannonTest, ReleaseStopsPouringOnTheNextStep) {
    BuildAndArm();
    Press(kEmptySpot);
    RunFor(0.2);
    ASSERT_TRUE(cannon.spray->isPlaying());
    const float before = cannon.creator->maxWaterDrops;
    Release(kEmptySpot);
    RunFor(0.02);  // the release frame and the step after it
    EXPECT_EQ(cannon.creator->maxWaterDrops, before);
    RunFor(0.5);
    EXPECT_EQ(cannon.creator->maxWaterDrops, before);
    EXPECT_FALSE(cannon.creator->canPour);
    EXPECT_FALSE(cannon.spray->isPlaying());
}

// The pointer stays down while play is switched off: the budget must go on falling, yet the spray
// effect must stop.
TEST_F(CannonTest, PouringGoesOnWhenPlayStopsButTheSprayIsCut) {
    BuildAndArm();
    Press(kEmptySpot);
    RunFor(0.2);
    GameManager::play.gameActive = false;
    const float before = cannon.creator->maxWaterDrops;
    RunFor(0.2);
    EXPECT_LT(cannon.creator->maxWaterDrops, before);
    EXPECT_FALSE(cannon.spray->isPlaying());
}

// What one pour type must produce in each step. Type 3, for example, expects three drops of scale
// 0.2 with a vertical speed between -2 and 2.
struct PourCase {
    int type;
    int perStep;
    float scaleMin, scaleMax;
    float spreadHalf;    // vertical launch spread
    bool positionSteps;  // spawn moved by -0.3, 0 or +0.3 along the muzzle's up axis
};

class CannonPourType : public CannonTest, public ::testing::WithParamInterface<PourCase> {};

// Types 6 and -1 produce no drops but must still cost water, so the budget check is the same for
// every row.
TEST_P(CannonPourType, EmitsItsDropsAndAlwaysSpendsWater) {
    const PourCase c = GetParam();
    Build(0);  // aim right: launch along +x, spread along +y
    // Differs from the other types' sizes, so type 4, which expects 0.7, shows the template's own
    // scale.
    cannon.drop->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    StartSession();
    engine.Tick();
    WaterCreator& wc = *cannon.creator;
    wc.type = c.type;
    wc.pour.velocityFactor = 3;
    constexpr int kSteps = 40;
    // Called directly, with no frame in between: the drops keep their launch position and speed
    // for the checks. Forty steps cost 2, leaving 24, and type 3 makes 120 drops.
    for (int i = 0; i < kSteps; ++i) wc.PourWater();

    EXPECT_NEAR(wc.maxWaterDrops, 26.0f - kSteps * 0.05f, 1e-4f);
    ASSERT_EQ(Clones(), kSteps * c.perStep);
    const Vec3 muzzle = cannon.muzzle->transform().position();
    float widest = 0;
    std::set<int> offsets;
    for (const auto& drop : cannon.container->children()) {
        const Vec3 s = drop->transform().localScale();
        EXPECT_GE(s.x, c.scaleMin - 1e-6f);
        EXPECT_LE(s.x, c.scaleMax + 1e-6f);
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(drop->layer, 9);
        auto* rb = drop->Get<sluice::Body>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->gravityScale, 4.0f);
        const Vec2 v = rb->velocity();
        EXPECT_NEAR(v.x, 3.0f, 1e-4f);
        EXPECT_LE(std::fabs(v.y), c.spreadHalf + 1e-4f);
        widest = std::max(widest, std::fabs(v.y));
        const Vec3 p = drop->transform().position();
        EXPECT_NEAR(p.x, muzzle.x, 1e-4f);
        const float dy = p.y - muzzle.y;
        if (c.positionSteps) {
            // Rounds the offset to the nearest multiple of 0.3, so -0.3 gives -1, and then checks
            // that the offset really is that multiple.
            const int k = static_cast<int>(std::lround(dy / 0.3f));
            EXPECT_NEAR(dy, 0.3f * static_cast<float>(k), 1e-4f);
            offsets.insert(k);
        } else {
            EXPECT_NEAR(dy, 0, 1e-4f);
        }
    }
    if (c.spreadHalf > 0) {
        // Some drop must use more than 60 % of the allowed spread; with the fixed seed the result
        // does not vary between runs.
        EXPECT_GT(widest, 0.6f * c.spreadHalf) << "the spread is drawn, not fixed";
    }
    if (c.positionSteps) {
        // All three offsets must turn up among the forty drops, not just valid ones.
        EXPECT_EQ(offsets, (std::set<int>{-1, 0, 1}));
    }
    if (c.scaleMax > c.scaleMin) {
        std::set<float> scales;
        for (const auto& drop : cannon.container->children())
            scales.insert(drop->transform().localScale().x);
        // More than five different sizes among forty drops shows that the scale is drawn for each
        // drop.
        EXPECT_GT(scales.size(), 5u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, CannonPourType,
    ::testing::Values(PourCase{0, 1, 0.95f, 0.95f, 0, false},
                      PourCase{1, 1, 0.35f, 0.35f, 0, false}, PourCase{2, 1, 0.3f, 0.4f, 0, true},
                      PourCase{3, 3, 0.2f, 0.2f, 2, false}, PourCase{4, 1, 0.7f, 0.7f, 2, false},
                      PourCase{5, 2, 0.2f, 0.2f, 1, false}, PourCase{6, 0, 0, 0, 0, false},
                      PourCase{-1, 0, 0, 0, 0, false}),
    [](const auto& p) {
        // Test names may not contain a minus sign, so -1 gets a word instead.
        return p.param.type < 0 ? std::string("UnknownType")
                                : "Type" + std::to_string(p.param.type);
    });

TEST_F(CannonTest, WaterIntervalPacesPourSteps) {
    BuildAndArm();
    // Two steps of 0.02 s fall short of 0.05 s and three make 0.06 s, so 0.6 s should hold about
    // ten pours. One more or less is allowed for where the press falls between steps.
    cannon.creator->pour.waterInterval = 0.05f;  // every third physics step
    Press(kEmptySpot);
    RunFor(0.6);
    const float spent = 26.0f - cannon.creator->maxWaterDrops;
    const int steps = static_cast<int>(std::lround(spent / 0.05f));
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 11);
}

// Compares the preview with a real drop: type 0 has no random spread, so one poured drop must
// follow the drawn path.
TEST_F(CannonTest, DotsSampleThePathOfAPouredDrop) {
    Build(30);
    SceneObject* dotsParent = engine.CreateObject("dots", root);
    SceneObject* dot = engine.CreateObject("dot");
    dot->Add<sluice::SpriteView>();
    cannon.creator->aim.dotRef = dot;
    cannon.creator->aim.dotsParent = dotsParent;
    cannon.creator->pour.velocityFactor = 8;
    cannon.creator->type = 0;
    StartSession();
    engine.Tick();
    WaterCreator& wc = *cannon.creator;
    ASSERT_EQ(wc.aim.dotsList.size(), 7u);
    wc.DrawDots();
    // A frame for the replaced dots to leave the parent's list, so the count shows the new set
    // alone.
    engine.Tick();
    EXPECT_EQ(dotsParent->children().size(), 7u) << "redrawing replaces the dots";

    wc.PourWater();
    ASSERT_EQ(Clones(), 1);
    SceneObject* drop = cannon.container->children().front().get();
    // Dot i is where the drop is 0.06 (i + 1) s after launch, that is every three steps.
    for (int i = 0; i < 3; ++i) {
        // Steps the physics directly instead of ticking the engine, so the drop moves while the
        // dots stay as drawn.
        for (int s = 0; s < 3; ++s) physics.Step(0.02f);
        const Vec3 d = wc.aim.dotsList[static_cast<std::size_t>(i)]->transform().position();
        const Vec3 p = drop->transform().position();
        EXPECT_NEAR(d.x, p.x, 0.02f) << i;
        // The height tolerance widens with flight time, to 0.08, 0.14 and 0.20 for the three dots,
        // while sideways 0.02 is enough throughout.
        EXPECT_NEAR(d.y, p.y, 0.02f + 0.06f * static_cast<float>(i + 1)) << i;
    }
}

// The preview shows where the water will go: it follows a launch speed changed in play (a
// switch, a booster) on a cannon that cannot be turned, and it ends at the first wall.
TEST_F(CannonTest, DotsFollowASpeedChangeAndEndAtTheFirstWall) {
    Build(30);
    SceneObject* dot = engine.CreateObject("dot");
    dot->Add<sluice::SpriteView>();
    cannon.creator->aim.dotRef = dot;
    cannon.creator->aim.dotsParent = engine.CreateObject("dots", root);
    cannon.creator->pour.velocityFactor = 8;
    StartSession();
    RunFor(0.1);
    WaterCreator& wc = *cannon.creator;
    ASSERT_EQ(wc.aim.dotsList.size(), 7u);
    // The reach of the last dot at speed 8, kept for comparison before the speed is doubled.
    const float slowX = wc.aim.dotsList.back()->transform().position().x;

    wc.pour.velocityFactor = 16;
    // Nothing asks for a redraw here: the cannon has to notice the new speed by itself within
    // these frames.
    RunFor(0.05);
    ASSERT_EQ(wc.aim.dotsList.size(), 7u);
    const Vec3 muzzle = cannon.muzzle->transform().position();
    // Measured from the muzzle along x, where gravity does not act, so the distance grows in
    // proportion to the speed.
    EXPECT_NEAR(wc.aim.dotsList.back()->transform().position().x - muzzle.x, 2 * (slowX - muzzle.x),
                1e-3f)
        << "twice the speed, twice as far in the same time";
}

TEST_F(CannonTest, DotsEndAtTheFirstWallButPassTriggers) {
    Build(30);
    SceneObject* dot = engine.CreateObject("dot");
    dot->Add<sluice::SpriteView>();
    cannon.creator->aim.dotRef = dot;
    cannon.creator->aim.dotsParent = engine.CreateObject("dots", root);
    cannon.creator->pour.velocityFactor = 16;
    // A thin wall between the third and the fourth dot (0.18 s and 0.24 s out), and a
    // trigger area right at the muzzle.
    const Vec3 muzzle = cannon.muzzle->transform().position();
    // At speed 16 and 30 degrees the sideways speed is about 13.86, so dots three and four lie
    // 2.49 and 3.33 out. The wall at 2.91, only 0.12 thick, stands clear of both.
    const float wallX = muzzle.x + 16 * std::cos(30 * sluice::kDegToRad) * 0.21f;
    SceneObject* wall = engine.CreateObject("wall", root);
    wall->transform().SetPosition({wallX, 0, 0});
    wall->Add<sluice::BoxShape>()->size = {0.12f, 40};
    SceneObject* glass = engine.CreateObject("glass area", root);
    // The area reaches from 0.1 to 0.5 units beyond the muzzle, before the first dot at about
    // 0.83, so a preview stopped by triggers would have no dots at all.
    glass->transform().SetPosition({muzzle.x + 0.3f, muzzle.y, 0});
    auto* area = glass->Add<sluice::BoxShape>();
    area->size = {0.4f, 0.4f};
    area->isTrigger = true;
    StartSession();
    RunFor(0.1);
    const WaterCreator& wc = *cannon.creator;
    EXPECT_EQ(wc.aim.dotsList.size(), 3u);
    for (const auto& d : wc.aim.dotsList) EXPECT_LT(d->transform().position().x, wallX);
}

// The barrel follows the change in the finger's angle, not the angle itself: the finger starts at
// 90 degrees with the barrel at 0, so at 180 the barrel must point straight up.
TEST_F(CannonTest, DraggingTheHandleTurnsTheBarrelAFullTurnWithTheDots) {
    Build(0);
    SceneObject* handle = engine.CreateObject("canon_Collider", cannon.object);
    handle->Add<sluice::CircleShape>()->radius = 3;  // default layer: turning does not pour
    SceneObject* hint = engine.CreateObject("rotHint", root);
    SceneObject* dot = engine.CreateObject("dot");
    dot->Add<sluice::SpriteView>();
    cannon.creator->cannonInteractable = true;
    cannon.creator->cannonRotationObject = hint;
    cannon.creator->aim.dotRef = dot;
    cannon.creator->aim.dotsParent = engine.CreateObject("dots", root);
    StartSession();
    RunFor(1.1);
    // The hint belongs to the turning: off before the press, on while dragging, off again after
    // the release.
    EXPECT_FALSE(hint->activeOwn());

    constexpr float kRadius = 2;
    // Points on a circle of radius 2 around the barrel's pivot, inside the handle's radius of 3,
    // so the finger stays on the handle for the whole turn.
    auto fingerAt = [&](float deg) {
        return Vec2{kRadius * std::cos(deg * sluice::kDegToRad),
                    kRadius * std::sin(deg * sluice::kDegToRad)};
    };
    Press(fingerAt(90));  // the finger starts a quarter turn ahead of the aim
    RunFor(0.05);
    for (int step = 1; step <= 36; ++step) {
        const float finger = 90.0f + 10.0f * static_cast<float>(step);
        Move(fingerAt(finger));
        RunFor(0.05);
        // Checked at each quarter turn. Comparing the direction's cosine and sine avoids the jump
        // from 360 back to 0 degrees.
        if (step % 9 == 0) {
            const Vec3 aim = cannon.body->transform().right();
            const float want = (finger - 90) * sluice::kDegToRad;
            EXPECT_NEAR(aim.x, std::cos(want), 1e-3f) << step;
            EXPECT_NEAR(aim.y, std::sin(want), 1e-3f) << step;
            EXPECT_TRUE(hint->activeOwn());
        }
        if (step == 9) {
            // Aiming straight up: the first dot sits above the muzzle.
            const Vec3 m = cannon.muzzle->transform().position();
            const Vec3 d = cannon.creator->aim.dotsList.front()->transform().position();
            EXPECT_NEAR(d.x, m.x, 1e-3f);
            EXPECT_GT(d.y, m.y + 0.1f);
        }
    }
    // The long hold on the handle must not have cost any water.
    EXPECT_EQ(cannon.creator->maxWaterDrops, 26.0f);
    Release(fingerAt(90));
    RunFor(0.1);
    EXPECT_FALSE(hint->activeOwn());
}

// A drag that starts on the handle keeps the barrel however far and fast the finger goes:
// it used to turn only while the finger stayed on the handle, tested again every step, so a
// quick drag let go at once. A press elsewhere afterwards turns nothing.
TEST_F(CannonTest, ADragFromTheHandleOwnsThePointerUntilRelease) {
    Build(0);
    SceneObject* handle = engine.CreateObject("canon_Collider", cannon.object);
    // Attached to the cannon rather than the barrel, so the handle stays at (1, 0) while the
    // barrel turns. With a radius of 0.4 it is small enough to leave in a single move.
    handle->transform().SetLocalPosition({1, 0, 0});
    handle->Add<sluice::CircleShape>()->radius = 0.4f;
    cannon.creator->cannonInteractable = true;
    StartSession();
    RunFor(1.1);
    // The barrel's direction as an angle between -180 and 180 degrees.
    auto aimDegrees = [&] {
        const Vec3 aim = cannon.body->transform().right();
        return std::atan2(aim.y, aim.x) * sluice::kRadToDeg;
    };
    ASSERT_NEAR(aimDegrees(), 0, 1e-3f);
    // Pressed at angle 0, where the barrel already points, so from here on the barrel's angle
    // should equal the finger's.
    Press({1, 0});
    RunFor(0.05);
    // Whole quarter turns in one physics step each: the finger is far off the handle at once.
    for (const auto& [to, deg] : {std::pair{Vec2{0, 2.5f}, 90.0f},
                                  {Vec2{-2.5f, 0}, 180.0f},
                                  {Vec2{0, -4}, -90.0f},
                                  {Vec2{3, 3}, 45.0f}}) {
        Move(to);
        // Two frames, 0.033 s in all, which are sure to contain a physics step of 0.02 s.
        RunFor(0.03);
        // The remainder brings the difference to within half a turn, so 180 and -180 count as the
        // same direction.
        EXPECT_NEAR(std::remainder(aimDegrees() - deg, 360.0f), 0, 0.01f) << deg;
    }
    EXPECT_EQ(cannon.creator->maxWaterDrops, 26.0f) << "turning does not pour";
    Release({3, 3});
    RunFor(0.1);
    // More than three units from the handle, so this press must not take hold of the barrel. The
    // move that follows covers a quarter turn, which would show at once if it did.
    Press({0, -3});
    RunFor(0.05);
    Move({-3, 0});
    RunFor(0.2);
    EXPECT_NEAR(aimDegrees(), 45, 0.01f) << "a press off the handle does not turn";
    EXPECT_LT(cannon.creator->maxWaterDrops, 26.0f) << "it pours";
}

}  // namespace
}  // namespace level_play_test
