// Coins after rewarded videos: the video-for-coins control, the reward sink, the claim popup.
#include <string>

#include "ProgressionFixture.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/IAPCallbacksHandler.h"
#include "progression/SaveKeys.h"
#include "progression/VideoUpgradePopup.h"
#include "progression/WatchVideoCoins.h"

using namespace game;

namespace progression_test {
namespace {

using sluice::SceneObject;

// Puts the reward sink and the claim popup on one scene object and wires the popup's controls.
// Tests trigger rewards through the sink, the popup or a separate video control, then compare the
// coin total.
class VideoGrantsTest : public ProgressionTest {
  protected:
    VideoGrantsTest() {
        // The popup's object references are assigned before construction ends, so the components
        // are fully wired by then.
        engine.BeginConstruction();
        SceneObject* o = engine.CreateObject("claim popup");
        sink = o->Add<IAPCallbacksHandler>();
        popup = o->Add<CoinsClaimPopHandler>();
        popup->PopUp = engine.CreateObject("panel", o);
        popup->PopUp->Add<sluice::UiRect>();
        popup->CloseBtn = engine.CreateObject("close", popup->PopUp.Get());
        popup->CloseBtn->Add<sluice::Button>();
        popup->Desc = engine.CreateObject("desc", o)->Add<sluice::Text>();
        popup->RewardDesc = engine.CreateObject("reward", o)->Add<sluice::Text>();
        engine.EndConstruction();
    }
    // Looks at the object that carries both components, not at the inner panel.
    bool PopupOpen() const { return popup->sceneObject()->activeOwn(); }

    IAPCallbacksHandler* sink = nullptr;
    CoinsClaimPopHandler* popup = nullptr;
};

TEST_F(VideoGrantsTest, TwoQuickVideosOnOneControlPayEachInTheFrameOfItsReward) {
    auto* control = engine.CreateObject("video coins")->Add<WatchVideoCoins>();
    control->CoinsToAdd = 250;
    control->WatchVideoToGetCoins();
    // No frame runs between the call and this check, so a payment delayed by a timer or an
    // animation would fail here.
    EXPECT_EQ(Coins(), 250);
    Run(0.5);
    control->WatchVideoToGetCoins();
    EXPECT_EQ(Coins(), 500);
    // Three more seconds would expose a late second payment from either video.
    Run(3);
    EXPECT_EQ(Coins(), 500) << "each paid once";
}

// Earned is paid: the page may be left, or the control gone, before the video ends.
TEST_F(VideoGrantsTest, TheGrantArrivesEvenAfterThePageIsLeftOrGone) {
    SceneObject* pageObject = engine.CreateObject("page");
    auto* control = pageObject->Add<WatchVideoCoins>();
    // CoinsToAdd is left untouched, so the 1000 expected below is the control's default amount.
    control->WatchVideoToGetCoins();
    pageObject->Activate(false);
    Run(2.1);
    EXPECT_EQ(Coins(), 1000);

    // With hold set, the reward callback waits in ads.pending until the test calls it, which lets
    // the page be destroyed first.
    ads.hold = true;
    pageObject->Activate(true);
    control->CoinsToAdd = 300;
    control->WatchVideoToGetCoins();
    sluice::Destroy(pageObject);
    Run(0.1);
    ASSERT_EQ(ads.pending.size(), 1u);
    // The control is gone by now, so the callback must not depend on it. The 300 has to come from
    // the request: 1000 + 300 = 1300.
    ads.pending[0](true);
    EXPECT_EQ(Coins(), 1300);
}

// A kill right after the reward's frame keeps the coins: they are in that frame's commit.
TEST_F(VideoGrantsTest, TheRewardsFrameCommitsItsCoins) {
    CommitRecorder& recorder = RecordCommits();
    StoreManager::AddCoins(40);
    auto* control = engine.CreateObject("video coins")->Add<WatchVideoCoins>();
    control->CoinsToAdd = 250;
    ads.hold = true;
    control->WatchVideoToGetCoins();
    Run(0.5);
    ads.pending[0](true);
    // The commit happens as the frame ends, so one tick is needed before the newest save can hold
    // 40 + 250 = 290.
    engine.Tick(kFrame);
    EXPECT_EQ(recorder.saves.back().GetInt(SaveKeys::totalCoins.name, 0), 290);
    Run(3);
    // Every recorded save is a state the game could restart from, so each must hold the total
    // before or after the reward and nothing in between.
    for (sluice::MemorySettingsStore save : recorder.saves) {
        const int coins = save.GetInt(SaveKeys::totalCoins.name, 0);
        EXPECT_TRUE(coins == 40 || coins == 290) << coins;
    }
}

TEST_F(VideoGrantsTest, ASkippedVideoPaysNothing) {
    ads.watched = false;
    engine.CreateObject("video coins")->Add<WatchVideoCoins>()->WatchVideoToGetCoins();
    Run(3);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(VideoGrantsTest, TheNotificationBurstPaysAThousand) {
    auto* control = engine.CreateObject("video coins")->Add<WatchVideoCoins>();
    // The burst ignores this amount: 5 is set, yet 1000 is paid.
    control->CoinsToAdd = 5;
    control->NotifCoinAnimation();
    Run(2.1);
    EXPECT_EQ(Coins(), 1000);
}

// The reason (why) selects the thank-you text, while the reward type (kind) decides whether coins
// are paid and whether the popup opens.
struct SinkCase {
    const char* name;
    RewardDescType why;
    RewardType kind;
    int coins;
    bool paid;
    bool popup;
    const char* desc;  // the thank-you text when the popup opens
};

class RewardSink : public VideoGrantsTest, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(RewardSink, PaysAndThanksAsTheKindSays) {
    const SinkCase& c = GetParam();
    sink->AddCoins(c.coins, c.why, c.kind);
    // The balance starts at zero, so an unpaid kind must leave exactly 0.
    EXPECT_EQ(Coins(), c.paid ? c.coins : 0);
    EXPECT_EQ(PopupOpen(), c.popup);
    if (c.popup) {
        EXPECT_EQ(popup->Desc->text, c.desc);
        EXPECT_EQ(popup->RewardDesc->text, "Your reward " + std::to_string(c.coins) + " Coins");
    }
}

// The last two rows separate paying from thanking: WelcomeGift with 500 pays nothing and opens
// nothing, while WatchVideoAgain pays its 100 without a popup. Notification does open the popup,
// but with an empty thank-you line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardSink,
    ::testing::Values(SinkCase{"Sharing", RewardDescType::Sharing, RewardType::Coins, 50, true,
                               true, "Thank you for Sharing!"},
                      SinkCase{"Rating", RewardDescType::Rating, RewardType::Coins, 70, true, true,
                               "Thank you for Rating!"},
                      SinkCase{"Video", RewardDescType::WatchVideo, RewardType::Coins, 300, true,
                               true, "Thank you for Watching!"},
                      SinkCase{"Notification", RewardDescType::Notification, RewardType::Coins, 20,
                               true, true, ""},
                      SinkCase{"WelcomeGift", RewardDescType::WelcomeGift, RewardType::WelcomeGift,
                               500, false, false, ""},
                      SinkCase{"RepeatVideo", RewardDescType::WatchVideo,
                               RewardType::WatchVideoAgain, 100, true, false, ""}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(VideoGrantsTest, AVideoWithoutItsOwnCallbackPaysWhatTheAdManagerPromised) {
    ads.videoCoins = 120;
    // False means the video was not completed, so the promised 120 must stay unpaid.
    sink->VideoRewardCallback(false);
    EXPECT_EQ(Coins(), 0);
    sink->VideoRewardCallback(true);
    EXPECT_EQ(Coins(), 120);
    ads.videoType = RewardType::DoubleCoins;
    sink->VideoRewardCallback(true);
    EXPECT_EQ(Coins(), 120) << "double coins are only logged";
}

TEST_F(VideoGrantsTest, TheCloseControlIsUnusableForTwoAndAHalfSeconds) {
    popup->Open(50, RewardDescType::Sharing);
    auto* close = popup->CloseBtn->Get<sluice::Button>();
    // The checks at 2.4 and 2.4 + 0.15 = 2.55 seconds bracket the 2.5 second wait. The control
    // becomes usable first and has grown to full scale by 3.05 seconds.
    Run(2.4);
    EXPECT_FALSE(close->interactable);
    EXPECT_EQ(popup->CloseBtn->transform().localScale().x, 0) << "not shown yet";
    Run(0.15);
    EXPECT_TRUE(close->interactable);
    Run(0.5);
    EXPECT_NEAR(popup->CloseBtn->transform().localScale().x, 1, 1e-4);
    // Opening again starts the wait again.
    popup->Open(50, RewardDescType::Sharing);
    EXPECT_FALSE(close->interactable);
}

TEST_F(VideoGrantsTest, OneMoreVideoFromThePopupPaysWithoutReopeningIt) {
    popup->Open(50, RewardDescType::Rating);
    popup->WatchVideoClick();
    // The 50 given to Open is only shown, not paid, so the whole balance is the 100 from the extra
    // video.
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(PopupOpen());
    // Two messages are expected in this order, and they differ in the capital letter of "Coins".
    const std::vector<std::string> toasts = {"100 coins added successfully",
                                             "100 Coins added successfully"};
    EXPECT_EQ(ads.toasts, toasts);
}

TEST_F(VideoGrantsTest, TheWatchVideoPopupRotatesItsDesignsAndClosesAfterAVideo) {
    engine.BeginConstruction();
    SceneObject* o = engine.CreateObject("offer");
    auto* offer = o->Add<VideoUpgradePopup>();
    for (int i = 0; i < 2; ++i) {
        SceneObject* d = engine.CreateObject("design", o);
        d->Add<sluice::UiRect>();
        offer->rewardPopupTypes.emplace_back(d);
    }
    engine.EndConstruction();
    int rewarded = 0;
    offer->videoRewarded = [&] { ++rewarded; };
    std::vector<int> shown;
    // Three rounds over two designs make the rotation wrap: design 0, design 1, then 0 again. Each
    // round must also close the offer by itself, because the loop never does.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(offer->Open());
        shown.push_back(offer->rewardPopupTypes[0]->activeOwn() ? 0 : 1);
        offer->WatchUpgradeVideo();
        EXPECT_FALSE(o->activeOwn());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(rewarded, 3);
}

}  // namespace
}  // namespace progression_test
