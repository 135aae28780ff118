#pragma once
// Fish upgrades; only the equipped fish for now, the page is filled in later.
#include "platform/core/Component.h"

class UpgradeHandler : public sluice::Behaviour<UpgradeHandler> {
  public:
    // The equipped fish, the cannon's skin index.
    static inline int selectUpgrade = 0;
};
