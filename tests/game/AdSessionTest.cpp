// A scripted session with the sandbox ad networks: which test ads showed, when, and what
// each paid.
#include <gtest/gtest.h>

#include "EndStates.h"
#include "GameTestSupport.h"
#include "game/SessionRun.h"

namespace {

using sluice::AdFormat;
using sluice::AdNetwork;

TEST(AdSession, VideosPayOnlyWhenWatchedAndInterstitialsKeepTheirGap) {
    const game::SessionResult r = game_test::RunOnLoopback(
        SLUICE_SOURCE_DIR "/tests/game/sessions/ads_videos_and_interstitials.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("ads_videos_and_interstitials.session", r));
    SCOPED_TRACE(game::Describe(r));
    ASSERT_EQ(r.shownAds.size(), 4u);
    const auto& continueVideo = r.shownAds[0];
    const auto& skippedVideo = r.shownAds[1];
    const auto& skipLevelVideo = r.shownAds[2];
    const auto& interstitial = r.shownAds[3];

    EXPECT_EQ(continueVideo.network, AdNetwork::AdMob);
    EXPECT_EQ(continueVideo.format, AdFormat::RewardedVideo);
    EXPECT_TRUE(continueVideo.rewarded);
    EXPECT_EQ(skippedVideo.network, AdNetwork::ThirdAds);
    EXPECT_FALSE(skippedVideo.rewarded);
    EXPECT_TRUE(skippedVideo.closedEarly);
    EXPECT_EQ(skipLevelVideo.network, AdNetwork::AdMob);
    EXPECT_TRUE(skipLevelVideo.rewarded);
    EXPECT_EQ(interstitial.network, AdNetwork::AdMob);
    EXPECT_EQ(interstitial.format, AdFormat::Interstitial);
    for (const auto& ad : r.shownAds) EXPECT_GE(ad.closedAt, 0) << "every test ad was closed";

    const auto want = game_test::FromMenuIntoPlay(
        {// Level 1: fail, free continue, fail, offer ("none" runs it out), free continue, fail,
         // offer (watched: the level goes on), won.
         0, 1, 0, 1, 3, 1, 0, 1, 3, 0, 2,
         // Level 2: fail, free continue, fail, offer (skipped: it runs out), free continue,
         // fail, offer (no thanks), the fail page with SKIP LEVEL.
         0, 1, 0, 1, 3, 1, 0, 1, 3, 1,
         // Level 3, skipped to; won; level 4.
         0, 2, 0});
    EXPECT_EQ(r.pages, want);
    EXPECT_EQ(r.storedProgress, 4) << "Next after 1, the skip of 2, Next after 3";

    // The first interstitial turn (leaving level 1, past the 60 s start delay) showed nothing
    // and restarted the gap; the AdMob one came more than 90 s of game time later.
    EXPECT_GT(interstitial.gameTime, 60 + 90);
}

TEST(AdSession, TheSampleDocumentsPaceInterstitialsBetweenLevelsOnly) {
    const game::SessionResult r =
        game_test::RunOnLoopback(SLUICE_SOURCE_DIR "/tests/game/sessions/sample_pacing.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("sample_pacing.session", r));
    SCOPED_TRACE(game::Describe(r));
    // None on LEVELS, none leaving level 1 or on the restart: only leaving levels 2 and 3.
    ASSERT_EQ(r.shownAds.size(), 2u);
    for (const auto& ad : r.shownAds) EXPECT_EQ(ad.format, AdFormat::Interstitial);
    EXPECT_GE(r.shownAds[0].gameTime, 120) << "none in the first two minutes";
    EXPECT_GE(r.shownAds[1].gameTime - r.shownAds[0].gameTime, 60);
    EXPECT_EQ(r.storedProgress, 4);
}

}  // namespace
