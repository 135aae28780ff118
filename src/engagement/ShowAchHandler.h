#pragma once
// Shows the achievements (nothing in this game): a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class ShowAchHandler : public sluice::ComponentOf<ShowAchHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
