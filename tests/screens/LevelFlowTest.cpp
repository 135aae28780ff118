// Moving on from a level: unlocking, reloading, the bonus-trigger levels, the fish page, the
// last level, skipping, resetting, and pausing with game time held.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "level_play/session/LevelPages.h"
#include "platform/ui/Toast.h"
#include "progression/UpgradeHandler.h"

using namespace game;

namespace screens_test {
namespace {

// Shared helpers for the flow tests; they drive the UI controller and then look at pages, stored
// progress, scene loads and ad reports.
class Flow : public ScreensTest {
  protected:
    // A fill level of 1 is a full bar, the condition under which NextLevel can lead to a fish page
    // instead of a reload.
    void FillFishBar() { ui->display.fishProgressBar->fillLevel = 1; }
    // Keeps the order of the reports and drops level and score, for tests that care just about
    // which pages were reported.
    std::vector<AdManager::PageType> ReportedPages() const {
        std::vector<AdManager::PageType> out;
        for (const auto& r : ads->reports) out.push_back(r.page);
        return out;
    }
};

// The level being played and the stored progress can differ when an earlier level is replayed.
struct UnlockCase {
    int playing, stored, storedAfter;
};

class Unlock : public Flow, public ::testing::WithParamInterface<UnlockCase> {};

// The win unlocks (from the stored progress); NEXT then moves on without unlocking again.
TEST_P(Unlock, AWinUnlocksFromTheStoredProgressAndNextReloads) {
    const UnlockCase c = GetParam();
    LoadLevel(c.stored);
    sluice::StoredSettings::SetInt(SaveKeys::bestScore.name, 164);
    // Set after loading, because the load itself starts the stored level. This makes the played
    // level differ from the progress.
    LevelSelectionHandler::currentLevel = c.playing;
    ads->reports.clear();
    ui->SettleWin();
    EXPECT_EQ(StoredProgress(), c.storedAfter);
    // Time is stopped on purpose, so that the check below shows NextLevel starting it again.
    sluice::GameClock::SetTimeScale(0);
    ui->NextLevel();
    EXPECT_EQ(StoredProgress(), c.storedAfter);
    EXPECT_EQ(LevelSelectionHandler::unlockedLevels, c.storedAfter);
    EXPECT_FLOAT_EQ(sluice::GameClock::timeScale(), 1);
    // One report in total: the level played, not the one unlocked, with the stored best score of
    // 164.
    EXPECT_EQ(ads->reports, (std::vector<RecordingAds::Report>{{AdManager::LC, c.playing, 164}}));
    Frames(3);
    // The first load came from LoadLevel, so 2 means exactly one reload.
    EXPECT_EQ(levelLoads, 2);
    EXPECT_EQ(LevelSelectionHandler::currentLevel, c.storedAfter)
        << "the reloaded scene plays the stored level";
    EXPECT_TRUE(pages[0]->activeOwn());
}

// Progress advances when the played level is the stored one or one behind it: 3 of 3 gives 4, and
// 4 of 5 gives 6. Playing 2 with 5 stored leaves 5.
INSTANTIATE_TEST_SUITE_P(Progress, Unlock,
                         ::testing::Values(UnlockCase{3, 3, 4}, UnlockCase{4, 5, 6},
                                           UnlockCase{2, 5, 5}, UnlockCase{1, 1, 2}),
                         [](const auto& p) {
                             return "Playing" + std::to_string(p.param.playing) + "Stored" +
                                    std::to_string(p.param.stored);
                         });

class BonusTrigger : public Flow, public ::testing::WithParamInterface<int> {};

TEST_P(BonusTrigger, MovingOnFromTheTriggerLevelsTakesTheRetryPathEvenWithAFullFishBar) {
    const int level = GetParam();
    LoadLevel(level);
    // On another level a full bar would open a fish page in place, so this shows that the trigger
    // levels take precedence.
    FillFishBar();
    ads->reports.clear();
    ui->NextLevel();
    // The order matters: the retry path's LF report comes first, then LC for the completed level.
    EXPECT_EQ(ReportedPages(), (std::vector<AdManager::PageType>{AdManager::LF, AdManager::LC}));
    EXPECT_TRUE(GameManager::play.isBonusLevel);
    EXPECT_EQ(StoredProgress(), level + 1);
    Frames(3);
    EXPECT_EQ(levelLoads, 2);
    EXPECT_FALSE(pages[3]->activeOwn());
}

// Both trigger levels run the same test; for level 10 the stored progress becomes 11.
INSTANTIATE_TEST_SUITE_P(Levels, BonusTrigger, ::testing::Values(10, 15),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// The fish-unlock page shows which fish the bar has earned; it leads to the fish page.
TEST_F(Flow, AFullFishBarOpensTheFishUnlockPageAndSetsUpTheNextLevelInPlace) {
    LoadLevel(3);
    FillFishBar();
    sluice::StoredSettings::SetInt(SaveKeys::fishesAvailable.name, 1);  // the bar just filled
    // A nonzero count, so that the 0 expected below proves a reset.
    GameManager::play.completesForUpgrade = 4;
    ui->NextLevel();
    Frames(3);
    EXPECT_EQ(levelLoads, 1) << "no reload";
    EXPECT_TRUE(pages[LevelPage::kFishUnlock]->activeOwn());
    EXPECT_FALSE(pages[LevelPage::kFishOrOffer]->activeOwn());
    EXPECT_EQ(GameManager::play.completesForUpgrade, 0);
    EXPECT_EQ(LevelSelectionHandler::currentLevel, 4);
    // The list counts from zero, so level 4 is entry 3 and the finished level 3 is entry 2.
    EXPECT_TRUE(gm->levelsList[3]->activeOwn());
    EXPECT_FALSE(gm->levelsList[2]->activeOwn());
}

TEST_F(Flow, TheFifthCompletionFillsTheBarAndTheNextLevelOpensTheFishPage) {
    LoadLevel(5);
    GameManager::play.completesCount = 5;
    ui->ShowScores();
    // The bar fills over time after the scores are shown; five seconds let it finish. NextLevel
    // reads the bar, hence the assert before going on.
    RunFor(5);
    ASSERT_FLOAT_EQ(ui->GetFishFillAmound(), 1);
    ui->NextLevel();
    Frames(3);
    EXPECT_TRUE(pages[LevelPage::kFishUnlock]->activeOwn());
    EXPECT_EQ(levelLoads, 1);
    ui->ShowFishSelectionFromFishUnlock();  // its CHOOSE
    EXPECT_TRUE(pages[LevelPage::kFishOrOffer]->activeOwn());
    EXPECT_FALSE(pages[LevelPage::kFishUnlock]->activeOwn());
}

TEST_F(Flow, WithEveryFishAvailableAFullBarOpensTheFishPage) {
    LoadLevel(3);
    FillFishBar();
    // With all fish available there is none left to announce, so the unlock page is passed over
    // and the fish page opens directly.
    sluice::StoredSettings::SetInt(SaveKeys::fishesAvailable.name, UpgradeHandler::kFishCount);
    ui->NextLevel();
    Frames(3);
    EXPECT_TRUE(pages[LevelPage::kFishOrOffer]->activeOwn());
}

TEST_F(Flow, TheLastLevelOnlyShowsComingSoon) {
    // Five levels with the fifth being played leaves nothing to move on to. Progress, scene and
    // reports must all stay as they were.
    levelCount = 5;
    LoadLevel(5);
    ads->reports.clear();
    ui->NextLevel();
    Frames(3);
    EXPECT_TRUE(ui->comingSoonPopup->activeOwn());
    EXPECT_EQ(StoredProgress(), 5);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_TRUE(ads->reports.empty());
}

TEST_F(Flow, WithoutAnAdManagerNextAndRetryStillWork) {
    withAds = false;
    LoadLevel(2);
    ui->NextLevel();
    Frames(3);
    EXPECT_EQ(levelLoads, 2);
    // NextLevel unlocks 3 without any ad manager. The retry afterwards reloads once more, for
    // three loads, but must not unlock again.
    EXPECT_EQ(StoredProgress(), 3);
    ui->OnlyRetry();
    Frames(3);
    EXPECT_EQ(levelLoads, 3);
    EXPECT_EQ(StoredProgress(), 3);
}

TEST_F(Flow, RetryReportsTheFailAndReplaysTheLevelOnItsFirstPage) {
    // This static survives a scene load, so a retry has to set it back to 0 or the replay would
    // start on another page.
    UIHandlerBase::StartPageIndex = 2;
    LoadLevel(6);
    ads->reports.clear();
    ui->OnlyRetry();
    EXPECT_EQ(ReportedPages(), std::vector<AdManager::PageType>{AdManager::LF});
    EXPECT_EQ(UIHandlerBase::StartPageIndex, 0);
    Frames(3);
    EXPECT_EQ(levelLoads, 2);
    EXPECT_EQ(LevelSelectionHandler::currentLevel, 6);
}

// --- skipping ---

TEST_F(Flow, ARewardedSkipStoresTheNextLevelShowsTheNoticeThenReloads) {
    LoadLevel(5);
    ui->SkipLevel();
    const double t0 = sluice::GameClock::time();
    EXPECT_EQ(ads->videoRequests, 1);
    // Stored at once, before the notice has run its time, so the skipped level counts even if the
    // reload is never reached.
    EXPECT_EQ(StoredProgress(), 6);
    EXPECT_TRUE(ui->lvlSkippedInfo->activeOwn());
    // Times are measured from the skip: at 1.95 seconds the old scene still stands, at 2.05 it has
    // been reloaded, which pins the delay at about two seconds.
    RunUntil(t0, 1.95);
    EXPECT_EQ(levelLoads, 1);
    RunUntil(t0, 2.05);
    EXPECT_EQ(levelLoads, 2);
    EXPECT_EQ(LevelSelectionHandler::currentLevel, 6);
}

// Rows leave out the last two fields when a video is available and no message is expected.
struct NoSkipCase {
    const char* name;
    bool adManager;
    bool rewarded;
    int levels;
    bool available = true;
    bool saysNoVideo = false;  // the toast explains why nothing happened
};

class NoSkip : public Flow, public ::testing::WithParamInterface<NoSkipCase> {};

TEST_P(NoSkip, WithoutAVideoOrAtTheLastLevelNothingChanges) {
    const NoSkipCase c = GetParam();
    withAds = c.adManager;
    levelCount = c.levels;
    LoadLevel(5);
    // The pointer is null in the row without an ad manager.
    if (ads) ads->videoRewards = c.rewarded;
    if (ads) ads->videoAvailable = c.available;
    // Showing and hiding an empty toast leaves it off before the skip, so showing() afterwards
    // reports just what SkipLevel did.
    sluice::Toast* toast = sluice::Toast::Show("");  // the overlay, to read what it says
    toast->Hide();
    ui->SkipLevel();
    EXPECT_EQ(toast->showing(), c.saysNoVideo);
    if (c.saysNoVideo) {
        EXPECT_EQ(toast->message(), UiHandler::kNoVideoToSkip);
    }
    // Longer than the two-second delay of a successful skip, so a reload that was wrongly
    // scheduled would be counted.
    RunFor(3);
    EXPECT_EQ(StoredProgress(), 5);
    EXPECT_EQ(levelLoads, 1);
    EXPECT_FALSE(ui->lvlSkippedInfo->activeOwn());
}

// The message appears when no video can be offered. A video that ends without a reward stays
// silent, and so does the last level, even though its video would have paid.
INSTANTIATE_TEST_SUITE_P(Cases, NoSkip,
                         ::testing::Values(NoSkipCase{"NoAdManager", false, false, 30, true, true},
                                           NoSkipCase{"NoRewardedVideo", true, false, 30},
                                           NoSkipCase{"NoVideoAvailable", true, false, 30, false,
                                                      true},
                                           NoSkipCase{"AtTheLastLevel", true, true, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Flow, ResettingStoresLevelOneAndReplaysWithTimeAsItWas) {
    LoadLevel(7);
    sluice::StoredSettings::SetInt(SaveKeys::keysCollected.name, 2);
    ui->PauseGame();
    ui->ResetGame();
    // The static drops to 0 at once; the stored progress is checked after the reload and reads 1.
    EXPECT_EQ(LevelSelectionHandler::unlockedLevels, 0);
    Frames(3);
    EXPECT_EQ(levelLoads, 2);
    EXPECT_EQ(StoredProgress(), 1);
    EXPECT_EQ(LevelSelectionHandler::currentLevel, 1);
    // The reset came from a paused game and leaves time held, unlike the resume paths tested
    // further down. The collected keys stay at 2 too.
    EXPECT_FLOAT_EQ(sluice::GameClock::timeScale(), 0);
    EXPECT_EQ(Stored(SaveKeys::keysCollected.name, 0), 2);
}

// --- pause ---

TEST_F(Flow, PauseHoldsGameTime) {
    LoadLevel(2);
    ui->PauseGame();
    Frames(2);
    EXPECT_TRUE(GameManager::play.isPause);
    EXPECT_TRUE(pages[4]->activeOwn())
        << "the switch resumes on the next frame even with time held";
    const double held = sluice::GameClock::time();
    // The delayed call counts game time, so with the clock held it must still be pending after a
    // run four times its delay.
    ui->CallLater("HideHelp", 0.5f);
    RunFor(2);
    EXPECT_DOUBLE_EQ(sluice::GameClock::time(), held);
    EXPECT_TRUE(ui->IsCallPending("HideHelp"));
}

// The parameter is an action name, invoked by text through CallAction.
class ResumePath : public Flow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResumePath, RestoresGameTime) {
    LoadLevel(2);
    ui->PauseGame();
    Frames(2);
    // Without this guard a pause that failed to stop time would let each path pass trivially.
    ASSERT_FLOAT_EQ(sluice::GameClock::timeScale(), 0);
    ASSERT_TRUE(ui->CallAction(GetParam()));
    EXPECT_FLOAT_EQ(sluice::GameClock::timeScale(), 1);
}

// Any way out of the pause has to restart the clock, including those that reload the scene or
// leave for the menu; otherwise the next screen would stand still.
INSTANTIATE_TEST_SUITE_P(Paths, ResumePath,
                         ::testing::Values("ResumeGame", "ShowMenu", "ExitGame", "NextLevel",
                                           "OnNextFun", "OnlyRetry", "SkipLevel", "Retry",
                                           "GoMenu"),
                         [](const auto& p) { return std::string(p.param); });

TEST_F(Flow, ResumeAndMenuReturnToTheInGameDisplay) {
    LoadLevel(2);
    ui->PauseGame();
    Frames(2);
    ui->ResumeGame();
    Frames(2);
    EXPECT_FALSE(GameManager::play.isPause);
    EXPECT_TRUE(pages[0]->activeOwn());
    EXPECT_FALSE(pages[4]->activeOwn());

    ui->PauseGame();
    Frames(2);
    ui->ShowMenu();
    const double t0 = sluice::GameClock::time();
    // The menu path switches pages after about half a second of game time, so it is checked just
    // before and just after. ResumeGame above needed two frames.
    RunUntil(t0, 0.45);
    EXPECT_FALSE(pages[0]->activeOwn());
    RunUntil(t0, 0.55);
    EXPECT_TRUE(pages[0]->activeOwn());
}

TEST_F(Flow, ExitGameOpensTheFailPageWithItsFigures) {
    LoadLevel(3);
    GameManager::play.Score = 40;
    ads->reports.clear();
    ui->ExitGame();
    Frames(2);
    EXPECT_TRUE(pages[1]->activeOwn());
    // The score of 40 is doubled to 80 for the best score, while the coins credited are half of
    // that, 40.
    EXPECT_EQ(Stored(SaveKeys::bestScore.name, 0), 80) << "twice the score";
    EXPECT_EQ(StoreManager::GetCoins(), 40);
    EXPECT_EQ(ReportedPages(), std::vector<AdManager::PageType>{AdManager::LFPage});
}

// --- small actions ---

TEST_F(Flow, StoreLinkGoesOutWithTheAppIdAndHelpHides) {
    LoadLevel(1);
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so the previous one is put back before the
    // test ends.
    auto previous = sluice::Log::SetSink(
        [&](sluice::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The argument travels inside the action text, between the parentheses, and has to arrive at
    // the end of the store address.
    ui->CallAction("OpenLink(com.example.puzzle)");
    sluice::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(UiHandler::storeDetailsAddress + "com.example.puzzle"),
              std::string::npos);

    ui->helpPanel = Child(canvas, "help", true);
    ui->HideHelp();
    EXPECT_FALSE(ui->helpPanel->activeOwn());
}

TEST_F(Flow, TheControllerHidesTheNormalTimerWheneverItIsSwitchedOn) {
    LoadLevel(1);
    ui->normalTimer = Child(canvas, "timer", true);
    // The timer is added visible after the controller has started; switching the canvas off and on
    // makes the controller hide it again.
    canvas->Activate(false);
    canvas->Activate(true);
    EXPECT_FALSE(ui->normalTimer->activeOwn());
}

}  // namespace
}  // namespace screens_test
