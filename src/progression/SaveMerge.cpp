/*
 * Decides, key by key, what a stored value becomes when a run's value is merged into it. Integers
 * are added, raised to the larger or replaced, depending on the key; the owned-fish text is
 * decoded and joined bit by bit.
 */
#include "progression/SaveMerge.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/util/Base64.h"
#include "progression/SaveKeys.h"

namespace game {
namespace {

using Value = sluice::MemorySettingsStore::Value;

// The boolean array block of PrefsCodec: tag 2, a 32-bit count, then the bits.
constexpr std::size_t kHeader = 5;

std::string OwnedInEither(const std::string& stored, const std::string& played) {
    const auto a = sluice::Base64::Decode(stored);
    const auto b = sluice::Base64::Decode(played);
    const auto valid = [](const std::optional<std::vector<std::uint8_t>>& v) {
        return v && v->size() >= kHeader && (*v)[0] == 2;
    };
    if (!valid(a)) return played;
    if (!valid(b)) return stored;
    // The longer block is the base, so its count and extra entries survive and the loop stays
    // inside both buffers.
    std::vector<std::uint8_t> out = a->size() >= b->size() ? *a : *b;
    const std::vector<std::uint8_t>& other = a->size() >= b->size() ? *b : *a;
    // Starts after the header so tag and count stay intact. Bits 001 and 100 give 101.
    for (std::size_t i = kHeader; i < other.size(); ++i) out[i] |= other[i];
    return sluice::Base64::Encode(out);
}

}  // namespace

Value MergePlayedIntoSave(std::string_view key, const Value* stored, const Value& played) {
    // Equal indexes also guarantee that the std::get calls on stored below cannot throw.
    if (!stored || stored->index() != played.index()) return played;
    if (const int* run = std::get_if<int>(&played)) {
        const int saved = std::get<int>(*stored);
        // Summed as long long, so two large totals stop at INT_MAX; 1200 saved and 300 played give
        // 1500.
        if (key == SaveKeys::totalCoins.name || key == SaveKeys::sessionCount.name)
            return static_cast<int>(
                std::clamp<long long>(static_cast<long long>(saved) + *run, 0, INT_MAX));
        if (key == SaveKeys::levelsCompleted.name || key == SaveKeys::bestScore.name ||
            key == SaveKeys::fishesAvailable.name || key == SaveKeys::dayKey.name ||
            key == SaveKeys::notificationTimerIndex.name ||
            key.rfind(SaveKeys::levelStarsPrefix, 0) == 0)
            return std::max(saved, *run);
        return played;
    }
    if (key == SaveKeys::charactersBought.name)
        return OwnedInEither(std::get<std::string>(*stored), std::get<std::string>(played));
    return played;
}

}  // namespace game
