// The level session: which level is shown, arming, completion counting and the hand-over to
// the result page, and the fail path.
#include <string>
#include <vector>

#include "../LevelPlayFixture.h"
#include "level_play/timer/Timer.h"
#include "platform/device/Vibrator.h"
#include "platform/settings/StoredSettings.h"
#include "progression/PrefsCodec.h"
#include "progression/SaveKeys.h"
#include "progression/UpgradeHandler.h"

using namespace game;

namespace level_play_test {
namespace {

using game::GameManager;

// Fixture for the session tests. Roots and stored values are put in place before StartSession,
// which takes a testing level and an optional callback that fills the GameManager's fields; game
// time then moves through RunFor, and results are read from the recording ui, the static play
// state and the stored settings. A test reaches another level in the same session by storing its
// number and calling InitLevel.
class Session : public LevelPlayTest {
  protected:
    void MakeLevels(int n) {
        for (int i = 0; i < n; ++i) AddLevelRoot();
    }
    // A test that expects 1 fails both when the old root stays on after a switch and when no root
    // was shown.
    int ActiveRootCount() const {
        return static_cast<int>(std::count_if(roots.begin(), roots.end(),
                                              [](SceneObject* r) { return r->activeOwn(); }));
    }
    // Level numbers start at 1, so storing 3 asks for roots[2].
    void StoreLevel(int level) {
        sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, level);
    }
};

// --- which level plays ---

struct LevelChoice {
    const char* name;
    int stored;  // 0: nothing stored
    // 0 leaves the choice to the stored level; in the cases below a 2 here beats a stored 3.
    int testingLevel;
    int expected;
    // True where the stored number lies outside the four roots and is clamped: 9 gives 4, -1 gives
    // 1.
    bool warns;
};

class SessionLevelChoice : public Session, public ::testing::WithParamInterface<LevelChoice> {};

TEST_P(SessionLevelChoice, ActivatesExactlyTheChosenRoot) {
    const LevelChoice c = GetParam();
    MakeLevels(4);
    // Skips the write instead of storing 0, so the fresh-install case runs without this test
    // having written the key.
    if (c.stored != 0) StoreLevel(c.stored);
    // The capture must exist before StartSession, because the level is chosen and clamped in
    // there.
    LogCapture warnings(sluice::LogLevel::Warning);
    StartSession(c.testingLevel);
    EXPECT_EQ(ui->currentLevel, c.expected);
    // Roots count from 0 and levels from 1: for an expected level 3, index 2 must be on and 0, 1
    // and 3 off.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(roots[static_cast<std::size_t>(i)]->activeOwn(), i == c.expected - 1) << i;
    EXPECT_EQ(ui->levelLabel, "LEVEL " + std::to_string(c.expected));
    // Checked in both directions: a clamp has to warn, and a level in range must log nothing at
    // warning level.
    EXPECT_EQ(!warnings.lines.empty(), c.warns);
}

INSTANTIATE_TEST_SUITE_P(Levels, SessionLevelChoice,
                         ::testing::Values(LevelChoice{"FreshInstall", 0, 0, 1, false},
                                           LevelChoice{"StoredProgress", 3, 0, 3, false},
                                           LevelChoice{"TestingLevelWins", 3, 2, 2, false},
                                           LevelChoice{"AboveRangeClamped", 9, 0, 4, true},
                                           LevelChoice{"BelowRangeClamped", -1, 0, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Level 2 is given a colour, the timer flag, an environment and a target before the session
// starts, so that set-up has something to carry over from the root. Going back to level 1 then
// shows that what the timed level switched on is also switched off.
TEST_F(Session, SetUpDressesTheSceneForTheLevel) {
    MakeLevels(2);
    auto* info = roots[1]->Get<LevelInfo>();
    info->levelBgColor = {0.25f, 0.5f, 0.75f, 1};
    info->timerLevel = true;
    info->_environmentType = EnvironmentType::none;
    Target t = AddTarget(roots[1]);
    std::vector<SceneObject*> effects;
    for (int i = 0; i < 4; ++i) effects.push_back(engine.CreateObject("env" + std::to_string(i)));
    StoreLevel(2);
    StartSession(0, [&](GameManager& gm) {
        for (auto* e : effects) gm.EnviEffects.emplace_back(e);
    });

    EXPECT_EQ(camera->backgroundColor, (sluice::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(session->getCLevel(), info);
    EXPECT_TRUE(ui->levelTimerShown);
    // For EnvironmentType::none the effect at index 3 is the one left on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(effects[static_cast<std::size_t>(i)]->activeOwn(), i == 3) << i;
    // The test never assigns destinationPoint; set-up has to find the target under the shown root.
    EXPECT_EQ(session->destinationPoint.Get(), t.object);
    EXPECT_EQ(ui->Count("ShowStoredKeys"), 1);
    EXPECT_EQ(ui->Count("FadeInGame"), 1);
    EXPECT_EQ(ui->Args("ShowFishBtn"), std::vector<int>{1});

    // A plain level hides the timer text again.
    StoreLevel(1);
    // InitLevel reads the stored level again, so the same session moves to level 1 without being
    // created anew.
    session->InitLevel();
    EXPECT_FALSE(ui->levelTimerShown);
}

TEST_F(Session, CreationIgnoresWaterLayerPairsByWaterType) {
    for (WaterType type : {WaterType::type1, WaterType::type2}) {
        // The ignored pairs live in static physics state. Without this reset the type2 pass would
        // still find the 9-10 pair ignored by the type1 pass.
        sluice::Physics::IgnoreLayerContacts(9, 9, false);
        sluice::Physics::IgnoreLayerContacts(9, 11, false);
        sluice::Physics::IgnoreLayerContacts(9, 10, false);
        // Forgets the root of the previous pass, so the list again holds one root for this
        // session.
        roots.clear();
        MakeLevels(1);
        StartSession(0, [&](GameManager& gm) { gm._waterType = type; });
        // 9-9 and 9-11 are ignored for both types, 9-10 for type1 alone. The pair 9-0 is the
        // control: layer 9 must not lose its contacts altogether.
        EXPECT_TRUE(sluice::Physics::GetIgnoreLayerCollision(9, 9));
        EXPECT_TRUE(sluice::Physics::GetIgnoreLayerCollision(9, 11));
        EXPECT_EQ(sluice::Physics::GetIgnoreLayerCollision(9, 10), type == WaterType::type1);
        EXPECT_FALSE(sluice::Physics::GetIgnoreLayerCollision(9, 0));
    }
}

// Arming is caught from both sides: at 0.95 s play is still off, and 0.1 s later, at 1.05 s, it is
// on.
TEST_F(Session, ArmsPlayOneSecondAfterSetUp) {
    MakeLevels(1);
    Target t = AddTarget(roots[0]);
    ui->starsCollected = 2;
    StartSession();
    EXPECT_EQ(ui->starsCollected, 0);
    // Stands for water that reached the target early: it stays at 4 during the wait and must be
    // back at 0 once play is armed.
    t.trigger->waterDropsFilled = 4;
    RunFor(0.95);
    EXPECT_FALSE(GameManager::play.gameActive);
    EXPECT_TRUE(help->showHelps.empty());
    EXPECT_FLOAT_EQ(t.trigger->waterDropsFilled, 4);
    RunFor(0.1);
    EXPECT_TRUE(GameManager::play.gameActive);
    ASSERT_EQ(help->showHelps.size(), 1u);
    // showHelps holds times, so this ties the help to the moment of arming, give or take one frame
    // of 1/60 s.
    EXPECT_NEAR(help->showHelps[0], 1.0, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(t.trigger->waterDropsFilled, 0);
}

// The second InitLevel, at 0.5 s, does not cancel the arming already under way. The first help
// still comes at about 1.0 s and the second at about 1.5 s, hence one entry at 1.05 s and two at
// 1.55 s.
TEST_F(Session, InitLevelTwiceLeavesOneRootAndArmsAgain) {
    MakeLevels(3);
    StartSession();
    RunFor(0.5);
    StoreLevel(3);
    session->InitLevel();
    EXPECT_EQ(ActiveRootCount(), 1);
    EXPECT_TRUE(roots[2]->activeOwn());
    EXPECT_EQ(ui->Count("FadeInGame"), 2);
    RunFor(0.55);
    EXPECT_EQ(help->showHelps.size(), 1u);
    RunFor(0.5);
    ASSERT_EQ(help->showHelps.size(), 2u);
    // Both times may be off by a frame, so the gap is allowed two frames, 1/30 s.
    EXPECT_NEAR(help->showHelps[1] - help->showHelps[0], 0.5, 1.0 / 30);
}

// Of the four presses, the last alone is both high on the screen and made while play is active.
// Until then ShowFishBtn keeps the single 1 from set-up.
TEST_F(Session, PressHighOnTheScreenHidesTheFishButtonOnlyWhileActive) {
    MakeLevels(1);
    StartSession();
    const float h = 19.2f;         // world height of the view
    // The view runs from -9.6 to 9.6, so 10 % up is -9.6 + 1.92 = -7.68. The high presses at y = 5
    // lie at 14.6 / 19.2, about 76 % up.
    Press({0, -9.6f + 0.1f * h});  // low: 10 % of the screen height
    RunFor(0.1);
    Release({0, -9.6f + 0.1f * h});
    Press({0, 5});  // high, but play is not armed yet
    RunFor(0.1);
    Release({0, 5});
    // With the two waits above this makes about 1.2 s, past the one second that arming takes.
    RunFor(1);
    ASSERT_TRUE(GameManager::play.gameActive);
    Press({0, -9.6f + 0.1f * h});
    RunFor(0.1);
    Release({0, -9.6f + 0.1f * h});
    RunFor(0.1);
    EXPECT_EQ(ui->Args("ShowFishBtn"), std::vector<int>{1});
    Press({0, 5});
    RunFor(0.1);
    EXPECT_EQ(ui->Args("ShowFishBtn"), (std::vector<int>{1, 0}));
}

// --- completion ---

TEST_F(Session, KeyLCompletesTheLevel) {
    GameManager::play.developerKeys = true;
    MakeLevels(1);
    StartSession();
    RunFor(1.1);
    PressKey(sluice::Key::L);
    // A few frames are enough: with no ad framework and no key due, completion pauses, counts and
    // fades out without a delay.
    RunFor(0.05);
    EXPECT_TRUE(GameManager::play.isPause);
    EXPECT_EQ(GameManager::play.completesCount, 1);
    EXPECT_EQ(ui->Count("FadeOutGame"), 1);
}

TEST_F(Session, AnAttemptCompletesOnceWhoeverAsks) {
    MakeLevels(2);
    StartSession();
    RunFor(1.1);
    // The target, the pipe and the timer may each ask; a second one is ignored, and a
    // completed attempt no longer fails.
    session->StartRoutine(session->LevelComplete(), "LevelComplete");
    // Lets the first completion get under way, so the next requests meet an attempt that is
    // decided but whose result page, due after about 1.5 s, is not up yet.
    RunFor(0.5);
    session->StartRoutine(session->LevelComplete(), "LevelComplete");
    session->LevelFail();
    RunFor(3);
    EXPECT_EQ(GameManager::play.completesCount, 1);
    EXPECT_EQ(GameManager::play.completesForChest2, 1);
    EXPECT_EQ(ui->Count("FadeOutGame"), 1);
    EXPECT_EQ(ui->Count("ShowPageFun"), 1);
    // LevelFail opens its page through ShowPage, so a count of zero means the late fail was
    // dropped.
    EXPECT_EQ(ui->Count("ShowPage"), 0);
    // The next attempt (set up without a reload, as after the fish page) completes again.
    StoreLevel(2);
    session->InitLevel();
    session->StartRoutine(session->LevelComplete(), "LevelComplete");
    RunFor(3);
    EXPECT_EQ(GameManager::play.completesCount, 2);
}

// Stars are set by hand in place of a win. The scene is not reloaded between the two levels, so
// InitLevel itself has to bring them back to 0.
TEST_F(Session, ANewAttemptStartsWithoutTheStarsOfTheLastOne) {
    MakeLevels(2);
    StartSession();
    ui->starsCollected = 3;  // the level before was won
    StoreLevel(2);
    session->InitLevel();
    EXPECT_EQ(ui->starsCollected, 0) << "the out-of-water check would take the new level as won";
}

// One row of the key cadence. keySlots keeps repeated calls, so a slot that is filled twice
// appears twice.
struct KeyCase {
    int storedBefore;
    int completions;
    int keysAfter;
    std::vector<int> keySlots;  // CollectAKey indices, in order
};

class SessionKeys : public Session, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SessionKeys, EveryThirdCompletionOfTheRunStoresAKeyUpToThree) {
    const KeyCase c = GetParam();
    MakeLevels(1);
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, c.storedBefore);
    StartSession();
    for (int i = 0; i < c.completions; ++i) {
        session->InitLevel();  // each completion is a new attempt
        session->StartRoutine(session->LevelComplete());
        // Covers the longest path, the 2 s wait for a key plus 1.5 s until the page, so the next
        // InitLevel does not cut a completion short.
        RunFor(4);
    }
    EXPECT_EQ(StoredKeys(), c.keysAfter);
    EXPECT_EQ(ui->Args("CollectAKey"), c.keySlots);
    // The two counters differ: totalCompletes starts over at every third completion while
    // completesForChest2 runs on. After 7 completions they stand at 1 and 7.
    EXPECT_EQ(GameManager::play.completesForChest2, c.completions);
    EXPECT_EQ(GameManager::play.totalCompletes, c.completions % 3);
    EXPECT_EQ(ui->Count("ShowPageFun"), c.completions);
}

// With 0 keys and 7 completions, the third fills slot 0, the sixth slot 1, and the seventh earns
// nothing. With 2 keys and 6 completions, the third brings the store to 3 in slot 2; the sixth
// cannot raise it further but still plays slot 2 again.
INSTANTIATE_TEST_SUITE_P(Cadence, SessionKeys,
                         ::testing::Values(KeyCase{0, 2, 0, {}}, KeyCase{0, 3, 1, {0}},
                                           KeyCase{0, 7, 2, {0, 1}}, KeyCase{2, 6, 3, {2, 2}},
                                           KeyCase{3, 3, 3, {2}}),
                         [](const auto& p) {
                             return "Had" + std::to_string(p.param.storedBefore) + "KeysThen" +
                                    std::to_string(p.param.completions) + "Completions";
                         });

TEST_F(Session, KeyCompletionWaitsTwoSecondsBeforeTheResult) {
    MakeLevels(1);
    StartSession();
    // Makes the next completion the third of the run, so a single one reaches the path that earns
    // a key.
    GameManager::play.totalCompletes = 2;
    const double t0 = Now();
    session->StartRoutine(session->LevelComplete());
    RunFor(4);
    const UiCall* fade = ui->First("FadeOutGame");
    // Stops the test when no fade was recorded, because the next line reads through the pointer.
    ASSERT_NE(fade, nullptr);
    EXPECT_NEAR(fade->at - t0, 2.0, 1.0 / 30);
}

// In the rows below the buttons look at the level after the stored one: boss where level + 1 is a
// multiple of 5, bonus where it is a multiple of 10. Level 14 leads to 15, so boss without bonus;
// level 19 leads to 20, so both. The chest button needs three keys.
struct ButtonCase {
    int level;
    int keys;
    bool boss, bonus, chest;
};

class SessionResultButtons : public Session, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SessionResultButtons, FollowTheNextLevelAndTheKeys) {
    const ButtonCase c = GetParam();
    // Keeps stored level 19 in range; with fewer roots it would be clamped and its row would test
    // another level.
    MakeLevels(20);
    StoreLevel(c.level);
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, c.keys);
    StartSession();
    // Starts the result directly, so the counting and the key cadence of LevelComplete do not
    // disturb the row's values.
    session->StartRoutine(session->ShowLCUI());
    RunFor(1.6);
    EXPECT_EQ(ui->bossButton, c.boss);
    EXPECT_EQ(ui->bonusButton, c.bonus);
    EXPECT_EQ(ui->chestButton, c.chest);
    EXPECT_EQ(ActiveRootCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SessionResultButtons,
    ::testing::Values(ButtonCase{3, 0, false, false, false}, ButtonCase{4, 0, true, false, false},
                      ButtonCase{9, 2, true, true, false}, ButtonCase{14, 3, true, false, true},
                      ButtonCase{19, 3, true, true, true}, ButtonCase{10, 1, false, false, false}),
    [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// The counters must win over the stored level: 3 and 16 give bonus without boss, although level 4
// alone would give boss. The second call, with 5 and 9, turns both buttons round, so a button
// shown earlier must also be taken away again.
TEST_F(Session, ResultFromTheChestFollowsTheCompletionCounters) {
    MakeLevels(20);
    StoreLevel(4);  // would show the boss button on the ordinary path
    StartSession();
    GameManager::play.completesForChest = 3;
    GameManager::play.completesForChest2 = 16;
    const double t0 = Now();
    session->StartRoutine(session->ShowLCUIFromChest());
    RunFor(0.3);
    const UiCall* page = ui->First("ShowPageFun");
    ASSERT_NE(page, nullptr);
    // The page follows after 0.2 s here, against 1.5 s on the ordinary path.
    EXPECT_NEAR(page->at - t0, 0.2, 1.0 / 30);
    EXPECT_FALSE(ui->bossButton);
    EXPECT_TRUE(ui->bonusButton);
    GameManager::play.completesForChest = 5;
    GameManager::play.completesForChest2 = 9;
    session->StartRoutine(session->ShowLCUIFromChest());
    RunFor(0.3);
    EXPECT_TRUE(ui->bossButton);
    EXPECT_FALSE(ui->bonusButton);
}

TEST_F(Session, WithoutAnAdFrameworkTheResultFollowsAtOnce) {
    MakeLevels(1);
    StartSession();
    const double t0 = Now();
    session->StartRoutine(session->LevelComplete());
    // No time has passed since StartRoutine, so the routine has to reach the fade in its very
    // first step.
    ASSERT_EQ(ui->Count("FadeOutGame"), 1);
    RunFor(2);
    const UiCall* page = ui->First("ShowPageFun");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->arg, 2);
    EXPECT_NEAR(page->at - t0, 1.5, 1.0 / 30);
    EXPECT_EQ(ui->Count("ShowScores"), 1);
}

TEST_F(Session, TheAdFrameworkHearsOfPlayAndHoldsTheResultForItsPrompt) {
    MakeLevels(5);
    // Installed before StartSession, since the started level is reported in there.
    game::LevelAds::Install(&adsDouble);
    StoreLevel(5);
    StartSession();
    EXPECT_EQ(adsDouble.startedLevels, std::vector<int>{5});

    session->StartRoutine(session->LevelComplete());
    RunFor(3);
    // The prompt is given the number of the next level: 5 was played, 6 is passed.
    EXPECT_EQ(adsDouble.ratePromptLevels, std::vector<int>{6});
    // After 3 s, twice the usual 1.5 s, the fade has still not begun: the result waits for the
    // callback and not for a delay.
    EXPECT_EQ(ui->Count("FadeOutGame"), 0);
    ASSERT_TRUE(adsDouble.pending);
    // Plays the part of the prompt being closed. The fade must follow inside this call, with no
    // frame in between.
    adsDouble.pending();
    EXPECT_EQ(ui->Count("FadeOutGame"), 1);
    RunFor(2);
    EXPECT_EQ(ui->Count("ShowPageFun"), 1);
    // A second session creation reports play again; InitLevel alone does not.
    session->InitLevel();
    EXPECT_EQ(adsDouble.startedLevels.size(), 1u);
}

// --- fail and the small operations ---

TEST_F(Session, LevelFailStopsPlayShowsTheFailPageAndVibratesWhenAllowed) {
    MakeLevels(1);
    StartSession();
    RunFor(1.1);
    for (bool vibration : {true, false}) {
        // Puts back what the previous LevelFail changed, so the second round again starts from
        // running play and not from leftover flags.
        GameManager::play.gameActive = true;
        GameManager::play.isPause = false;
        PrefsCodec::SetBool(SaveKeys::vibration.name, vibration);
        // Requests gather in static state; without clearing them the round with vibration off
        // would still find the first round's request.
        sluice::Vibrator::ClearRequests();
        session->LevelFail();
        EXPECT_FALSE(GameManager::play.gameActive);
        EXPECT_TRUE(GameManager::play.isPause);
        std::vector<sluice::Vibrator::Request> want;
        if (vibration) want.push_back({sluice::Vibrator::Request::Kind::Vibrate, 200, {}, -1});
        EXPECT_EQ(sluice::Vibrator::Requests(), want);
    }
    EXPECT_EQ(ui->Args("ShowPage"), (std::vector<int>{1, 1}));
}

// The expected 3 is the three seconds of armed play. The second of arming, the two paused seconds
// and the two after the level is decided add nothing.
TEST_F(Session, PlayTimeCountsArmedUnpausedPlayAndRestartsWithEachLevel) {
    MakeLevels(2);
    // The value is static and outlives a session, so the leftover 40 shows that starting a session
    // resets it.
    game::Timer::timeSpend = 40;  // left by an earlier timed level
    StartSession();
    EXPECT_EQ(game::Timer::TimeSpent(), 0);
    RunFor(1);  // arming
    EXPECT_EQ(game::Timer::TimeSpent(), 0);
    RunFor(3);
    EXPECT_EQ(game::Timer::TimeSpent(), 3);
    GameManager::play.isPause = true;
    RunFor(2);
    GameManager::play.isPause = false;
    // The pause is already lifted, so gameActive alone has to stop the count.
    GameManager::play.gameActive = false;  // the level is decided
    RunFor(2);
    EXPECT_EQ(game::Timer::TimeSpent(), 3);
    StoreLevel(2);
    session->InitLevel();
    EXPECT_EQ(game::Timer::TimeSpent(), 0);
}

TEST_F(Session, ATimedLevelsOwnTimerIsItsOnlyClock) {
    MakeLevels(1);
    SceneObject* clock = engine.CreateObject("clock", roots[0]);
    clock->Add<sluice::Text>();
    clock->Add<game::Timer>()->totalseconds = 30;
    StartSession();
    RunFor(4);
    // The number tells the clocks apart: the timer alone gives 4, the session's count alone would
    // give 3 because arming is left out, and both together would give 7.
    EXPECT_EQ(game::Timer::TimeSpent(), 4) << "counted once, by the timer, from the start";
}

TEST_F(Session, BonusLevelCompleteHidesTheRaceCanvasAndShowsPageFive) {
    MakeLevels(1);
    // Never handed to the session, which has to find the canvas in the scene by itself.
    SceneObject* rcc = engine.CreateObject("RCCCanvas");
    auto* canvas = rcc->Add<sluice::Canvas>();
    StartSession();
    session->BonusLevelComplete();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_TRUE(GameManager::play.isPause);
    EXPECT_EQ(ui->Args("ShowPage"), std::vector<int>{5});
}

TEST_F(Session, SetupCannonDressesTheCannonInTheSelectedFish) {
    SceneObject* root = AddLevelRoot();
    Cannon c = AddCannon(root);
    StartSession(0, [](GameManager& gm) {
        // Both lists are indexed by the worn fish and end at 2, which is what makes fish 7 below a
        // fish without a skin.
        gm.cannonBaseSkins = {{"base0"}, {"base1"}, {"base2"}};
        gm.cannonSkins = {{"barrel0"}, {"barrel1"}, {"barrel2"}};
    });
    RunFor(0.05);
    EXPECT_EQ(c.base->Get<sluice::SpriteView>()->sprite.name, "base0");
    game::PrefsCodec::SetBoolArray(game::SaveKeys::charactersBought.name,
                                   std::vector<bool>(10, true));
    // Takes over the bought flags, so it must come after they are written. Ten entries cover both
    // fish used below, 2 and 7.
    UpgradeHandler::LoadUnlocks();
    sluice::StoredSettings::SetInt(game::SaveKeys::wornFish.name, 2);
    session->SetupCannon();
    EXPECT_EQ(c.base->Get<sluice::SpriteView>()->sprite.name, "base2");
    EXPECT_EQ(c.body->Get<sluice::SpriteView>()->sprite.name, "barrel2");
    sluice::StoredSettings::SetInt(game::SaveKeys::wornFish.name, 7);  // no skin 7: they stay
    session->SetupCannon();
    EXPECT_EQ(c.body->Get<sluice::SpriteView>()->sprite.name, "barrel2");
}

TEST_F(Session, RemoveKeysClearsTheStoredKeys) {
    MakeLevels(1);
    // Three is the most the cadence stores, so this clears a full set.
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 3);
    StartSession();
    session->RemoveKeys();
    EXPECT_EQ(StoredKeys(), 0);
}

}  // namespace
}  // namespace level_play_test
