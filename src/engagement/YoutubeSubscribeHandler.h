#pragma once
// Subscribes to the maker's video channel: a social button (see SocialButton).
#include "engagement/SocialButton.h"
#include "platform/core/Component.h"

namespace game {

class YoutubeSubscribeHandler : public sluice::ComponentOf<YoutubeSubscribeHandler, SocialButton> {
  protected:
    void Act(EngagementAds& ads) override;
};

}  // namespace game
