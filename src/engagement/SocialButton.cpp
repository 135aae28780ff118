/*
 * Turns a click on the object's button into one EngagementAds call, chosen by the action field.
 * The button is looked up once, at creation, while action, RewardCoins and the ad manager are read
 * at each click, so later changes to them count.
 */
#include "engagement/SocialButton.h"

#include "engagement/EngagementAds.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

namespace game {

void SocialButton::OnCreated() {
    auto* button = sceneObject()->Get<sluice::Button>();
    if (!button) return;
    // The click action holds a Ref instead of this and checks it on each click, so a component
    // that is gone is not called.
    sluice::Ref<SocialButton> self(this);
    button->AddClickAction([self] {
        if (SocialButton* s = self.Get()) s->Click();
    });
}

void SocialButton::Click() {
    EngagementAds* ads = EngagementAds::IfPresent();
    if (!ads) return;
    switch (action) {
        case Action::FacebookLike:
            ads->FBLike(RewardCoins);
            break;
        case Action::FacebookShare:
            ads->FacebookShare(RewardCoins);
            break;
        case Action::InstagramFollow:
            ads->InstagramFollow(RewardCoins);
            break;
        case Action::TwitterFollow:
            ads->TwitterFollow(RewardCoins);
            break;
        case Action::YoutubeSubscribe:
            ads->YoutubeSubscribe(RewardCoins);
            break;
        // The two Show actions take no reward, so RewardCoins is ignored from here on.
        case Action::ShowLeaderboards:
            ads->ShowLeaderBoards();
            break;
        case Action::ShowAchievements:
            ads->ShowAchievements();
            break;
    }
}

}  // namespace game
