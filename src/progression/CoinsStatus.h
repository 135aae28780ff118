#pragma once
// A coin counter on a page: shows "+" and the wallet total, and follows every coin change.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"
#include "progression/StoreManager.h"

namespace game {

class CoinsStatus : public sluice::ComponentOf<CoinsStatus> {
  public:
    sluice::Ref<sluice::Text> txt;  // found on the object or its children when unset

    // Each activation subscribes again; Disable removes the latest subscription.
    void OnBecameActive() override;
    void OnDestroyed() override;
    void updateCoins();
    void Disable();

  private:
    std::vector<CoinsUpdatedEvent::Handle> subscriptions_;
};

}  // namespace game
