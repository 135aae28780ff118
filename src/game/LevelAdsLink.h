#pragma once
// Level play's ad link, forwarding to the scene's ad manager while there is one.
#include "level_play/session/LevelAds.h"

namespace game {

class LevelAdsLink : public LevelAds {
  public:
    static LevelAdsLink& Shared();

    void LevelStarted(int level) override;
    bool HoldResultForRatePrompt(int nextLevel, std::function<void()> showResult) override;
};

}  // namespace game
