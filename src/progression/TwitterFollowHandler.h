#pragma once
// Follows the maker on Twitter: a social button (see SocialButton).
#include "platform/core/Component.h"
#include "progression/SocialButton.h"

namespace game {

class TwitterFollowHandler : public sluice::ComponentOf<TwitterFollowHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
