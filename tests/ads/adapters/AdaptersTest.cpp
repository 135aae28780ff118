// The adapters' fall-backs, retries and flags across the three sandbox networks.
#include <gtest/gtest.h>

#include <filesystem>

#include "../AdsFixture.h"
#include "platform/ads/AdMob.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/Toast.h"

using namespace game;

namespace ads_test {
namespace {

using sluice::AdFormat;
using sluice::AdNetwork;
using Fill = sluice::AdNetworkPlan::Fill;

// These tests share one rhythm: Configure sets the rotations, Plan decides which networks fill,
// Run moves the manual clock, and the sandbox's journal, its load counts and the handlers' flags
// are read afterwards. The sandbox fills everything until Plan says otherwise, so a network left
// out of a test's plan can still load and show.
class Adapters : public AdsTest {};

TEST_F(Adapters, ARewardedVideoFallsThroughToAudienceNetworkAndRewardsOnClose) {
    Configure({}, {2}, /*audience=*/true);
    // AdMob is refused before the first request, so its rewarded video cannot load and the
    // Audience Network one, loaded by hand on the next line, is the only candidate.
    Plan(AdNetwork::AdMob, Fill::Never);
    fb->LoadFBRewardedVideo();
    ads->videos.RequestRewardVideo();
    Run(2);
    ASSERT_TRUE(fb->IsRewardLoaded);
    ASSERT_FALSE(all->AdmobRewardedLoaded());
    // Keeping every outcome in a list checks the number of calls as well as the value: {true} also
    // means the callback ran just once.
    std::vector<bool> outcomes;
    ads->ShowRewardVideoWithCallback([&](bool r) { outcomes.push_back(r); });
    Run(0.1);
    ASSERT_TRUE(sandbox.Showing());
    EXPECT_EQ(Last().network, AdNetwork::AudienceNetwork);
    EXPECT_EQ(Stored("FB_Reward"), 1);
    Run(1);
    sandbox.PressClose();  // long before the end
    Run(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

// The rotation holds two turns, so the refused second request can be seen in the index: it goes 0,
// 1 and back to 0, although only one ad reached the screen.
TEST_F(Adapters, ASecondRewardedRequestIsRefusedWhileOneShows) {
    Configure({}, {2, 2});
    ads->videos.RequestRewardVideo();
    Run(2);
    std::vector<int> told;
    ads->ShowRewardVideoWithCallback([&](bool) { told.push_back(1); });
    Run(0.5);
    ads->ShowRewardVideoWithCallback([&](bool) { told.push_back(2); });
    Run(0.5);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_EQ(ads->videos.AdIndexAtVideoRAdsList, 0) << "both turns were used";
    Run(5);
    sandbox.PressClose();
    Run(0.2);
    // Each callback records its own number, so {2} shows both that the newer one ran once and that
    // the replaced one was not called at all.
    EXPECT_EQ(told, std::vector<int>{2}) << "the newer callback replaced the first";
}

TEST_F(Adapters, NothingToShowEndsInTheToastAndNoOutcome) {
    Configure({}, {2});
    Plan(AdNetwork::AdMob, Fill::Never);
    // Both outcomes would raise this counter, so 0 means the caller is told neither true nor
    // false.
    int calls = 0;
    ads->ShowRewardVideoWithCallback([&](bool) { ++calls; });
    Run(1);
    EXPECT_EQ(calls, 0);
    sluice::Toast* toast = engine.FindFirst<sluice::Toast>(true);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), "No video is ready yet. Please try again soon.")
        << "a sentence for the player, not a log line";
}

class InterstitialRetry : public AdsTest, public testing::WithParamInterface<bool> {};

// The first request starts one AdMob load, which fails, and one Audience Network load, after which
// RequestNextAdInFail stands at 1 and blocks further tries. The second request adds another AdMob
// load. It adds an Audience Network load only when the first one failed, hence 1 or 2.
TEST_P(InterstitialRetry, AFailedAdMobLoadTriesAudienceNetworkOnceAndNoMore) {
    const bool audienceFills = GetParam();
    Configure({2, 4}, {}, /*audience=*/true);
    Plan(AdNetwork::AdMob, Fill::Never);
    if (!audienceFills) Plan(AdNetwork::AudienceNetwork, Fill::Never);
    ads->rotation.RequestAdWithDelay();
    // Five seconds cover the delay, the failed load and the retry, with time left in which an
    // unwanted further load would show in the counts.
    Run(5);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 1);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AudienceNetwork), 1);
    EXPECT_EQ(fb->IsInterstitialLoaded, audienceFills);
    EXPECT_EQ(all->RequestNextAdInFail, 1);
    ads->rotation.RequestAdWithDelay();  // a new request allows one retry again
    Run(5);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 2);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AudienceNetwork), audienceFills ? 1 : 2)
        << "a loaded Audience Network interstitial is not loaded again";
}

INSTANTIATE_TEST_SUITE_P(Audience, InterstitialRetry, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "AudienceNetworkFills" : "AudienceNetworkFailsToo";
                         });

// Two loads are the request plus one retry, which RequestCount records as 1. Ten seconds leave
// time for a third load to appear if the limit did not hold, and the request flag must be down
// again at the end.
TEST_F(Adapters, AFailedAdMobRewardedLoadIsRetriedOnce) {
    Configure({}, {2});
    Plan(AdNetwork::AdMob, Fill::Never);
    ads->videos.RequestRewardVideo();
    Run(10);
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 2);
    EXPECT_EQ(all->RequestCount, 1);
    EXPECT_FALSE(all->IsRequestedAdmobRewardBasedVideo);
}

TEST_F(Adapters, AWatchedAdMobVideoLoadsTheNextOne) {
    Configure({}, {2});
    ads->videos.RequestRewardVideo();
    Run(2);
    // A null callback stands for a caller that wants no outcome; the video must still count as a
    // reward and load its successor.
    ads->ShowRewardVideoWithCallback(nullptr);
    Run(5.2);
    sandbox.PressClose();
    Run(2);
    // One load comes from the explicit request and the second follows the closing, without another
    // call from here.
    EXPECT_EQ(sandbox.LoadsStarted(AdNetwork::AdMob), 2);
    EXPECT_TRUE(all->AdmobRewardedLoaded());
    EXPECT_EQ(Stored("Admob_Reward"), 1);
}

struct FallBack {
    const char* name;
    bool thirdAdsInRotation;
    AdNetwork shown;
};

class InterstitialFallBack : public AdsTest, public testing::WithParamInterface<FallBack> {};

// Both cases have an Audience Network interstitial requested and ThirdAds loading by itself, so
// the rotation decides: with 3 in the list ThirdAds shows, and without it Audience Network does.
TEST_P(InterstitialFallBack, AnAdMobTurnWithNothingFromAdMobShowsTheNextNetwork) {
    Configure(GetParam().thirdAdsInRotation ? std::vector<int>{2, 3, 4} : std::vector<int>{2, 4},
              {}, /*audience=*/true);
    Plan(AdNetwork::AdMob, Fill::Never);
    fb->LoadFBInterstitial();
    Run(3);  // ThirdAds loads its placements on its own
    // The page name becomes the end of the stored counter's key, here FB_Normal_Fail.
    ads->rotation.CurrentPageName = "Fail";
    ads->rotation.ShowAd();
    Run(0.1);
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(Last().network, GetParam().shown);
    if (GetParam().shown == AdNetwork::AudienceNetwork) {
        EXPECT_EQ(Stored("FB_Normal_Fail"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, InterstitialFallBack,
    testing::Values(FallBack{"ThirdAdsInTheRotation", true, AdNetwork::ThirdAds},
                    FallBack{"AudienceNetworkLoaded", false, AdNetwork::AudienceNetwork}),
    [](const testing::TestParamInfo<FallBack>& p) { return std::string(p.param.name); });

class HouseGameAd : public AdsTest {
  protected:
    // The folder carries the running test's name, so the two tests do not see each other's files.
    // The initialiser of folder_ reads dir_, so dir_ has to stay declared before it.
    HouseGameAd()
        : dir_(std::filesystem::temp_directory_path() /
               ("sluice-house-ad-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))),
          folder_(dir_) {
        previous_ = sluice::DataFolder::SetCurrent(&folder_);
        AdManager::settings.GameAdsVidoLinkList = {"https://a/1.mp4", "https://a/2.mp4"};
        sluice::StoredSettings::SetString("GameVideoFileName_1", "game1.MP4");
        Configure({5}, {});
        AllAdsHandler::playGameAdVideo = [this](const std::string& f) { played.push_back(f); };
    }
    ~HouseGameAd() override {
        // The previous folder is put back while folder_ still exists, since the current folder is
        // a plain pointer to it. The error_code form of remove_all keeps a failed deletion from
        // throwing out of the destructor.
        sluice::DataFolder::SetCurrent(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    sluice::DataFolder folder_;
    sluice::DataFolder* previous_ = nullptr;
    std::vector<std::string> played;
};

TEST_F(HouseGameAd, WithNoFileAndNothingLoadedShowsNothingAndKeepsItsPlace) {
    ads->rotation.ShowAd();
    Run(1);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(ads->rotation.GameAdIndex, 0);
}

// House ad 0 takes its file from the key ending in _1, because the stored names count from 1. The
// video is handed over inside ShowAd itself, so no frames are run before the check, and the index
// moves from 0 to 1.
TEST_F(HouseGameAd, PlaysTheDownloadedVideoAndMovesOn) {
    ASSERT_TRUE(folder_.WriteAllBytes("game1.MP4", "video"));
    ads->rotation.ShowAd();
    EXPECT_EQ(played, std::vector<std::string>{"game1.MP4"});
    EXPECT_EQ(ads->rotation.GameAdIndex, 1);
}

}  // namespace
}  // namespace ads_test
