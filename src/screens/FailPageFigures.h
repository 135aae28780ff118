#pragma once
// Put on the level-fail page: the first time the page opens in a level, it runs the fail
// figures (the doubled score counting up, half of it credited as coins, the best score kept),
// which the page would otherwise only get on the way through the continue offer.
#include "platform/core/Component.h"

namespace game {

class FailPageFigures : public sluice::ComponentOf<FailPageFigures> {
  public:
    void OnBecameActive() override;

  private:
    bool shown_ = false;
};

}  // namespace game
