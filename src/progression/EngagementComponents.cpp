/*
 * Binds text names to member functions, so that a button or delayed call holding just a component
 * name and an operation name can reach the C++ method. Each component type gets one entry under
 * its class name, followed by its operations. The strings are the contract with the scene data:
 * renaming a method here leaves them untouched, while changing a string cuts off whatever still
 * uses the old one.
 */
#include "progression/EngagementComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "progression/ExitPopHandler.h"
#include "progression/FBLikeHandler.h"
#include "progression/FBLikeNewHandler.h"
#include "progression/FBShareHandler.h"
#include "progression/InstagramFollowHandler.h"
#include "progression/NotificationRewardHandler.h"
#include "progression/Notifynow.h"
#include "progression/RateBtnHandler.h"
#include "progression/RatePopHandler.h"
#include "progression/ReviewManagerHandler.h"
#include "progression/SharePopHandler.h"
#include "progression/ShowAchHandler.h"
#include "progression/ShowLBHandler.h"
#include "progression/TwitterFollowHandler.h"
#include "progression/YoutubeSubscribeHandler.h"

namespace game {

namespace {
// Shares one registration among the buttons whose single operation is "Click". T must have a
// Click() callable without arguments.
template <typename T>
void SocialOperations(sluice::ComponentRegistry& registry, const char* name) {
    // Click can be inherited, as FBLikeHandler gets it from SocialButton, and &T::Click would then
    // be a pointer to a member of the base. The lambda takes T& itself, so the operation is typed
    // on the registered component.
    registry.RegisterOperations<T>(name).Action("Click", [](T& b) { b.Click(); });
}
}  // namespace

void RegisterEngagementComponents(sluice::ComponentRegistry& registry) {
    registry.RegisterOperations<RatePopHandler>("RatePopHandler")
        .Action("Open", &RatePopHandler::Open)
        .Action("Close", &RatePopHandler::Close)
        .Action("StarClick", &RatePopHandler::StarClick)
        .Action("ThankYouClick", &RatePopHandler::ThankYouClick)
        .Action("RateClick", &RatePopHandler::RateClick);
    registry.RegisterOperations<RateBtnHandler>("RateBtnHandler")
        .Action("Click", &RateBtnHandler::Click);
    // The string carries the same spelling as the method; callers must use it exactly as written.
    registry.RegisterOperations<ReviewManagerHandler>("ReviewManagerHandler")
        .Action("OpenReivew", &ReviewManagerHandler::OpenReivew);
    registry.RegisterOperations<SharePopHandler>("SharePopHandler")
        .Action("Open", &SharePopHandler::Open)
        .Action("Close", &SharePopHandler::Close)
        .Action("ShareClick", &SharePopHandler::ShareClick);
    // BackPressed has no entry because EveryFrame calls it directly.
    registry.RegisterOperations<ExitPopHandler>("ExitPopHandler")
        .Action("YesClick", &ExitPopHandler::YesClick)
        .Action("NoClick", &ExitPopHandler::NoClick);
    // The method is called LikeBtnClick, so SocialOperations, which calls Click, does not fit it.
    registry.RegisterOperations<FBLikeNewHandler>("FBLikeNewHandler")
        .Action("LikeBtnClick", &FBLikeNewHandler::LikeBtnClick);
    SocialOperations<FBLikeHandler>(registry, "FBLikeHandler");
    SocialOperations<FBShareHandler>(registry, "FBShareHandler");
    SocialOperations<InstagramFollowHandler>(registry, "InstagramFollowHandler");
    SocialOperations<TwitterFollowHandler>(registry, "TwitterFollowHandler");
    SocialOperations<YoutubeSubscribeHandler>(registry, "YoutubeSubscribeHandler");
    SocialOperations<ShowLBHandler>(registry, "ShowLBHandler");
    SocialOperations<ShowAchHandler>(registry, "ShowAchHandler");
    // Notifynow schedules this operation by name through CallLater, so the string must match the
    // one used there.
    registry.RegisterOperations<Notifynow>("Notifynow")
        .Action("OpenRewardPage", &Notifynow::OpenRewardPage);
    registry.RegisterOperations<NotificationRewardHandler>("NotificationRewardHandler")
        .Action("Open", &NotificationRewardHandler::Open)
        .Action("ClaimBtnClick", &NotificationRewardHandler::ClaimBtnClick)
        .Action("ContinueBtnClick", &NotificationRewardHandler::ContinueBtnClick);
}

}  // namespace game
