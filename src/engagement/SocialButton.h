#pragma once
// A social button: when created it attaches its click to the button on its own object; a
// click runs its action through the ad manager (follow a page, share, leaderboards), passing
// RewardCoins where the action pays. Without an ad manager a click does nothing.
#include "platform/core/Component.h"

namespace game {

class SocialButton : public sluice::ComponentOf<SocialButton> {
  public:
    enum class Action {
        FacebookLike,
        FacebookShare,
        InstagramFollow,
        TwitterFollow,
        YoutubeSubscribe,
        ShowLeaderboards,
        ShowAchievements,
    };

    Action action = Action::FacebookLike;  // scene data
    int RewardCoins = 0;                   // scene data

    void OnCreated() override;
    void Click();
};

}  // namespace game
