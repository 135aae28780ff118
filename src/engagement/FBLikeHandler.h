#pragma once
// Likes the maker's Facebook page: a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class FBLikeHandler : public sluice::ComponentOf<FBLikeHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
