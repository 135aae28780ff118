// The target: counting, thinning, stars, success in one- and two-target levels, the boss and
// bonus variants, and the timeline from success to the result page.
#include "../LevelPlayFixture.h"
#include "level_play/target/ParticleDestroyer.h"

using namespace game;

namespace level_play_test {
namespace {

using game::ParticleDestroyer;

using game::GameManager;

// Each test builds its level, sets flags on the trigger while the session has not yet started,
// then calls Arm and feeds drops by hand. The helpers for entering drops and advancing time come
// from the LevelPlayTest base, and `ui` records what the screens were asked to show.
class TargetTest : public LevelPlayTest {
  protected:
    void SetUpLevel() {
        root = AddLevelRoot();
        target = AddTarget(root);
    }
    // The session becomes active only after its start delay, so 1.1 s are run and the active flag
    // is checked. Drops entered earlier would not be testing normal play.
    void Arm() {
        StartSession();
        RunFor(1.1);
        ASSERT_TRUE(GameManager::play.gameActive);
    }
    // The share of star i filled, as asked of the screens.
    float StarFill(int i) const { return ui->starFill[i]; }
    bool StarPunched(int i) const { return ui->starPunches[i] > 0; }

    SceneObject* root = nullptr;
    Target target;
};

TEST_F(TargetTest, SetUpClearsTheStarsAndTheText) {
    SetUpLevel();
    // The stars and the label are dirtied first, so the zeros below prove a reset and not merely
    // default values.
    for (float& fill : ui->starFill) fill = 0.5f;
    target.percent->text = "old";
    Arm();
    EXPECT_EQ(StarFill(0), 0);
    EXPECT_EQ(StarFill(1), 0);
    EXPECT_EQ(StarFill(2), 0);
    EXPECT_EQ(target.percent->text, "0");
    // The three star marks are cumulative thirds of a full target of 20 units. One entry adds 0.05
    // units, so 20 units take 400 entries.
    EXPECT_FLOAT_EQ(target.trigger->starsDivs[0], 20.0f / 3);
    EXPECT_FLOAT_EQ(target.trigger->starsDivs[1], 40.0f / 3);
    EXPECT_FLOAT_EQ(target.trigger->starsDivs[2], 20.0f);
}

TEST_F(TargetTest, OfEverySevenEntriesFiveVanishAShortWhileLater) {
    SetUpLevel();
    Arm();
    std::vector<sluice::Ref<SceneObject>> drops;
    for (int i = 0; i < 14; ++i) {
        // Both water layers, 9 and 11, are used in turn. A counted drop ends on layer 11 whichever
        // it came with.
        SceneObject* d = LooseDrop(i % 2 == 0 ? 9 : 11);
        // A Ref turns false once its object is destroyed, so this list later tells which drops
        // survived.
        drops.emplace_back(d);
        Enter(*target.trigger, d);
        EXPECT_EQ(d->layer, 11);
    }
    RunFor(0.1);
    for (auto& d : drops) EXPECT_TRUE(d) << "not before 0.15 s";
    RunFor(0.1);
    std::vector<int> kept;
    for (int i = 0; i < 14; ++i)
        if (drops[static_cast<std::size_t>(i)]) kept.push_back(i + 1);
    // The first two of each seven stay: 1 and 2, then 8 and 9. Entries 3 to 7 and 10 to 14 are
    // gone.
    EXPECT_EQ(kept, (std::vector<int>{1, 2, 8, 9}));
    // Thinning removes objects, not count: all 14 entries add up to 0.7 units.
    EXPECT_FLOAT_EQ(target.trigger->waterDropsFilled, 14 * 0.05f);
}

TEST_F(TargetTest, OnlyWaterLayersCount) {
    SetUpLevel();
    Arm();
    // Layer 10 lies between the two water layers, so a range check from 9 to 11 would fail here.
    for (int layer : {0, 5, 10}) {
        SceneObject* d = LooseDrop(layer);
        Enter(*target.trigger, d);
        EXPECT_EQ(d->layer, layer);
    }
    EXPECT_EQ(target.trigger->waterDropsFilled, 0);
    EXPECT_EQ(target.trigger->totalDrops, 0);
    EXPECT_FALSE(target.splash->isPlaying());
    EnterDrops(*target.trigger, 1);
    EXPECT_TRUE(target.splash->isPlaying());
}

TEST_F(TargetTest, The391stEntryFillsTheTargetAndSucceeds) {
    SetUpLevel();
    Arm();
    // 390 entries make 19.5 of 20 units, which is 97.5 percent and still reads 95. The next entry
    // makes 19.55 units and the reading jumps straight to 100, so success comes before the 400
    // entries of a truly full target.
    EnterDrops(*target.trigger, 390);
    EXPECT_EQ(target.trigger->waterPercent, 95);
    EXPECT_EQ(target.percent->text, "95");
    EXPECT_FALSE(target.trigger->isSuccess);
    EXPECT_TRUE(GameManager::play.gameActive);
    EXPECT_FALSE(target.rays->activeOwn());

    EnterDrops(*target.trigger, 1);
    EXPECT_EQ(target.trigger->waterPercent, 100);
    EXPECT_EQ(target.percent->text, "100");
    EXPECT_TRUE(target.trigger->isSuccess);
    EXPECT_FALSE(GameManager::play.gameActive);
    EXPECT_TRUE(target.rays->activeOwn());
    // Success reports all three stars, although 19.55 units are still short of the last star mark
    // at 20.
    EXPECT_EQ(ui->starsCollected, 3);
}

TEST_F(TargetTest, GlassIsDrawnAsFullAsItCounts) {
    SetUpLevel();
    Arm();
    const auto* fill = target.object->Get<sluice::LiquidFill>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->size, (Vec2{2, 2}));
    EXPECT_EQ(fill->kind, 11);
    EXPECT_EQ(fill->level, 0);
    // Two of every seven entries stay, but the glass looks half full at half its count.
    EnterDrops(*target.trigger, 200);
    // The level follows the counted units, not the drops left in the glass: 200 entries are 10 of
    // 20 units.
    EXPECT_NEAR(fill->level, 0.5f, 1e-4f);
    EnterDrops(*target.trigger, 220);
    // 420 entries would be 21 units, so the level must be capped at 1.
    EXPECT_FLOAT_EQ(fill->level, 1.0f);
}

TEST_F(TargetTest, BossAndBonusTargetsHaveNoGlassToFill) {
    root = AddLevelRoot();
    target = AddTarget(root);
    // Both flags are set before Arm, because the check is that starting the session gives such
    // targets no glass.
    target.trigger->isboss = true;
    Target bonus = AddTarget(root, {3, -6});
    bonus.trigger->isBonus = true;
    Arm();
    EXPECT_EQ(target.object->Get<sluice::LiquidFill>(), nullptr);
    EXPECT_EQ(bonus.object->Get<sluice::LiquidFill>(), nullptr);
}

TEST_F(TargetTest, AFailedTargetNeverSucceeds) {
    SetUpLevel();
    Arm();
    target.trigger->isFailed = true;
    // The count still runs to 100 percent on a failed target. Only the success and the end of play
    // are held back.
    EnterDrops(*target.trigger, 400);
    EXPECT_EQ(target.trigger->waterPercent, 100);
    EXPECT_FALSE(target.trigger->isSuccess);
    EXPECT_TRUE(GameManager::play.gameActive);
}

TEST_F(TargetTest, OverfullTargetDestroysEveryFurtherEntryAtOnce) {
    SetUpLevel();
    Arm();
    EnterDrops(*target.trigger, 400);
    // This is entry 401, the second of its group of seven (57 × 7 = 399), which thinning alone
    // would have kept. Its removal within one tick therefore comes from the target being full.
    sluice::Ref<SceneObject> extra = LooseDrop(9);
    Enter(*target.trigger, extra.Get());
    engine.Tick();
    EXPECT_FALSE(extra);
    EXPECT_EQ(target.percent->text, "100");
}

TEST_F(TargetTest, StarsCompleteAt134And267Entries) {
    SetUpLevel();
    Arm();
    // The first mark is 6.667 units: 133 entries give 6.65 and fall short, 134 give 6.7 and pass
    // it. The second is 13.333: 266 entries give 13.3 and 267 give 13.35.
    EnterDrops(*target.trigger, 133);
    EXPECT_EQ(target.trigger->currentStar, 0);
    EXPECT_NEAR(StarFill(0), 6.65f / (20.0f / 3), 1e-4f);
    EXPECT_FALSE(StarPunched(0));

    EnterDrops(*target.trigger, 1);
    EXPECT_EQ(target.trigger->currentStar, 1);
    EXPECT_TRUE(StarPunched(0));
    // A star's fill is measured from zero, not from the previous mark, so the second star starts
    // about half full: 6.7 / 13.333 is 0.5025.
    EXPECT_NEAR(StarFill(1), 6.7f / (40.0f / 3), 1e-4f);
    const float firstStarKept = StarFill(0);

    EnterDrops(*target.trigger, 132);
    EXPECT_EQ(target.trigger->currentStar, 1);
    EnterDrops(*target.trigger, 1);
    EXPECT_EQ(target.trigger->currentStar, 2);
    EXPECT_TRUE(StarPunched(1));
    EXPECT_EQ(StarFill(0), firstStarKept) << "an earlier star keeps its last fraction";

    RunFor(1);
    // Entries go on counting after the success at 391. These bring the total to 400, where the
    // last star is not yet marked as filled; entry 401 does that.
    EnterDrops(*target.trigger, 133);
    EXPECT_FALSE(target.trigger->lastStarFilled);
    EnterDrops(*target.trigger, 1);
    EXPECT_TRUE(target.trigger->lastStarFilled);
    EXPECT_TRUE(StarPunched(2));
    EXPECT_FLOAT_EQ(StarFill(2), 1);
}

TEST_F(TargetTest, CountTextPunchIsNotRestartedWhilePlaying) {
    SetUpLevel();
    Arm();
    const Vec3 rest = target.percent->transform().localScale();
    EnterDrops(*target.trigger, 1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    // The tween count staying at one shows that further entries leave the running punch alone.
    // Once it ends, the label must be back at exactly its resting scale, and only then may a new
    // entry start another.
    EnterDrops(*target.trigger, 5);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    RunFor(0.3);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
    EXPECT_EQ(target.percent->transform().localScale(), rest);
    EnterDrops(*target.trigger, 1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
}

TEST_F(TargetTest, SplashStopsTwoSecondsAfterPouringEnds) {
    SetUpLevel();
    Arm();
    EnterDrops(*target.trigger, 1);
    ASSERT_TRUE(target.splash->isPlaying());
    // A looping splash never ends by itself, so the stop seen below must come from the trigger.
    // Zeroing `timePassed` starts the two seconds here, and the checks at 1.9 s and 2.1 s bracket
    // them.
    target.splash->looping = true;
    target.trigger->timePassed = 0;
    RunFor(1.9);
    EXPECT_TRUE(target.splash->isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(target.splash->isPlaying());
}

TEST_F(TargetTest, TwoTargetLevelWaitsForTheSecondToFill) {
    root = AddLevelRoot();
    Target a = AddTarget(root, {-3, -6}, {2, 2}, "left");
    Target b = AddTarget(root, {3, -6}, {2, 2}, "right");
    a.trigger->isMultipleDestinations = b.trigger->isMultipleDestinations = true;
    // The link is needed in both directions, since either target may be the first to fill and must
    // then look at the other.
    a.trigger->_otherWaterTrigger = b.trigger;
    b.trigger->_otherWaterTrigger = a.trigger;
    Arm();

    EnterDrops(*a.trigger, 400);
    EXPECT_TRUE(a.trigger->isSuccess);
    EXPECT_TRUE(a.rays->activeOwn());
    EXPECT_TRUE(GameManager::play.gameActive);
    // Three seconds is longer than the 2.5 s a finished level needs to complete, so a count of
    // zero shows that the first target really waits.
    RunFor(3);
    EXPECT_EQ(GameManager::play.completesCount, 0);
    EXPECT_EQ(ui->starsCollected, 0);

    EnterDrops(*b.trigger, 391);
    EXPECT_TRUE(b.rays->activeOwn());
    EXPECT_FALSE(GameManager::play.gameActive);
    EXPECT_EQ(ui->starsCollected, 3);
    RunFor(2.6);
    EXPECT_EQ(GameManager::play.completesCount, 1);
}

TEST_F(TargetTest, SuccessRunsTheStarSequenceThenTheResultTimeline) {
    SetUpLevel();
    Arm();
    // Stopping one entry short lets t0 be taken right at the success. From there the tap
    // validation is due at 0.5 s, the fade at 2.5 s and the result page at 4 s.
    EnterDrops(*target.trigger, 390);
    const double t0 = Now();
    EnterDrops(*target.trigger, 1);
    RunFor(5);
    ASSERT_EQ(help->tapValidations.size(), 1u);
    EXPECT_NEAR(help->tapValidations[0] - t0, 0.5, 1.0 / 30);
    const UiCall* fade = ui->First("FadeOutGame");
    const UiCall* page = ui->First("ShowPageFun");
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(fade->at - t0, 2.5, 1.0 / 30);
    EXPECT_NEAR(page->at - t0, 4.0, 1.0 / 20);
    EXPECT_EQ(page->arg, 2);
    EXPECT_EQ(GameManager::play.completesCount, 1);
    EXPECT_FALSE(root->activeOwn());
    EXPECT_EQ(ui->Count("ShowPage"), 0) << "no fail page";
}

TEST_F(TargetTest, AFailMarkDuringTheStarSequenceStillCompletes) {
    // The cannon marks the target failed only when no success was reported; a success
    // already counted wins.
    SetUpLevel();
    Arm();
    EnterDrops(*target.trigger, 391);
    target.trigger->isFailed = true;
    RunFor(3);
    EXPECT_EQ(GameManager::play.completesCount, 1);
    EXPECT_EQ(ui->Count("ShowPage"), 0);
}

TEST_F(TargetTest, BossBarPulsesFromElevenAndTheBossGoesAtTwenty) {
    root = AddLevelRoot();
    target = AddTarget(root);
    WaterTrigger& t = *target.trigger;
    t.isboss = true;
    // This boss has no count label, so the trigger must take entries with a null text.
    t._countTxt = nullptr;
    SceneObject* bar = engine.CreateObject("bar", root);
    SceneObject* bossObject = engine.CreateObject("boss", root);
    auto* anim = bossObject->Add<sluice::AnimationController>();
    SceneObject* fxObject = engine.CreateObject("bossFx", root);
    auto* fx = fxObject->Add<sluice::ParticleEffect>();
    fx->looping = true;
    t.bossHBar = bar;
    t.boss = bossObject;
    t.bossDestroyEffect = fxObject;
    Arm();

    // Entries go in singly so that the checks run at the first entry showing the wanted percent.
    // The cap of 500, above the 400 that fill a target, ends the loop if the percent stops rising.
    auto enterUntilPercent = [&](int percent) {
        for (int i = 0; i < 500 && t.waterPercent < percent; ++i) EnterDrops(t, 1);
    };
    enterUntilPercent(50);
    // The bar shows what is left: 1 - 50 / 100 is 0.5, 55 percent leaves 0.45 and 100 percent
    // leaves 0.
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.5f);
    EXPECT_FALSE(t.bossDamaged);
    EXPECT_FALSE(engine.tweens().IsTweening(&bossObject->transform()));
    EXPECT_GT(anim->TriggerCount("hurt"), 0);

    // The reading moves in steps of five percent, and 55 is step eleven of twenty, the first at
    // which the boss counts as damaged and starts to pulse.
    enterUntilPercent(55);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.45f);
    EXPECT_TRUE(t.bossDamaged);
    EXPECT_TRUE(engine.tweens().IsTweening(&bossObject->transform()));
    // One pulse takes a second: half a second up to 1.2 and half a second back to 1.
    RunFor(0.5);
    EXPECT_NEAR(bossObject->transform().localScale().x, 1.2f, 0.02f);
    RunFor(0.5);
    EXPECT_NEAR(bossObject->transform().localScale().x, 1.0f, 0.02f) << "yo-yo back";
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u) << "one pulse, started once";

    enterUntilPercent(95);
    EXPECT_TRUE(bossObject->activeOwn());
    EXPECT_FALSE(fx->isPlaying());
    enterUntilPercent(100);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0);
    EXPECT_FALSE(bossObject->activeOwn());
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(t.isSuccess);
}

TEST_F(TargetTest, BonusTargetCountsThreeForEveryEnteringCollider) {
    SetUpLevel();
    target.trigger->isBonus = true;
    Arm();
    // Coins ignore the layer, so four colliders give 4 × 3 = 12. The water count does not: only
    // layers 9 and 11 add to it, 2 × 0.05 = 0.1.
    for (int layer : {0, 9, 11, 4}) Enter(*target.trigger, LooseDrop(layer));
    EXPECT_EQ(target.trigger->bonusCoins, 12);
    EXPECT_FLOAT_EQ(target.trigger->waterDropsFilled, 0.1f);
}

TEST_F(TargetTest, PouringIntoTheTargetCompletesTheLevel) {
    root = AddLevelRoot();
    // The cannon points straight down at a wide target five units below. The drain lies under
    // both, across the path of water that misses.
    Cannon cannon = AddCannon(root, {0, 2, 0}, -90);
    target = AddTarget(root, {0, -3}, {8, 4});
    SceneObject* drain = engine.CreateObject("drain", root);
    drain->transform().SetPosition({0, -8, 0});
    drain->Add<sluice::BoxShape>()->size = {40, 1};
    drain->Add<ParticleDestroyer>();
    Arm();
    Press({4, 6});
    ASSERT_TRUE(RunUntil([&] { return target.trigger->isSuccess; }, 8));
    EXPECT_EQ(ui->starsCollected, 3);
    // `maxWaterDrops` is what remains of the budget, so a value above zero means the target filled
    // before the water ran out.
    EXPECT_GT(cannon.creator->maxWaterDrops, 0) << "a full target takes less than the budget";
    Release({4, 6});
    // Five seconds cover the whole result timeline, whose page comes 4 s after success.
    RunFor(5);
    EXPECT_EQ(GameManager::play.completesCount, 1);
    EXPECT_EQ(ui->Count("ShowPage"), 0);
    EXPECT_EQ(ui->Args("ShowPageFun"), std::vector<int>{2});
}

}  // namespace
}  // namespace level_play_test
