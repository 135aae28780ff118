// The ad manager's prompt decisions after a level, the continuation the level flow waits on,
// the social actions with their flags and delayed coins, and the popup list operations.
#include <gtest/gtest.h>

#include "../../engagement/EngagementFixture.h"
#include "engagement/RatePopHandler.h"
#include "engagement/SharePopHandler.h"

using namespace game;

namespace engagement_test {
namespace {

// Plays through what follows a level: whether a rate, share or review prompt opens, when the
// waiting level may go on, and how social actions store flags and pay coins.
// ShowRatePopWithCallback either calls its continuation at once or keeps it until the rate prompt
// closes, while CheckAndDisplayPopUp decides on leaving a level and returns whether a prompt was
// scheduled. Prompts and coins arrive after a delay, so a test runs the clock before looking for
// them. Each test calls Start first and then sets the static settings and stored flags it needs.
class PromptChainTest : public EngagementTest {
  protected:
    // Replaces all three settings at once. With appReviewOn 0 a listed level gets the game's own
    // rate prompt, with 1 it gets the app review on leaving the level, and with 2 the level goes
    // on without a rate prompt.
    void Configure(int appReviewOn, std::vector<int> rateLevels, std::vector<int> shareLevels) {
        AdManager::settings.IsAppReviewOn = appReviewOn;
        AdManager::settings.RatingPopInLevels = std::move(rateLevels);
        AdManager::settings.SharingPopInLevels = std::move(shareLevels);
    }
    bool RateShown() { return RatePopHandler::Instance->showing(); }
    bool ShareShown() { return SharePopHandler::Instance->showing(); }
};

TEST_F(PromptChainTest, ListedLevelOpensTheRatePromptAfterOneSecondAndTheLevelWaits) {
    Start();
    Configure(0, {3}, {});
    int continued = 0;
    ads->ShowRatePopWithCallback(3, [&] { ++continued; });
    // The checks at 0.95 s and 1.05 s bracket the one-second delay.
    RunFor(0.95);
    EXPECT_FALSE(RateShown());
    RunFor(0.1);
    EXPECT_TRUE(RateShown());
    // Time alone must not release the level; only closing the prompt does.
    RunFor(5);
    EXPECT_EQ(continued, 0);
    RatePopHandler::Instance->Close();
    EXPECT_EQ(continued, 1);
    // A second close must not call the continuation again, or the level flow would advance twice.
    RatePopHandler::Instance->Close();
    EXPECT_EQ(continued, 1);
    // Leaving the level later does not ask again for a rating.
    EXPECT_FALSE(ads->prompts.CheckAndDisplayPopUp(3));
}

TEST_F(PromptChainTest, WithAppReviewTheLevelGoesOnAtOnceAndTheReviewComesWhenLeaving) {
    Start();
    Configure(1, {3}, {});
    int continued = 0;
    ads->ShowRatePopWithCallback(3, [&] { ++continued; });
    // Checked before any time passes: the continuation runs inside the call, since no prompt of
    // the game's own will hold the level.
    EXPECT_EQ(continued, 1);
    RunFor(2);
    EXPECT_FALSE(review.cardOpen());
    // The review is tied to leaving the level. Its one-second delay starts here, so the card is
    // absent after 0.9 s and open after 1.1 s.
    EXPECT_TRUE(ads->prompts.CheckAndDisplayPopUp(3));
    RunFor(0.9);
    EXPECT_FALSE(review.cardOpen());
    RunFor(0.2);
    EXPECT_TRUE(review.cardOpen());
    EXPECT_FALSE(RateShown());
}

TEST_F(PromptChainTest, APromptWaitsWhileATutorialHintIsOnScreenOrDue) {
    Start();
    Configure(0, {}, {4});
    bool hint = true;
    // The hook is asked again at each attempt. It captures hint by reference, so changing the
    // variable later changes the answer.
    EngagementPrompts::promptsHeldBack = [&] { return hint; };
    // True means a prompt was scheduled, not that it is on screen: the hint still holds it back.
    ASSERT_TRUE(ads->prompts.CheckAndDisplayPopUp(4));
    RunFor(3);
    EXPECT_FALSE(ShareShown()) << "the share prompt would cover the hint";
    hint = false;
    // One retry interval after the hint ends is enough, with 0.05 s to spare for the frame step.
    RunFor(EngagementPrompts::kHeldPromptRetry + 0.05);
    EXPECT_TRUE(ShareShown()) << "it opens once the hint is done";
}

// A share prompt held by the next level's hint and that level's rate prompt come due at the
// same moment, when the level is won: they open one after the other, never one over the other,
// and the level still goes on once the rate prompt is closed.
TEST_F(PromptChainTest, TwoPromptsDueTogetherOpenOneAfterTheOther) {
    Start();
    Configure(0, {5}, {4});
    bool hint = true;
    EngagementPrompts::promptsHeldBack = [&] { return hint; };
    ASSERT_TRUE(ads->prompts.CheckAndDisplayPopUp(4));
    // The share prompt's own one-second delay is over by now, so it is only waiting for the hint.
    RunFor(3);
    int continued = 0;
    ads->ShowRatePopWithCallback(5, [&] { ++continued; });
    hint = false;
    // Looks every 0.1 s for 4 s, because an overlap that lasted only briefly would be missed by a
    // single check at the end.
    for (int i = 0; i < 40; ++i) {
        RunFor(0.1);
        EXPECT_FALSE(RateShown() && ShareShown()) << "at " << i * 0.1 << " s";
    }
    ASSERT_TRUE(RateShown() != ShareShown()) << "one of them is up";
    // Which prompt wins is left open. The rest of the test works for either order.
    const bool rateFirst = RateShown();
    (rateFirst ? RatePopHandler::Instance->Close() : SharePopHandler::Instance->Close());
    // Covers one retry interval plus a full one-second prompt delay, whichever of the two the
    // second prompt still has to wait for.
    RunFor(EngagementPrompts::kHeldPromptRetry + 1.1);
    EXPECT_TRUE(rateFirst ? ShareShown() : RateShown()) << "the other follows";
    EXPECT_FALSE(rateFirst ? RateShown() : ShareShown());
    // If the rate prompt came first it was closed above. In both orders it has been closed once by
    // now, so the count is 1.
    if (RateShown()) RatePopHandler::Instance->Close();
    EXPECT_EQ(continued, 1);
}

TEST_F(PromptChainTest, ARatePromptHeldByAHintStillReleasesTheLevelWhenClosed) {
    Start();
    Configure(0, {3}, {});
    bool hint = true;
    EngagementPrompts::promptsHeldBack = [&] { return hint; };
    int continued = 0;
    ads->ShowRatePopWithCallback(3, [&] { ++continued; });
    // Well past the one-second delay: a held prompt neither opens nor lets the level go on, since
    // its continuation stays with it.
    RunFor(2);
    EXPECT_FALSE(RateShown());
    EXPECT_EQ(continued, 0);
    hint = false;
    // Must be long enough for the next retry, so a larger kHeldPromptRetry may need a longer wait
    // here.
    RunFor(1);
    ASSERT_TRUE(RateShown());
    RatePopHandler::Instance->Close();
    EXPECT_EQ(continued, 1);
}

// A reason why level 3 gets no rate prompt. Rated is stored as the text "true" or "false", not as
// a number.
struct ContinueCase {
    const char* name;
    bool online;
    int appReviewOn;
    std::vector<int> rateLevels;
    std::string rated;
};

class RateContinuationTest : public PromptChainTest,
                             public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(RateContinuationTest, NoPromptDueCallsTheContinuationAtOnce) {
    Start();
    const ContinueCase& c = GetParam();
    online = c.online;
    Configure(c.appReviewOn, c.rateLevels, {});
    sluice::StoredSettings::SetString("IsRated", c.rated);
    int continued = 0;
    ads->ShowRatePopWithCallback(3, [&] { ++continued; });
    // Comes before the clock runs, so a continuation that was merely scheduled would fail here.
    EXPECT_EQ(continued, 1);
    // Passes the prompt's one-second delay to show that nothing opens late and the continuation is
    // not called a second time.
    RunFor(2);
    EXPECT_FALSE(RateShown());
    EXPECT_EQ(continued, 1);
}

// Each row spoils one condition and keeps the others good: the network, the level list, the rated
// flag or the prompt setting.
INSTANTIATE_TEST_SUITE_P(Cases, RateContinuationTest,
                         ::testing::Values(ContinueCase{"offline", false, 0, {3}, "false"},
                                           ContinueCase{"level_not_listed", true, 0, {4}, "false"},
                                           ContinueCase{"rated_already", true, 0, {3}, "true"},
                                           ContinueCase{
                                               "rate_prompt_switched_off", true, 2, {3}, "false"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PromptChainTest, RatedGameInBothListsGetsTheSharePrompt) {
    Start();
    Configure(1, {5}, {5});
    // The rated flag rules out the review that setting 1 would otherwise allow, and the decision
    // falls through to the share list instead of ending there.
    sluice::StoredSettings::SetString("IsRated", "true");
    EXPECT_TRUE(ads->prompts.CheckAndDisplayPopUp(5));
    RunFor(1.05);
    EXPECT_TRUE(ShareShown());
    EXPECT_FALSE(review.cardOpen());
}

TEST_F(PromptChainTest, NoPromptsWithoutANetwork) {
    Start();
    online = false;
    // Level 5 is in both lists, so only the lack of a network can explain the refusal.
    Configure(1, {5}, {5});
    EXPECT_FALSE(ads->prompts.CheckAndDisplayPopUp(5));
    RunFor(2);
    EXPECT_FALSE(ShareShown());
    EXPECT_FALSE(review.cardOpen());
}

TEST_F(PromptChainTest, SharedGameGetsNoSharePrompt) {
    Start();
    Configure(0, {}, {5});
    sluice::StoredSettings::SetString("IsFBShared", "true");
    EXPECT_FALSE(ads->prompts.CheckAndDisplayPopUp(5));
}

TEST_F(PromptChainTest, LeavingACompletedLevelRunsThePromptDecision) {
    Start();
    Configure(0, {}, {2});
    // The level complete report makes the prompt decision itself; the level flow needs no separate
    // call to CheckAndDisplayPopUp.
    ads->RunActions(AdManager::LC, 2, 0);
    RunFor(1.05);
    EXPECT_TRUE(ShareShown());
}

TEST_F(PromptChainTest, YoutubeSubscribeStoresItsFlagAndPaysFiftyWithTheClaimPopup) {
    Start();
    ads->prompts.YoutubeSubscribe(50);
    EXPECT_EQ(links.launched, std::vector<std::string>{"https://video.example/channel"});
    // The flag is stored during the press, about two seconds before the coins arrive.
    EXPECT_EQ(Flag("YoutubeUsed"), "true");
    // Nothing is paid at 1.9 s; by 2.05 s the coins and the claim popup are both there.
    RunFor(1.9);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_FALSE(ClaimShown());
    RunFor(0.15);
    EXPECT_EQ(StoreManager::GetCoins(), 50);
    ASSERT_TRUE(ClaimShown());
    EXPECT_EQ(CoinsClaimPopHandler::Instance->RewardDesc->text, "Your reward 50 Coins");
    EXPECT_EQ(CoinsClaimPopHandler::Instance->Desc->text, "Thank you for Following!")
        << "a follow is not a share";
}

// Holds the action as a plain function pointer, so the lambdas in the table must not capture
// anything.
struct FollowCase {
    const char* name;
    void (*follow)(AdManager&, int);
    const char* flag;
    const char* page;
};

class FollowTest : public PromptChainTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, OpensItsPageAndStoresItsFlagWithoutCoins) {
    Start();
    // An amount of 0 still opens the page and stores the flag, but there is neither a payment nor
    // a claim popup.
    GetParam().follow(*ads, 0);
    EXPECT_EQ(links.launched, std::vector<std::string>{GetParam().page});
    EXPECT_EQ(Flag(GetParam().flag), "true");
    RunFor(3);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_FALSE(ClaimShown());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FollowTest,
    ::testing::Values(FollowCase{"twitter", [](AdManager& a, int c) { a.prompts.TwitterFollow(c); },
                                 "TwitterUsed", "https://social.example/twitter"},
                      FollowCase{"facebook", [](AdManager& a, int c) { a.prompts.FBLike(c); },
                                 "FacebookUsed", "https://social.example/facebook"},
                      FollowCase{"instagram",
                                 [](AdManager& a, int c) { a.prompts.InstagramFollow(c); },
                                 "InstagramUsed", "https://social.example/instagram"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PromptChainTest, AFailedShareCallPaysNothing) {
    Start();
    // The share goes through the clipboard, so taking it away makes the call fail.
    sluice::Clipboard::SetCurrent(nullptr);
    ads->prompts.FacebookShare(50);
    RunFor(3);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    sluice::Clipboard::SetCurrent(&clipboard);
    // The failed try must not use up the one payment: the same action still pays its 50 coins once
    // the clipboard is back.
    ads->prompts.FacebookShare(50);
    RunFor(2.1);
    EXPECT_EQ(StoreManager::GetCoins(), 50);
}

// A follow or share with coins pays once; later presses (in this run or a later start, with
// the flag already stored) still open the page but pay nothing.
TEST_F(PromptChainTest, EachSocialActionPaysItsCoinsOnce) {
    const std::vector<void (*)(AdManager&, int)> actions = {
        [](AdManager& a, int c) { a.prompts.YoutubeSubscribe(c); },
        [](AdManager& a, int c) { a.prompts.TwitterFollow(c); },
        [](AdManager& a, int c) { a.prompts.FBLike(c); },
        [](AdManager& a, int c) { a.prompts.InstagramFollow(c); },
        [](AdManager& a, int c) { a.prompts.FacebookShare(c); }};
    Start();
    for (auto act : actions) {
        const int before = StoreManager::GetCoins();
        for (int press = 0; press < 3; ++press) {
            act(*ads, 50);
            // Longer than the two-second payment delay, so each press is settled before the next
            // and a wrong second payment would show in the total.
            RunFor(2.5);
        }
        EXPECT_EQ(StoreManager::GetCoins(), before + 50);
    }
    // Four follow actions with three presses each make 12. The share action opens no link and is
    // not counted.
    EXPECT_EQ(links.launched.size(), 12u) << "every follow press opens its page";
}

TEST_F(PromptChainTest, MoreGamesOpensTheDevelopersStorePage) {
    Start();
    ads->prompts.ShowMoreGames();
    EXPECT_EQ(links.launched,
              std::vector<std::string>{"https://play.google.com/store/apps/dev?id=1"});
}

TEST_F(PromptChainTest, ClosingAllPopupsReleasesAWaitingLevel) {
    Start();
    Configure(0, {3}, {});
    int continued = 0;
    ads->ShowRatePopWithCallback(3, [&] { ++continued; });
    RunFor(1.05);
    ASSERT_TRUE(ads->prompts.AnyPopupActive());
    // Closing everything has to release the continuation just as the prompt's own Close does,
    // otherwise the level would wait forever for a prompt that is gone.
    ads->prompts.CloseAllActivePopups();
    EXPECT_FALSE(ads->prompts.AnyPopupActive());
    EXPECT_EQ(continued, 1);
}

TEST_F(PromptChainTest, ANewUpgradeContinuationIsCalledOnceAtOnce) {
    Start();
    int calls = 0;
    ads->CheckUpgradeUnlockPopup(4, [&] { ++calls; });
    // The count is read after both calls: whichever of them runs the continuation, the other must
    // not run it again.
    ads->prompts.UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engagement_test
