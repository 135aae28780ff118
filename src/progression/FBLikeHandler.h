#pragma once
// Likes the maker's Facebook page: a social button (see SocialButton).
#include "platform/core/Component.h"
#include "progression/SocialButton.h"

namespace game {

class FBLikeHandler : public sluice::ComponentOf<FBLikeHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
