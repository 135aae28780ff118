#pragma once
// Follows the maker on Instagram: a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class InstagramFollowHandler : public sluice::ComponentOf<InstagramFollowHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
