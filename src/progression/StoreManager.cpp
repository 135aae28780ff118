/*
 * Keeps the coin total in the settings store with a static copy beside it. Adding and deducting
 * both read the current total through GetCoins and write through Store, which limits it and then
 * tells the subscribers.
 */
#include "progression/StoreManager.h"

#include <algorithm>
#include <climits>

#include "platform/Log.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::StoredSettings;

CoinsUpdatedEvent::Handle CoinsUpdatedEvent::Add(CoinsUpdateStatus fn) {
    const Handle handle = next_++;
    subscribers_.emplace_back(handle, std::move(fn));
    return handle;
}

void CoinsUpdatedEvent::Remove(Handle handle) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [handle](const auto& s) { return s.first == handle; });
    if (it != subscribers_.end()) subscribers_.erase(it);
}

void CoinsUpdatedEvent::Invoke() const {
    // Because a copy is walked, a subscriber removed during the round is still called in it, and
    // one added waits for the next.
    const auto snapshot = subscribers_;
    for (const auto& [handle, fn] : snapshot) {
        if (fn) fn();
    }
}

int StoreManager::GetCoins() {
    // The last known total is the default, so a missing key does not reset it.
    totalCoins = StoredSettings::GetInt(SaveKeys::totalCoins.name, totalCoins);
    return totalCoins;
}

void StoreManager::Store(long long total) {
    // Deducting 80 from 50 stores 0, not -30.
    totalCoins = static_cast<int>(std::clamp<long long>(total, 0, INT_MAX));
    StoredSettings::SetInt(SaveKeys::totalCoins.name, totalCoins);
    if (coinsUpdatedEvent.HasSubscribers()) coinsUpdatedEvent.Invoke();
}

void StoreManager::AddCoins(int coins) {
    Store(static_cast<long long>(GetCoins()) + coins);
    sluice::Log::Debug("-->> AddCoins ", coins);
}

void StoreManager::DeductCoins(int coins) {
    Store(static_cast<long long>(GetCoins()) - coins);
}

}  // namespace game
