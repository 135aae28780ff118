#pragma once
// Shows the leaderboards (nothing in this game): a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class ShowLBHandler : public sluice::ComponentOf<ShowLBHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
