#pragma once
// Follows the maker on Instagram: a social button (see SocialButton).
#include "platform/core/Component.h"
#include "progression/SocialButton.h"

namespace game {

class InstagramFollowHandler : public sluice::ComponentOf<InstagramFollowHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
