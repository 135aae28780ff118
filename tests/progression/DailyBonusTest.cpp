// The daily schedule on the local clock, and the daily popup's designs and claim reveal.
#include "ProgressionFixture.h"
#include "engagement/NotificationRewardHandler.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/LocalClock.h"
#include "platform/time/ManualLocalClock.h"
#include "progression/DailyBonus.h"
#include "progression/DailyRewardPopup.h"
#include "progression/MenuRewards.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace progression_test {
namespace {

constexpr std::int64_t kHour = 3600, kMinute = 60;

// The clock moves only when a test advances or sets it, not with the frames that Run ticks. It
// starts at 23:00 so that the date changes one hour into a test's day, which tells a 24-hour wait
// apart from a new calendar date.
class DailyBonusTest : public ProgressionTest {
  protected:
    DailyBonusTest() : clock({2024, 3, 10, 23, 0, 0}) { sluice::LocalClock::SetCurrent(&clock); }
    // The clock is a member and dies right after this body, so the global pointer to it has to be
    // cleared here.
    ~DailyBonusTest() override { sluice::LocalClock::SetCurrent(nullptr); }
    sluice::ManualLocalClock clock;
};

TEST_F(DailyBonusTest, PaysFiveHundredADayCountedFromTheLastClaim) {
    // Asking is not claiming: the call below still pays the full 500.
    EXPECT_EQ(DailyBonus::CheckDailyCoins(), 500);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 500) << "the first claim ever";
    EXPECT_EQ(DailyBonus::GetCurrentDay(), 1);
    // The clock now reads 22:59 on 11 March. The date has changed since the claim, yet nothing is
    // due, because 86340 of the 86400 seconds have passed and 60 remain.
    clock.Advance(23 * kHour + 59 * kMinute);
    EXPECT_EQ(DailyBonus::CheckDailyCoins(), 0);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 0);
    EXPECT_EQ(DailyBonus::SecondsUntilNextClaim(), kMinute);
    clock.Advance(kMinute);
    EXPECT_EQ(DailyBonus::CheckDailyCoins(), 500);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 500);
    EXPECT_EQ(DailyBonus::GetCurrentDay(), 2);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 0) << "a second claim at once";
}

// A kill right after any commit of a claim: the next start has the claim with its coins, or
// neither (and can claim again), never the claim without the coins or the coins twice.
TEST_F(DailyBonusTest, AKillAfterAnyCommitOfAClaimNeitherLosesNorRepeatsIt) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "video claim" : "claim");
        // Each pass installs a new, empty recorder, so the claim day and the balance start from
        // zero again for the video claim.
        CommitRecorder& recorder = RecordCommits();
        StoreManager::AddCoins(1000);
        auto* rewards = engine.CreateObject("menu")->Add<MenuRewards>();
        // Commits the 1000 starting coins before the tap. The number of saves at this point
        // divides the list: a lower index is before the claim, this index and later ones are after
        // it.
        engine.Tick(kFrame);
        const std::size_t beforeTap = recorder.saves.size();
        if (doubled)
            rewards->ClaimDouble();
        else
            rewards->Claim();
        engine.Tick(kFrame);
        // Gives any later payment time to happen. Since each save after the tap must hold the full
        // amount, a bonus credited in a later frame than the claim would fail below.
        Run(3);
        const int paid = doubled ? 1000 : 500;
        const std::vector<sluice::MemorySettingsStore> saves = recorder.saves;
        for (std::size_t i = 0; i < saves.size(); ++i) {
            SCOPED_TRACE("killed after commit " + std::to_string(i));
            RestartFrom(saves[i]);
            const bool claimed = i >= beforeTap;
            EXPECT_EQ(DailyBonus::GetCurrentDay(), claimed ? 1 : 0);
            EXPECT_EQ(Coins(), claimed ? 1000 + paid : 1000);
            EXPECT_EQ(DailyBonus::CheckDailyCoins(), claimed ? 0 : 500);
        }
        // Removes this pass's menu object so that it does not keep running during the next pass.
        // The tick lets the engine carry the destruction out.
        sluice::Destroy(rewards->sceneObject());
        engine.Tick(kFrame);
    }
}

TEST_F(DailyBonusTest, NothingAfterEightClaims) {
    int total = 0;
    for (int day = 0; day < 8; ++day) {
        // Eight claims of 500 make the 4000 expected below. Three days pass after each one, and
        // the day count still rises by one only.
        total += DailyBonus::AddDailyCoins();
        clock.Advance(3 * DailyBonus::kDaySeconds);  // missed days change nothing
    }
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(DailyBonus::GetCurrentDay(), 8);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 0);
    // -1 means that no claim will ever come, unlike 0, which means one is due now. DueText turns
    // the two into different labels.
    EXPECT_EQ(DailyBonus::SecondsUntilNextClaim(), -1);
}

TEST_F(DailyBonusTest, AClockMovedBackPaysNothingUntilItPassesTheClaimByADay) {
    DailyBonus::AddDailyCoins();
    // The clock goes from 23:00 to 18:00, so the time since the claim is -18000 s. Advancing by 5
    // h and a day less one second makes it 86399, still too early, and one more second reaches the
    // 86400 that pays.
    clock.Advance(-5 * kHour);
    EXPECT_LT(DailyBonus::GetFromLastTimer(), 0);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 0);
    clock.Advance(5 * kHour + DailyBonus::kDaySeconds - 1);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 0);
    clock.Advance(1);
    EXPECT_EQ(DailyBonus::AddDailyCoins(), 500);
}

TEST_F(DailyBonusTest, TheClaimTimeIsStoredToTheSecond) {
    // A leap day with a one-digit month, hour, minute and second, so the stored text shows both
    // the date handling and the zero padding.
    clock.Set({2024, 2, 29, 7, 5, 9});
    DailyBonus::AddDailyCoins();
    EXPECT_EQ(sluice::StoredSettings::GetString(SaveKeys::dailyTimer.name, ""),
              "2024-02-29 07:05:09");
}

// The popup, built as the menu builds it: three designs, each with a claim control.
class DailyPopupTest : public DailyBonusTest {
  protected:
    // The two lists run in parallel: claimButtons[i] is the control inside rewardPopupTypes[i].
    // Keep them in step when adding a design.
    DailyRewardPopup* Build() {
        engine.BeginConstruction();  // created with its designs in place, as scene data is
        sluice::SceneObject* o = engine.CreateObject("daily");
        auto* popup = o->Add<DailyRewardPopup>();
        for (int i = 0; i < 3; ++i) {
            sluice::SceneObject* d = engine.CreateObject("design", o);
            d->Add<sluice::UiRect>();
            popup->rewardPopupTypes.emplace_back(d);
            popup->claimButtons.emplace_back(engine.CreateObject("claim", d));
        }
        engine.EndConstruction();
        return popup;
    }
    // Gives the index of the first active design, or -1 when none is active.
    static int ShownDesign(const DailyRewardPopup& p) {
        for (std::size_t i = 0; i < p.rewardPopupTypes.size(); ++i)
            if (p.rewardPopupTypes[i]->activeOwn()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(DailyPopupTest, DesignsRotateZeroOneTwoZeroAcrossRestarts) {
    std::vector<int> shown;
    for (int run = 0; run < 4; ++run) {
        game::ResetProcessState();  // a new run keeps only the stored settings
        // Installed again after the reset so that the popup made in this run reports to the same
        // fake, which is checked once the loop ends.
        ProgressionAds::Install(&ads);
        DailyRewardPopup* popup = Build();
        EXPECT_FALSE(popup->sceneObject()->activeOwn()) << "created hidden";
        // Four openings for three designs, so the last one shows the index wrapping from 2 back to
        // 0.
        popup->EnableDailyRewardPopup();
        shown.push_back(ShownDesign(*popup));
        popup->ClaimReward();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(ads.sessionPopup);
}

TEST_F(DailyPopupTest, ClaimsAppearAfterThreeSecondsAndTheCounterCarriesOver) {
    DailyRewardPopup* popup = Build();
    popup->Open();
    // Reads the button's own flag, which does not depend on its design being active.
    auto claim = [&] { return popup->claimButtons[0]->activeOwn(); };
    Run(2);
    EXPECT_FALSE(claim());
    popup->ClaimReward();  // closed after 2 s
    popup->Open();
    // The 2 s from the first opening count on, so 2.9 s have passed here and 3.1 s after the next
    // run, on either side of the 3 s limit.
    Run(0.9);
    EXPECT_FALSE(claim());
    Run(0.2);
    EXPECT_TRUE(claim()) << "the next opening reveals after the remaining second";
}

TEST_F(DailyPopupTest, ACompletedVideoClosesThePopupAndASkippedOneKeepsItOpen) {
    DailyRewardPopup* popup = Build();
    int granted = 0;
    popup->videoRewarded = [&] { ++granted; };
    popup->Open();
    // The fake answers within the call, so the popup's state can be checked straight after each
    // video, with no frames between.
    ads.watched = false;
    popup->WatchRewardVideo();
    EXPECT_TRUE(popup->sceneObject()->activeOwn());
    ads.watched = true;
    popup->WatchRewardVideo();
    EXPECT_FALSE(popup->sceneObject()->activeOwn());
    EXPECT_EQ(granted, 1);
}

TEST(DailyButtonText, SaysWhenTheNextClaimIsDue) {
    EXPECT_EQ(MenuRewards::DueText(0), "CLAIM!");
    EXPECT_EQ(MenuRewards::DueText(-1), "ALL CLAIMED");
    EXPECT_EQ(MenuRewards::DueText(23 * kHour + 59 * kMinute + 5), "23:59:05");
    // Exactly 24 hours still reads as a clock, since that is the full wait just after a claim.
    // Anything longer switches to days, rounded up: 86401 s gives "2 DAYS".
    EXPECT_EQ(MenuRewards::DueText(24 * kHour), "24:00:00") << "right after a claim";
    // A claim stored in the future (the clock moved back a year): days, not 8784 hours.
    EXPECT_EQ(MenuRewards::DueText(366 * 24 * kHour), "366 DAYS");
    EXPECT_EQ(MenuRewards::DueText(24 * kHour + 1), "2 DAYS");
}

// The home button's label keeps to one line: a text longer than "23:59:59" is set smaller.
TEST_F(DailyBonusTest, TheButtonLabelShrinksToFitALongerText) {
    auto* label = engine.CreateObject("label")->Add<sluice::Text>();
    label->fontSize = 34;
    engine.CreateObject("rewards")->Add<MenuRewards>()->dailyButtonTxt = label;
    DailyBonus::AddDailyCoins();
    Run(0.1);
    EXPECT_EQ(label->text, "24:00:00");
    EXPECT_FLOAT_EQ(label->fontSize, 34);
    // Stores the finished state directly in place of making eight claims. The next frames must
    // pick it up from the settings.
    sluice::StoredSettings::SetInt(SaveKeys::dayKey.name, 8);
    Run(0.1);
    EXPECT_EQ(label->text, "ALL CLAIMED");
    // "ALL CLAIMED" has 11 characters against the 8 of "23:59:59", so the size drops from 34 to 34
    // * 8 / 11, about 24.7.
    EXPECT_FLOAT_EQ(label->fontSize, 34.0f * 8 / 11);
}

// The session's daily popup does not open under another popup (the reminder gift at start): it
// waits until that one has closed.
TEST_F(DailyPopupTest, TheSessionPopupWaitsForAnOpenFrameworkPopup) {
    DailyRewardPopup* popup = Build();
    auto* rewards = engine.CreateObject("rewards")->Add<MenuRewards>();
    rewards->dailyPopup = popup;
    // The stored session count has to reach this value before the session popup opens at all.
    // Otherwise the check under the gift would pass for the wrong reason.
    sluice::StoredSettings::SetInt(SaveKeys::sessionCount.name, MenuRewards::kFirstPopupSession);
    auto* gift = engine.CreateObject("NotificationReward")->Add<NotificationRewardHandler>();
    // The fake screens report an engagement popup for as long as this object is active, which is
    // what holds the daily popup back.
    screens.engagementPopup = gift;
    gift->Open();
    rewards->OpenSessionPopup();
    Run(2.5);
    EXPECT_FALSE(popup->sceneObject()->activeOwn()) << "not under the other popup";
    gift->ContinueBtnClick();
    // A blocked opening is tried again after kRetryDelay, so one full delay and a few frames must
    // be enough once the gift has closed.
    Run(MenuRewards::kRetryDelay + 0.1);
    EXPECT_TRUE(popup->sceneObject()->activeOwn()) << "once it has closed";
}

TEST(DailyPopupText, SaysWhatIsTrueAndOffersTheVideoOnlyWhenItPays) {
    const struct {
        long long secondsLeft;
        int coinsDue;
        const char* coins;
        const char* claim;
        bool video;
    } cases[] = {{0, 500, "+500", "CLAIM", true},
                 {5 * kHour, 0, "NEXT IN 05:00:00", "OK", false},
                 {-1, 0, "ALL CLAIMED", "OK", false}};
    for (const auto& c : cases) {
        const MenuRewards::DailyTexts t = MenuRewards::DailyPopupTexts(c.secondsLeft, c.coinsDue);
        EXPECT_EQ(t.coins, c.coins);
        EXPECT_EQ(t.claim, c.claim) << c.coins;
        EXPECT_EQ(t.offerVideo, c.video) << c.coins;
    }
    EXPECT_EQ(MenuRewards::DailyPopupTexts(-1, 0).line.find("every day"), std::string::npos)
        << "no \"come back\" once every gift is taken";
}

// The menu's popup: the x2 video appears with the claim while a claim is due, and not at all
// when nothing is (watching it would pay nothing).
TEST_F(DailyPopupTest, TheVideoIsOfferedOnlyWhileAClaimIsDue) {
    DailyRewardPopup* popup = Build();
    sluice::SceneObject* o = engine.CreateObject("rewards");
    auto* rewards = o->Add<MenuRewards>();
    rewards->dailyPopup = popup;
    sluice::SceneObject* design = popup->rewardPopupTypes[0].Get();
    sluice::SceneObject* claim = popup->claimButtons[0].Get();
    sluice::SceneObject* video = engine.CreateObject("video", design);
    rewards->dailyClaimBtns = {claim};
    rewards->dailyVideoBtns = {video};
    // Only shortens the popup's list. The design and claim pointers taken above belong to entry 0
    // and stay in use.
    popup->rewardPopupTypes.resize(1);  // one design, so the same buttons every time
    rewards->OpenDaily();
    // Just past the 3 s after which the claim controls appear.
    Run(3.2);
    EXPECT_TRUE(claim->activeOwn());
    EXPECT_TRUE(video->activeOwn()) << "a claim is due";
    // The bonus and the popup are separate steps here: this call takes the coins, the next one
    // closes the popup. The second opening then finds nothing due.
    rewards->Claim();
    popup->ClaimReward();
    rewards->OpenDaily();
    Run(3.2);
    // The claim control still appears with nothing due, since it is also the way to close the
    // popup.
    EXPECT_TRUE(claim->activeOwn());
    EXPECT_FALSE(video->activeOwn()) << "nothing is due";
}

}  // namespace
}  // namespace progression_test
