// The rate, share, exit and notification-reward popups and the social buttons, in a first
// scene with the real claim popup and ad manager.
#include <gtest/gtest.h>

#include "../platform/KeyTap.h"
#include "EngagementFixture.h"
#include "engagement/ExitPopHandler.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/RateBtnHandler.h"
#include "engagement/RatePopHandler.h"
#include "engagement/SharePopHandler.h"
#include "engagement/SocialButton.h"
#include "game/ProgressionLink.h"
#include "platform/core/Input.h"

using namespace game;

namespace engagement_test {
namespace {

using RatePopupTest = EngagementTest;

// Reads each star's own active flag, so the answer does not depend on whether the popup around it
// is on. The result follows the order of FillStars, and comparing it with a vector of five also
// checks that there are exactly five stars.
std::vector<bool> FilledStars() {
    std::vector<bool> filled;
    for (const auto& star : RatePopHandler::Instance->FillStars)
        filled.push_back(star->activeOwn());
    return filled;
}

TEST_F(RatePopupTest, OpensWithEveryStarEmptyAndNoButton) {
    Start();
    RatePopHandler::Instance->Open();
    EXPECT_TRUE(RatePopHandler::Instance->showing());
    EXPECT_EQ(FilledStars(), std::vector<bool>(5, false));
    EXPECT_FALSE(Shown("Rate Store"));
    EXPECT_FALSE(Shown("Rate Thanks"));
}

// A lower second rating does not empty stars that are already filled: after 5 and then 2 all five
// stay on. The button follows the latest click, so 2 brings the thanks button and takes the store
// button away.
TEST_F(RatePopupTest, StarFiveThenStarTwoKeepsTheUpperStarsAndOffersThanks) {
    Start();
    RatePopHandler::Instance->Open();
    Click("Rate Star 5");
    Click("Rate Star 2");
    EXPECT_EQ(FilledStars(), std::vector<bool>(5, true));
    EXPECT_TRUE(Shown("Rate Thanks"));
    EXPECT_FALSE(Shown("Rate Store"));
}

// One rating with the button it must bring. The name becomes the test's suffix, so it must be
// unique and hold only letters, digits and underscores.
struct StarCase {
    const char* name;
    int stars;
    bool storeOffered;
};

class RatingTest : public EngagementTest, public ::testing::WithParamInterface<StarCase> {};

// The cases 3 and 4 sit on both sides of the limit: up to 3 stars the thanks button shows, from 4
// the store button. Exactly one of the two may show, and pressing either one must store the flag,
// raise the callback once and close the popup.
TEST_P(RatingTest, ButtonFollowsTheRatingAndEitherMarksTheGameRated) {
    Start();
    int raised = 0;
    // The callback list is reached through static calls, not through a popup object, so the
    // returned id is needed to take this entry out again.
    const int id = RatePopHandler::AddRateSuccessCallBack([&] { ++raised; });
    RatePopHandler::Instance->Open();
    RatePopHandler::Instance->StarClick(GetParam().stars);
    EXPECT_EQ(Shown("Rate Store"), GetParam().storeOffered);
    EXPECT_EQ(Shown("Rate Thanks"), !GetParam().storeOffered);
    Click(GetParam().storeOffered ? "Rate Store" : "Rate Thanks");
    EXPECT_EQ(Flag("IsRated"), "true");
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(RatePopHandler::Instance->showing());
    const std::vector<std::string> store = {"market://details?id=com.sluice.test"};
    // Compares the whole list, so a low rating fails if any link was launched and a high one fails
    // if the store page was launched twice.
    EXPECT_EQ(links.launched, GetParam().storeOffered ? store : std::vector<std::string>{});
    // The callback holds a reference to the local counter, so it must be removed before that
    // counter goes out of scope. The checks above are all EXPECT, which carry on after a failure,
    // so this line is still reached.
    RatePopHandler::RemoveRateSuccessCallBack(id);
}

INSTANTIATE_TEST_SUITE_P(Stars, RatingTest,
                         ::testing::Values(StarCase{"one", 1, false}, StarCase{"three", 3, false},
                                           StarCase{"four", 4, true}, StarCase{"five", 5, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RatePopupTest, RatingCoinsArriveTwoSecondsLaterWithTheClaimPopup) {
    Start();
    AdManager::settings.RateCoins = 40;
    RatePopHandler::Instance->Open();
    RatePopHandler::Instance->StarClick(5);
    Click("Rate Store");
    // The two runs bracket the delay: at 1.9 seconds nothing is paid yet, and at 1.9 + 0.2 = 2.1
    // seconds all 40 coins are there together with the claim popup.
    RunFor(1.9);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    RunFor(0.2);
    EXPECT_EQ(StoreManager::GetCoins(), 40);
    EXPECT_TRUE(ClaimShown());
}

TEST_F(RatePopupTest, NoCoinsAndNoClaimPopupWithRateCoinsZero) {
    Start();
    AdManager::settings.RateCoins = 0;
    RatePopHandler::Instance->Open();
    RatePopHandler::Instance->StarClick(5);
    Click("Rate Store");
    // Waits a full second beyond the two-second delay, so a payment that was merely late would be
    // caught.
    RunFor(3);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_FALSE(ClaimShown());
}

TEST_F(RatePopupTest, WithAppReviewOnTheStoreCardOpensInstead) {
    Start();
    AdManager::settings.IsAppReviewOn = 1;
    RatePopHandler::Instance->Open();
    // Checked before any frame has run: Open itself must pass over the game's own popup. The store
    // card needs a frame before it appears, and another after the rating before it is gone.
    EXPECT_FALSE(RatePopHandler::Instance->showing());
    Frames(1);
    EXPECT_TRUE(review.cardOpen());
    review.Rate(4);
    Frames(1);
    EXPECT_FALSE(review.cardOpen());
    EXPECT_EQ(review.launches(), 1);
}

TEST_F(RatePopupTest, AFailedReviewRequestIsOnlyLoggedAndLaunchesNothing) {
    Start();
    AdManager::settings.IsAppReviewOn = 1;
    // The error has to be in place before Open, because Open is what sends the request. The two
    // frames give the request time to fail.
    review.ForceRequestError(sluice::ReviewError::kRequestFailed);
    RatePopHandler::Instance->Open();
    Frames(2);
    EXPECT_FALSE(review.cardOpen());
    EXPECT_EQ(review.launches(), 0);
    // With the error cleared, the same popup object must be able to ask again, which shows that a
    // failed request leaves nothing behind that blocks the next one.
    review.ForceRequestError(sluice::ReviewError::kNone);
    RatePopHandler::Instance->Open();  // a later try starts a new flow
    Frames(2);
    EXPECT_TRUE(review.cardOpen());
}

TEST_F(RatePopupTest, TheMenuRateButtonStopsWorkingOnceRated) {
    Start();
    sluice::SceneObject* o = engine.CreateObject("Menu Rate");
    auto* button = o->Add<sluice::Button>();
    o->Add<RateBtnHandler>();
    EXPECT_TRUE(button->interactable);
    button->Click();
    // The popup gets a moment to open after the press. The check that follows is an ASSERT because
    // the rating calls after it only mean something on an open popup.
    RunFor(0.1);
    ASSERT_TRUE(RatePopHandler::Instance->showing());
    RatePopHandler::Instance->StarClick(2);
    RatePopHandler::Instance->ThankYouClick();
    // No frame runs between the rating and this check, so the button must be switched off within
    // the ThankYouClick call itself, not on some later update.
    EXPECT_FALSE(button->interactable);
}

TEST_F(RatePopupTest, TheMenuRateButtonStartsDisabledWhenRatedBefore) {
    // The flag is the text "true", not a number, and is stored before the handler exists. The
    // button is then read straight after the handler is added, without a frame, so a player who
    // has rated never gets an enabled button first.
    sluice::StoredSettings::SetString("IsRated", "true");
    Start();
    sluice::SceneObject* o = engine.CreateObject("Menu Rate");
    auto* button = o->Add<sluice::Button>();
    o->Add<RateBtnHandler>();
    EXPECT_FALSE(button->interactable);
}

using SharePopupTest = EngagementTest;

TEST_F(SharePopupTest, SharingMarksTheGameSharedCopiesTheLinkAndPaysShareCoins) {
    Start();
    AdManager::settings.ShareCoins = 50;
    SharePopHandler::Instance->Open();
    Click("Share Now");
    // The flag, the link on the clipboard and the closed popup are all checked before the wait.
    // Only the coins and the claim popup depend on the two-second delay, which 2.05 seconds just
    // passes.
    EXPECT_EQ(Flag("IsFBShared"), "true");
    EXPECT_EQ(clipboard.GetText(), "https://share.example/sluice");
    EXPECT_FALSE(SharePopHandler::Instance->showing());
    RunFor(2.05);
    EXPECT_EQ(StoreManager::GetCoins(), 50);
    ASSERT_TRUE(ClaimShown());
    EXPECT_EQ(CoinsClaimPopHandler::Instance->Desc->text, "Thank you for Sharing!");
}

TEST_F(SharePopupTest, TheCloseControlGrowsInOnlyAfterTwoAndAHalfSeconds) {
    Start();
    SharePopHandler::Instance->Open();
    sluice::Transform& close = Find("Share Close")->transform();
    // At 2.4 seconds the control must still have no size, and at 2.4 + 0.7 = 3.1 seconds it must
    // have reached full size. The growth therefore has to start and finish between those two
    // points.
    RunFor(2.4);
    EXPECT_NEAR(close.localScale().x, 0, 1e-3);
    RunFor(0.7);
    EXPECT_NEAR(close.localScale().x, 1, 1e-3);
}

using ExitPopupTest = EngagementTest;

TEST_F(ExitPopupTest, BackShowsThePopupAndBackAgainHidesIt) {
    // Assigned before Start so that Home and its exit handler exist when they are looked up right
    // after it.
    extra = [](sluice::Scene& s) {
        sluice::SceneObject* home = s.CreateObject("Home");
        game::BuildMenuEngagement(s, home);
    };
    Start();
    auto* exit = Find("Home")->Get<ExitPopHandler>();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(Shown("ExitPopup"));
    // The tap is only queued here, so frames have to run before its effect can be checked.
    auto back = [&] {
        sluice_test::QueueKeyTap(engine, sluice::Key::Back);
        Frames(2);
    };
    back();
    EXPECT_TRUE(Shown("ExitPopup"));
    EXPECT_TRUE(exit->isNativeExtiOpened);
    back();
    EXPECT_FALSE(Shown("ExitPopup"));
    EXPECT_FALSE(exit->isNativeExtiOpened);
    // The third press opens the popup again for the No button, and a fourth does so for Yes. The
    // quit request is checked as false in between, since once Yes is pressed it could no longer
    // show that No leaves the game running.
    back();
    Click("Exit No");
    EXPECT_FALSE(Shown("ExitPopup"));
    EXPECT_FALSE(engine.quitRequested());
    back();
    Click("Exit Yes");
    EXPECT_TRUE(engine.quitRequested());
}

using SocialButtonTest = EngagementTest;

TEST_F(SocialButtonTest, AFollowButtonOpensThePageStoresItsFlagAndPaysLater) {
    Start();
    sluice::SceneObject* o = engine.CreateObject("Follow");
    auto* button = o->Add<sluice::Button>();
    auto* social = o->Add<SocialButton>();
    // The action and its coins are set before the first frame, so the component never runs a frame
    // with other values.
    social->action = SocialButton::Action::YoutubeSubscribe;
    social->RewardCoins = 30;
    Frames(1);
    button->Click();
    EXPECT_EQ(links.launched, std::vector<std::string>{"https://video.example/channel"});
    EXPECT_EQ(Flag("YoutubeUsed"), "true");
    RunFor(2.05);
    EXPECT_EQ(StoreManager::GetCoins(), 30);
}

using NotificationPageTest = EngagementTest;

TEST_F(NotificationPageTest, ClaimPaysOnceThenContinueHidesThePage) {
    Start();
    NotificationRewardHandler* page = NotificationRewardHandler::Instance;
    ASSERT_NE(page, nullptr);
    page->Open();
    EXPECT_TRUE(page->showing());
    page->ClaimBtnClick();
    // The second press must add nothing: the total is 1000, not 2000.
    page->ClaimBtnClick();
    RunFor(2.1);
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    // Three more seconds, 5.1 in all, would let a second payment with the same delay arrive. They
    // also give the continue button time to grow to full size.
    RunFor(3);
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    EXPECT_NEAR(page->ContinueBtn->transform().localScale().x, 1, 1e-3);
    page->ContinueBtnClick();
    EXPECT_FALSE(page->showing());
}

using EngagementPopupQueryTest = EngagementTest;

// The menu's session popup waits while any of these is on screen: the game's link must see each.
TEST_F(EngagementPopupQueryTest, TheProgressionLinkSeesEachEngagementPopupWhileItIsOpen) {
    Start();
    const ProgressionLink& link = ProgressionLink::Shared();
    ASSERT_NE(RatePopHandler::Instance, nullptr);
    ASSERT_NE(SharePopHandler::Instance, nullptr);
    ASSERT_NE(NotificationRewardHandler::Instance, nullptr);
    const struct {
        const char* name;
        std::function<void()> open, close;
    } cases[] = {
        {"rate", [] { RatePopHandler::Instance->Open(); },
         [] { RatePopHandler::Instance->Close(); }},
        {"share", [] { SharePopHandler::Instance->Open(); },
         [] { SharePopHandler::Instance->Close(); }},
        {"reminder gift", [] { NotificationRewardHandler::Instance->Open(); },
         [] { NotificationRewardHandler::Instance->ContinueBtnClick(); }},
    };
    EXPECT_FALSE(link.EngagementPopupShown());
    // Each popup is closed before the next one opens, so a true answer can only come from the
    // popup named in the case. Opening must be seen after a single frame, while closing gets a
    // second to finish.
    for (const auto& c : cases) {
        c.open();
        Frames(1);
        EXPECT_TRUE(link.EngagementPopupShown()) << c.name;
        c.close();
        RunFor(1);
        EXPECT_FALSE(link.EngagementPopupShown()) << c.name;
    }
}

}  // namespace
}  // namespace engagement_test
