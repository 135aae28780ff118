#include "progression/CoinsStatus.h"

#include <string>

#include "platform/core/SceneObject.h"

namespace game {

void CoinsStatus::OnBecameActive() {
    // The subscriber holds a checked reference: a display destroyed without Disable() is
    // skipped instead of being called through a dangling pointer.
    sluice::Ref<CoinsStatus> self(this);
    subscriptions_.push_back(StoreManager::coinsUpdatedEvent.Add([self] {
        if (CoinsStatus* s = self.Get()) s->updateCoins();
    }));
    if (!txt) txt = sceneObject()->GetInChildren<sluice::Text>(true);
    if (txt) txt->text = "+" + std::to_string(StoreManager::GetCoins());
}

void CoinsStatus::OnDestroyed() {
    while (!subscriptions_.empty()) Disable();
}

void CoinsStatus::updateCoins() {
    if (sluice::Text* t = txt.Get()) t->text = "+" + std::to_string(StoreManager::GetCoins());
}

void CoinsStatus::Disable() {
    if (subscriptions_.empty()) return;
    StoreManager::coinsUpdatedEvent.Remove(subscriptions_.back());
    subscriptions_.pop_back();
}

}  // namespace game
