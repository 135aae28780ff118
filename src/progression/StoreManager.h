#pragma once
// The coin wallet: the only code that reads or writes the stored coin total.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game {

using CoinsUpdateStatus = std::function<void()>;

// Multicast event: every added subscriber is called on Invoke, in the order added; adding
// the same function twice gets it called twice. Remove by the handle Add returned.
class CoinsUpdatedEvent {
  public:
    using Handle = std::uint64_t;

    Handle Add(CoinsUpdateStatus fn);
    void Remove(Handle handle);
    bool HasSubscribers() const { return !subscribers_.empty(); }
    // Calls the subscribers present when it starts, so a subscriber may add or remove
    // subscribers while it runs.
    void Invoke() const;

  private:
    std::vector<std::pair<Handle, CoinsUpdateStatus>> subscribers_;
    Handle next_ = 1;
};

class StoreManager {
  public:
    // Last total read from or written to the store; 0 before the first read.
    static inline int totalCoins = 0;
    static void ResetStatics() { totalCoins = 0; }
    static inline CoinsUpdatedEvent coinsUpdatedEvent;

    static int GetCoins();
    static void AddCoins(int coins);
    static void DeductCoins(int coins);

  private:
    static void Store(long long total);
};

}  // namespace game
