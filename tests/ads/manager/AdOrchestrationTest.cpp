// The ad manager's dispatch on the game clock: the session, start-delay and gap rules of the
// interstitial turns, the request schedule, the markers, the menu ad, the rewarded dispatch
// and the analytics level event.
#include <gtest/gtest.h>

#include "../AdsFixture.h"

using namespace game;

namespace ads_test {
namespace {

using sluice::AdFormat;
using sluice::AdNetwork;
using Fill = sluice::AdNetworkPlan::Fill;

// Moves a game clock by hand against an ad sandbox and checks what the ad manager did: loads
// started, ads shown, rotation index, stored markers and callback outcomes. An interstitial case
// fills a rotation through Configure, requests a load, runs the clock until it is ready, then
// takes a turn directly with ShowAd or through a page report to RunActions. Rewarded cases do the
// same with the second list given to Configure. The manager's settings are static, so a test sets
// the values it depends on before the call that reads them.
class AdOrchestration : public AdsTest {};

// One row of the session and start-delay rules. A session below startFromSession is held back
// however late it is: 2 against 3 fails even at 100 s.
struct TurnCase {
    const char* name;
    int startFromSession;
    int session;
    double gameTime;
    bool turnTaken;
};

class InterstitialTurn : public AdsTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(InterstitialTurn, FollowsTheSessionAndStartDelayRules) {
    const TurnCase& c = GetParam();
    AdManager::settings.AdsStartFromSession = c.startFromSession;
    sluice::StoredSettings::SetInt("SessionCount", c.session);
    Configure({2, 1}, {});
    ads->rotation.RequestAdWithDelay();
    Run(2);
    // The session rule already stops the request, while the start delay does not: the first
    // session at 30 s has its load started and still gets no turn.
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), c.session >= c.startFromSession ? 1 : 0);
    // This is a point on the game clock, not a further wait. Every row lies beyond the 2 s already
    // run, so the load is done before the turn is tried.
    RunToGameTime(c.gameTime);
    // Taken just before the turn, so the comparison at the end needs no assumption about the
    // starting value.
    const float lastBefore = AdManager::settings.LastAdShownTime;
    // The rotation has two entries, so a taken turn is visible as the index going from 0 to 1.
    ads->rotation.ShowAd();
    EXPECT_EQ(Shown(), c.turnTaken ? 1u : 0u);
    EXPECT_EQ(ads->rotation.AdIndexAtRAdsList, c.turnTaken ? 1 : 0)
        << "a held-back turn keeps its place";
    EXPECT_EQ(AdManager::settings.LastAdShownTime != lastBefore, c.turnTaken);
}

// A startFromSession of 0 leaves only the start delay at work. The delay binds the first session
// alone: 30 s is too early and 61 s is enough, while sessions two and three pass at 5 s. Session 3
// against 3 shows that the limit itself counts as reached.
INSTANTIATE_TEST_SUITE_P(
    Rules, InterstitialTurn,
    testing::Values(TurnCase{"SessionTwoBeforeStartFromSessionThree", 3, 2, 100, false},
                    TurnCase{"SessionThreeWithStartFromSessionThree", 3, 3, 5, true},
                    TurnCase{"FirstSessionAt30sBeforeTheStartDelay", 0, 1, 30, false},
                    TurnCase{"FirstSessionAt61s", 0, 1, 61, true},
                    TurnCase{"SecondSessionAtOnce", 0, 2, 5, true}),
    [](const testing::TestParamInfo<TurnCase>& p) { return std::string(p.param.name); });

TEST_F(AdOrchestration, TheGapHoldsBackATurnWithoutMovingTheRotation) {
    Configure({2, 2}, {});
    ads->rotation.RequestAdWithDelay();
    Run(2);
    ads->rotation.ShowAd();
    ASSERT_EQ(Shown(), 1u);
    sandbox.PressClose();  // not yet: 3 s
    Run(3.1);
    ASSERT_TRUE(sandbox.PressClose());
    // A second ad is loaded on purpose. Without it the held-back turn below would pass simply
    // because there was nothing to show.
    ads->rotation.RequestAdWithDelay();
    Run(2);
    // The stored time is a float, which a double holds exactly, so the equality check further down
    // is sound.
    const double shownAt = AdManager::settings.LastAdShownTime;
    RunToGameTime(shownAt + 40);
    ads->rotation.ShowAd();
    EXPECT_EQ(Shown(), 1u) << "40 s after the last with AdDelay 90";
    EXPECT_EQ(ads->rotation.AdIndexAtRAdsList, 1);
    EXPECT_EQ(AdManager::settings.LastAdShownTime, shownAt);
    // The gap counts from the time the last ad was shown, not from its closing, and 90 s after
    // that is already enough.
    RunToGameTime(shownAt + 90);
    ads->rotation.ShowAd();
    EXPECT_EQ(Shown(), 2u);
}

TEST_F(AdOrchestration, ARotationOfNoneThenAdMobSpendsItsFirstTurnOnNothing) {
    Configure({1, 2}, {});
    ads->rotation.RequestAdWithDelay();  // code 1 requests nothing
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 0);
    // The empty turn is taken at 10 s, so the 90 s gap lasts until 100 s: the try at 60 s is
    // refused and the one at 100.5 s goes through.
    RunToGameTime(10);
    ads->rotation.ShowAd();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(ads->rotation.AdIndexAtRAdsList, 1);
    EXPECT_FLOAT_EQ(AdManager::settings.LastAdShownTime, 10) << "the empty turn restarts the gap";
    // The index now points at code 2, so this request does load an ad. The refusal at 60 s is
    // therefore the gap's doing.
    ads->rotation.RequestAdWithDelay();
    RunToGameTime(60);
    ads->rotation.ShowAd();
    EXPECT_EQ(Shown(), 0u) << "inside the gap";
    RunToGameTime(100.5);
    ads->rotation.ShowAd();
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(Last().network, AdNetwork::AdMob);
}

TEST_F(AdOrchestration, ARequestInsideTheGapWaitsHalfOfWhatIsLeft) {
    Configure({1, 2}, {});
    RunToGameTime(10);
    ads->rotation.ShowAd();  // the empty turn: the last interstitial counts from 10 s
    RunToGameTime(70);
    // RequestAd looks at the gap and puts the load off. At 70 s there are 30 s left until 100 s,
    // half of that is 15 s, so the load starts at 85 s, still inside the gap, and has time to
    // finish before a turn is allowed.
    ads->rotation.RequestAd();
    EXPECT_TRUE(ads->IsCallPending("RequestAdWithDelay"));
    // The two checks sit 0.2 s either side of 85 s to leave room for the frame step.
    RunToGameTime(84.8);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 0);
    RunToGameTime(85.2);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 1) << "(10 + 90 - 70) / 2 = 15 s later";
}

TEST_F(AdOrchestration, ARequestAfterTheGapLoadsAtOnceAndNoneWithoutNetwork) {
    Configure({2}, {});
    reachable = false;
    // A request without network is dropped, not queued: no load starts and no delayed call is left
    // behind. A later request has to be made once the network is back.
    ads->rotation.RequestAd();
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 0);
    EXPECT_FALSE(ads->IsCallPending("RequestAdWithDelay"));
    reachable = true;
    ads->rotation.RequestAd();
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 1);
}

TEST_F(AdOrchestration, TheLevelCompleteReportShowsTheInterstitialAfterItsDelay) {
    Configure({2}, {});
    AdManager::settings.LcAdDelay = 2;
    // The start of a level asks for the ad that its end will show, so leaving out this report
    // would leave nothing to show at level complete.
    ads->RunActions(AdManager::InGame, 4, 0);
    Run(2);  // the request after AdCallDelay, then the load
    ads->RunActions(AdManager::LC, 4, 80);
    // The two waits bracket the 2 s delay: nothing at 1.9 s, the ad by 2.1 s.
    Run(1.9);
    EXPECT_EQ(Shown(), 0u);
    Run(0.2);
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(Stored("Admob_Normal_Complete"), 1);
}

TEST_F(AdOrchestration, AnInterstitialDueAfterThePlayerMovedOnIsDropped) {
    Configure({2, 2}, {});
    AdManager::settings.LcAdDelay = 1;
    ads->RunActions(AdManager::InGame, 4, 0);
    Run(2);
    ads->RunActions(AdManager::LC, 4, 80);
    Run(0.1);
    // This arrives 0.1 s into the 1 s delay. The delayed show looks at the current page when it
    // fires, finds a level being played and gives up.
    ads->RunActions(AdManager::InGame, 5, 0);  // the next level is on screen
    Run(1.5);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(ads->rotation.AdIndexAtRAdsList, 0) << "a dropped interstitial takes no turn";
    // Shows that the drop cost nothing: had it restarted the gap, this interstitial would be held
    // back too.
    ads->RunActions(AdManager::LC, 5, 80);
    Run(1.1);
    EXPECT_EQ(Shown(), 1u) << "the page it was for is still showing";
}

// The rotation and prompts parts make their delayed calls through a manager. After a copy they
// must use the new one, otherwise its timers would run on the source object.
TEST_F(AdOrchestration, ACopiedManagerSchedulesItsDelayedCallsOnItself) {
    Configure({2}, {});
    AdManager::settings.LcAdDelay = 1;
    auto* copy = engine.Clone(*ads->sceneObject())->Get<AdManager>();
    ASSERT_NE(copy, nullptr);
    copy->RunActions(AdManager::LC, 4, 80);
    EXPECT_TRUE(copy->IsCallPending("ShowAdOnPage"));
    EXPECT_FALSE(ads->IsCallPending("ShowAdOnPage"));
    copy->prompts.PopUpDelayTime = 0.5f;
    AdManager::settings.SharingPopInLevels = {4};
    // The prompt decision needs a network, and without one nothing would be scheduled to check.
    reachable = true;
    EXPECT_TRUE(copy->prompts.CheckAndDisplayPopUp(4));
    EXPECT_TRUE(copy->IsCallPending("ShowSharePopUp"));
    EXPECT_FALSE(ads->IsCallPending("ShowSharePopUp"));
}

TEST_F(AdOrchestration, WithoutDelayTheInterstitialShowsBeforeThePageChanges) {
    Configure({2}, {});
    AdManager::settings.LfAdDelay = 0;
    ads->RunActions(AdManager::InGame, 4, 0);
    Run(2);
    // With a delay of 0 the ad is shown inside this call. No Run follows, so a show put off even
    // to the next frame would fail the check.
    ads->RunActions(AdManager::LF, 4, 80);
    EXPECT_EQ(Shown(), 1u);
}

// Links a page report and level to the stored key it must set to 1.
struct MarkerCase {
    const char* name;
    AdManager::PageType page;
    int level;
    const char* key;
};

class Markers : public AdsTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, AreWrittenOnceWhenFirstReported) {
    // Guards against a key left over from elsewhere, which would let the test pass without the
    // report writing anything.
    ASSERT_FALSE(sluice::StoredSettings::HasKey(GetParam().key));
    ads->RunActions(GetParam().page, GetParam().level, 0);
    EXPECT_EQ(Stored(GetParam().key), 1);
}

// Levels 9 and 10 stand on the two sides of a change in key form: level 9 puts its number in the
// key, as in 9_Start, while level 10 writes the plain StartEvent. The other pages use a key
// without a level.
INSTANTIATE_TEST_SUITE_P(
    Pages, Markers,
    testing::Values(MarkerCase{"Level9Start", AdManager::InGame, 9, "9_Start"},
                    MarkerCase{"Level9Complete", AdManager::LCPage, 9, "9_Complete"},
                    MarkerCase{"Level9Fail", AdManager::LFPage, 9, "9_Fail"},
                    MarkerCase{"Level10Start", AdManager::InGame, 10, "StartEvent"},
                    MarkerCase{"Level10Complete", AdManager::LCPage, 10, "CompleteEvent"},
                    MarkerCase{"Level10Fail", AdManager::LFPage, 10, "FailEvent"},
                    MarkerCase{"Menu", AdManager::Menu, 1, "MenuEvent"},
                    MarkerCase{"LevelSelection", AdManager::LvlSelection, 1, "LevelSelectionEvent"},
                    MarkerCase{"Upgrade", AdManager::Upgrade, 1, "UpgradeEvent"}),
    [](const testing::TestParamInfo<MarkerCase>& p) { return std::string(p.param.name); });

TEST_F(AdOrchestration, TheMenuAdShowsOnTheMenuEveryVisitButOnTheCompletePageOnce) {
    // The two flags that are set cover the two pages reported in the loop below.
    AdManager::settings.MenuAdInPages = {1, 0, 0, 1, 0};
    AdManager::settings.IsMenuAdOnlyOnce = 0;
    ads->MenuAdTextures = {"menu_ad_1.png"};
    // Has to follow the filling of the image list, because the index stays at -1 while there is no
    // image.
    ads->SetCurrentMenuAdIndex();
    std::vector<int> opened;
    ads->rotation.openMenuAdPage = [&](int image) { opened.push_back(image); };
    for (int i = 0; i < 2; ++i) {
        ads->RunActions(AdManager::Menu, 1, 0);
        ads->RunActions(AdManager::LCPage, 1, 0);
    }
    // Two rounds give 2 menu openings and 1 on the complete page. The once-only setting is off,
    // yet the complete page still remembers that it has opened its ad.
    EXPECT_EQ(opened.size(), 3u) << "the menu twice, the complete page once";
    EXPECT_FALSE(ads->rotation.IsMenuAdOpenedInMenu);
    EXPECT_TRUE(ads->rotation.IsMenuAdOpenedInLC);
}

// Each call moves on to the next slot that has an image: from -1 to 0, past slot 1 to 2, then
// round to 0.
TEST_F(AdOrchestration, TheMenuAdIndexSkipsMissingImagesAndWraps) {
    ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(ads->rotation.CurrentMenuAdIndex, -1) << "no image yet";
    ads->MenuAdTextures = {"a.png", "", "c.png"};
    ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(ads->rotation.CurrentMenuAdIndex, 0);
    ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(ads->rotation.CurrentMenuAdIndex, 2);
    ads->SetCurrentMenuAdIndex();
    EXPECT_EQ(ads->rotation.CurrentMenuAdIndex, 0);
}

TEST_F(AdOrchestration, SendsTheLevelEventForStartsCompletionsAndFailsOnly) {
    // Walks the enum by value, so a page type added between these two is covered without touching
    // the test. The expected names below follow the enum's order as well.
    for (int page = AdManager::Menu; page <= AdManager::LFPage; ++page)
        ads->RunActions(static_cast<AdManager::PageType>(page), 12, 0);
    ASSERT_EQ(analytics.sent().size(), 3u);
    const char* want[] = {"Level Start", "Level Complete", "Level Fail"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(analytics.sent()[i].find(want[i]), std::string::npos) << analytics.sent()[i];
        // The closing quote matters: without it Level120 would match too.
        EXPECT_NE(analytics.sent()[i].find("\"Level12\""), std::string::npos);
    }
}

TEST_F(AdOrchestration, SendsNoLevelEventBeforeTheAnalyticsAnswer) {
    auto* late = engine.CreateObject("Late")->Add<AnalyticsSetup>();
    engine.Tick(0.001);  // its first frame asks; the answer comes at the frame's end
    EXPECT_TRUE(late->firebaseInitialized);
    // This instance answers that analytics is not available, so the setup component never becomes
    // ready.
    sluice::Analytics refusing(false);
    sluice::Analytics::SetCurrent(&refusing);
    refusing.AttachTo(engine);
    auto* unready = engine.CreateObject("Unready")->Add<AnalyticsSetup>();
    engine.Tick(0.001);
    EXPECT_FALSE(unready->firebaseInitialized);
    // An event sent while not ready must not reach the service.
    unready->SetGameAnalyticsEvent(AdManager::InGame, 1);
    EXPECT_TRUE(refusing.sent().empty());
    // The refusing instance is a local, so the static pointer has to be set back before it goes
    // out of scope.
    sluice::Analytics::SetCurrent(&analytics);
}

// closeAfter is how long the video runs before it is closed, and rewarded is the outcome the
// callback must then get.
struct VideoCase {
    const char* name;
    int code;
    double closeAfter;
    bool rewarded;
};

class RewardedVideo : public AdsTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideo, ReportsItsOutcomeToTheCallbackOnce) {
    Configure({}, {GetParam().code}, /*audience=*/true);
    ads->RunActions(AdManager::Menu, 1, 0);  // preloads the rotation's videos
    Run(2);
    std::vector<bool> outcomes;
    ads->ShowRewardVideoWithCallback([&](bool r) { outcomes.push_back(r); });
    Run(0.1);
    ASSERT_TRUE(sandbox.Showing());
    Run(GetParam().closeAfter);
    ASSERT_TRUE(sandbox.PressClose());
    // Leaves time for a late second report. Comparing the whole list then catches both a wrong
    // outcome and a repeated one.
    Run(1);
    EXPECT_EQ(outcomes, std::vector<bool>{GetParam().rewarded});
    EXPECT_EQ(all->IsRewardVideoRequested, false) << "the next video may show";
}

// Closing after 2 s loses the reward for codes 2 and 3, but code 4 pays all the same. That
// difference is expected behaviour here, so a shared early-close rule would break the last row.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedVideo,
    testing::Values(VideoCase{"AdMobWatched", 2, 5.2, true},
                    VideoCase{"AdMobClosedEarly", 2, 2, false},
                    VideoCase{"ThirdAdsFinished", 3, 5.2, true},
                    VideoCase{"ThirdAdsSkipped", 3, 2, false},
                    VideoCase{"AudienceNetworkWatched", 4, 5.2, true},
                    VideoCase{"AudienceNetworkClosedEarlyStillRewards", 4, 2, true}),
    [](const testing::TestParamInfo<VideoCase>& p) { return std::string(p.param.name); });

TEST_F(AdOrchestration, AVideoWithoutCallbackPaysThroughTheRewardHandler) {
    Configure({}, {2});
    ads->videos.RequestRewardVideo();
    Run(2);
    std::vector<int> paid;
    // With no callback given, the outcome goes to this static handler together with the amount and
    // reward type passed to ShowRewardVideo.
    RewardedVideos::videoRewardHandler = [&](bool rewarded, int coins, AdManager::RewardType type) {
        if (rewarded && type == AdManager::RewardType::Coins) paid.push_back(coins);
    };
    ads->videos.ShowRewardVideo(50, AdManager::RewardType::Coins);
    Run(5.2);
    sandbox.PressClose();
    Run(0.2);
    EXPECT_EQ(paid, std::vector<int>{50});
}

TEST_F(AdOrchestration, EveryRewardedTurnMovesTheRotationEvenWithNothingToShow) {
    Configure({}, {1, 2});
    int calls = 0;
    // Code 1 has no video, so the turn only moves the index from 0 to 1. The callback is not
    // called at all, not even with false, so a caller must not wait on it to continue.
    ads->ShowRewardVideoWithCallback([&](bool) { ++calls; });
    EXPECT_EQ(ads->videos.AdIndexAtVideoRAdsList, 1);
    Run(2);
    EXPECT_EQ(calls, 0) << "nothing showed, nothing is reported";
    EXPECT_FALSE(sandbox.Showing());
}

}  // namespace
}  // namespace ads_test
