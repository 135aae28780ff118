#pragma once
// A social button: when created it attaches its click to the button on its own object; a
// click runs one ad-manager action (follow a page, share, leaderboards), passing RewardCoins
// where the action pays. Without an ad manager a click does nothing.
#include "platform/core/Component.h"

namespace game {

class EngagementAds;

class SocialButton : public sluice::Component {
  public:
    int RewardCoins = 0;  // scene data

    void OnCreated() override;
    void Click();

  protected:
    virtual void Act(EngagementAds& ads) = 0;
};

}  // namespace game
