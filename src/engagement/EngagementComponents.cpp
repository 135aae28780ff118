/*
 * Binds text names to member functions, one block per component class, so that scene data and
 * delayed calls can reach a handler's operation by its string. The strings act as a contract: a
 * C++ method can be renamed freely while its string stays, but a changed string has to change in
 * the bindings that use it as well.
 */
#include "engagement/EngagementComponents.h"

#include "engagement/ExitPopHandler.h"
#include "engagement/FBLikeNewHandler.h"
#include "engagement/NotificationRewardHandler.h"
#include "engagement/RateBtnHandler.h"
#include "engagement/RatePopHandler.h"
#include "engagement/ReminderSeries.h"
#include "engagement/ReviewManagerHandler.h"
#include "engagement/SharePopHandler.h"
#include "engagement/SocialButton.h"
#include "engagement/WelcomePageHandler.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterEngagementComponents(sluice::ComponentRegistry& registry) {
    // StarClick is the one action in this block that takes an argument, the number of the tapped
    // star, so its binding has to supply an int.
    registry.RegisterOperations<RatePopHandler>("RatePopHandler")
        .Action("Open", &RatePopHandler::Open)
        .Action("Close", &RatePopHandler::Close)
        .Action("StarClick", &RatePopHandler::StarClick)
        .Action("ThankYouClick", &RatePopHandler::ThankYouClick)
        .Action("RateClick", &RatePopHandler::RateClick);
    registry.RegisterOperations<RateBtnHandler>("RateBtnHandler")
        .Action("Click", &RateBtnHandler::Click);
    // The string has the same spelling as the method, and bindings must match it letter for
    // letter.
    registry.RegisterOperations<ReviewManagerHandler>("ReviewManagerHandler")
        .Action("OpenReivew", &ReviewManagerHandler::OpenReivew);
    registry.RegisterOperations<SharePopHandler>("SharePopHandler")
        .Action("Open", &SharePopHandler::Open)
        .Action("Close", &SharePopHandler::Close)
        .Action("ShareClick", &SharePopHandler::ShareClick);
    registry.RegisterOperations<ExitPopHandler>("ExitPopHandler")
        .Action("YesClick", &ExitPopHandler::YesClick)
        .Action("NoClick", &ExitPopHandler::NoClick);
    registry.RegisterOperations<FBLikeNewHandler>("FBLikeNewHandler")
        .Action("LikeBtnClick", &FBLikeNewHandler::LikeBtnClick);
    // FBLikeHandler, FBShareHandler and InstagramFollowHandler derive from SocialButton and
    // override Act; they have no entry of their own here, as Click is registered for the base
    // class.
    registry.RegisterOperations<SocialButton>("SocialButton").Action("Click", &SocialButton::Click);
    // ReminderSeries::OnCreated hands this same string to CallLater, so renaming it here alone
    // would keep the reward page from opening.
    registry.RegisterOperations<ReminderSeries>("ReminderSeries")
        .Action("OpenRewardPage", &ReminderSeries::OpenRewardPage);
    registry.RegisterOperations<NotificationRewardHandler>("NotificationRewardHandler")
        .Action("Open", &NotificationRewardHandler::Open)
        .Action("ClaimBtnClick", &NotificationRewardHandler::ClaimBtnClick)
        .Action("ContinueBtnClick", &NotificationRewardHandler::ContinueBtnClick);

    // claimBtnClick starts with a small letter, unlike ClaimBtnClick of the notification page
    // above.
    registry.RegisterOperations<WelcomePageHandler>("WelcomePageHandler")
        .Action("Open", &WelcomePageHandler::Open)
        .Action("Close", &WelcomePageHandler::Close)
        .Action("AcceptClicked", &WelcomePageHandler::AcceptClicked)
        .Action("CloseAppClicked", &WelcomePageHandler::CloseAppClicked)
        .Action("TermsClicked", &WelcomePageHandler::TermsClicked)
        .Action("PrivacyPolicyClicked", &WelcomePageHandler::PrivacyPolicyClicked)
        .Action("claimBtnClick", &WelcomePageHandler::claimBtnClick);
}

}  // namespace game
