#pragma once
// Follows the maker on Twitter: a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class TwitterFollowHandler : public sluice::ComponentOf<TwitterFollowHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
