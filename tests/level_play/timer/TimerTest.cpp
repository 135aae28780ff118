// The bonus-level countdown on the fixed physics step.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../MechanicsTestSupport.h"
#include "../SessionDouble.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/target/WaterTrigger.h"
#include "level_play/timer/Timer.h"
#include "platform/core/GameClock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"
#include "progression/StoreManager.h"

using namespace game;

namespace mechanics_test {
namespace {

using game::Timer;

// Build makes a level, a session and a countdown, and the tests then watch the text frame by
// frame. `target`, `text` and `timer` do not own their objects and refer to the latest Build only.
class MechCountdown : public MechanicsTest {
  protected:
    // levelSeconds > 0: the level is a timed one whose map sets that length.
    void Build(int seconds, bool bonus, int coins = 0, int levelSeconds = 0) {
        level_play_test::ResetLevelPlay(ui);
        // This follows the reset, which could otherwise undo it, and stands in for a session start
        // that the timer tests do not play through.
        game::GameManager::play.gameActive = true;
        SceneObject* level = Make("level", {0, 0}, nullptr, [&](SceneObject& o) {
            auto* info = o.Add<LevelInfo>();
            info->timerLevel = levelSeconds > 0;
            info->timerSeconds = levelSeconds;
        });
        target = Make("target", {0, 0}, level, [&](SceneObject& o) {
                     auto* t = o.Add<WaterTrigger>();
                     t->isBonus = bonus;
                     t->bonusCoins = coins;
                 })->Get<WaterTrigger>();
        // The session comes after the level because its list has to point at it. The timer is made
        // last, when both exist.
        Make("session", {0, 0}, nullptr, [&](SceneObject& o) {
            auto* session = o.Add<game::GameManager>();
            session->levelsList = {level};
        });
        text = Make("timer", {0, 0}, nullptr, [&](SceneObject& o) {
                   o.Add<sluice::Text>();
                   o.Add<Timer>()->totalseconds = seconds;
               })->Get<sluice::Text>();
        timer = text->sceneObject()->Get<Timer>();
        Frames(2);  // the first physics step falls in the second frame
    }

    bool Pulsing() { return engine.tweens().IsTweening(&text->transform()); }
    // Runs until the text reads `want`; the game time then, or -1.
    double RunUntilText(const std::string& want, double limit = 40) {
        // `limit` is compared with the game clock itself, so it is a point in time and not a
        // length of waiting. A text that never appears gives -1, which callers catch by asserting
        // a result above zero.
        while (Now() < limit) {
            if (text->text == want) return Now();
            Frames(1);
        }
        return -1;
    }

    WaterTrigger* target = nullptr;
    sluice::Text* text = nullptr;
    Timer* timer = nullptr;
};

TEST_F(MechCountdown, ThirtySecondsReadsZeroAfterTwentyNineAndAHalfAndPulsesFromFive) {
    Build(30, false);
    EXPECT_EQ(text->text, "00:30");
    EXPECT_EQ(Timer::Instance, timer);

    const double atSix = RunUntilText("00:06");
    ASSERT_GT(atSix, 0);
    EXPECT_FALSE(Pulsing());
    const double atFive = RunUntilText("00:05");
    ASSERT_GT(atFive, 0);
    // The pulse is looked for one frame after the text changes, not in the same frame.
    Frames(1);
    EXPECT_TRUE(Pulsing());

    const int before = Completions();
    const double atZero = RunUntilText("00:00");
    // Zero is read with half a second left (30 - 29.5), so the shown seconds are rounded, not cut
    // off. Counting and play stop at that same moment, and the completion follows a frame later.
    EXPECT_NEAR(atZero, 29.5, 0.03);
    EXPECT_FALSE(timer->timerActive);
    EXPECT_FALSE(game::GameManager::play.gameActive);
    Frames(1);
    EXPECT_EQ(Completions(), before + 1);
    // Counting has stopped for good.
    Seconds(3);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(Completions(), before + 1);
}

TEST_F(MechCountdown, ShowsMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* reads;
    };
    for (const Case c : {Case{125, "02:05"}, Case{600, "10:00"}, Case{59, "00:59"}}) {
        SCOPED_TRACE(c.seconds);
        Build(c.seconds, false);
        EXPECT_EQ(text->text, c.reads);
        // `Timer::Instance` holds a single timer, so the old one is destroyed and a frame run
        // before the next case builds its own.
        engine.Destroy(text->sceneObject());
        Frames(1);
    }
}

TEST_F(MechCountdown, ATimedLevelSetsItsOwnLength) {
    // The level's 12 seconds win over the 30 set on the timer. With rounding, zero is due at about
    // 11.5 s, between the two bounds.
    Build(30, false, 0, 12);
    EXPECT_EQ(text->text, "00:12");
    EXPECT_GT(RunUntilText("00:00", 13), 11);
}

TEST_F(MechCountdown, PauseStopsTheCountButABlockingHintDoesNot) {
    Build(30, false);
    Seconds(2);
    EXPECT_EQ(text->text, "00:28");

    game::GameManager::play.isPause = true;
    Seconds(5);
    EXPECT_EQ(text->text, "00:28");
    game::GameManager::play.isPause = false;

    sluice::GameClock::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(text->text, "00:28");
    sluice::GameClock::SetTimeScale(1);

    // Inactive play does not hold the count: 28 falls to 25 in three seconds. The time spent is 2
    // + 3 = 5, with neither of the paused stretches included.
    game::GameManager::play.gameActive = false;
    Seconds(3);
    EXPECT_EQ(text->text, "00:25");
    EXPECT_EQ(Timer::TimeSpent(), 5);
}

TEST_F(MechCountdown, ABonusTargetsCoinsAreCreditedAndShownBeforeTheLevelCompletes) {
    Build(3, true, 37);
    // The balance is read before the time-out so that the check measures only what this level
    // adds.
    const int coinsBefore = StoreManager::GetCoins();
    const int before = Completions();
    const double atZero = RunUntilText("00:00");
    ASSERT_GT(atZero, 0);
    Frames(1);
    EXPECT_EQ(ui->bonusCollected, std::vector<int>{37});
    EXPECT_EQ(StoreManager::GetCoins(), coinsBefore + 37 + game::GameManager::play.coinsCollected)
        << "the bonus coins and the level's own, both at the time-out";
    // For a bonus target the completion waits about two seconds after zero, leaving time to show
    // the coins. The checks on either side of that moment bracket the delay.
    Seconds(1.9);
    EXPECT_EQ(Completions(), before);
    Seconds(0.2);
    EXPECT_EQ(Completions(), before + 1);
}

// The complete page of a bonus level shows the stars its glass lit in play: the time-out
// completes the level without the full glass that would have counted them.
class StarsAtTimeOut : public MechCountdown,
                       public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(StarsAtTimeOut, TheResultKeepsTheStarsTheGlassLit) {
    const auto [units, stars] = GetParam();
    // This is a timed level of three seconds with a bonus target, so the countdown ends it while
    // the glass is only partly full.
    Build(3, true, 10, 3);
    Seconds(1.2);  // the level is armed and its glass emptied
    target->waterDropsFilled = units;
    RunUntilText("00:00");
    // The stars are already reported a tenth of a second after zero, well before the delayed
    // completion of a bonus level.
    Seconds(0.1);
    EXPECT_EQ(ui->starsCollected, stars) << units << " units";
}

// A star is lit for each mark passed, at 6.667, 13.333 and 20 units: 5 units pass none, 7 pass one
// and 14 pass two.
INSTANTIATE_TEST_SUITE_P(Glass, StarsAtTimeOut,
                         ::testing::Values(std::pair{5.0f, 0}, std::pair{7.0f, 1},
                                           std::pair{14.0f, 2}),
                         [](const auto& p) { return "Stars" + std::to_string(p.param.second); });

TEST_F(MechCountdown, APlainTargetCompletesAtTimeOutWithoutCoins) {
    // The target carries 37 coins but is not a bonus one, so they must be ignored.
    Build(3, false, 37);
    const int coinsBefore = StoreManager::GetCoins();
    RunUntilText("00:00");
    // Three seconds outlast the two-second bonus delay, so a late credit would still be noticed.
    Seconds(3);
    EXPECT_TRUE(ui->bonusCollected.empty());
    EXPECT_EQ(StoreManager::GetCoins(), coinsBefore + game::GameManager::play.coinsCollected)
        << "no bonus coins, only the level's own";
    EXPECT_EQ(ui->starsCollected, 0);
}

}  // namespace
}  // namespace mechanics_test
