#pragma once
// Shares the game: a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class FBShareHandler : public sluice::ComponentOf<FBShareHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
