#pragma once
// The menu's rate button: usable until the game has been rated ("IsRated" "true"); a click
// asks the ad manager for the rate popup, and a rating made meanwhile disables it.
#include "platform/core/Component.h"

namespace game {

class RateBtnHandler : public sluice::ComponentOf<RateBtnHandler> {
  public:
    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;

    void Click();

  private:
    void SetUsable(bool on);
    int listener_ = 0;
};

}  // namespace game
