#pragma once
// How a run played while the saved progress could not be opened (a lock, a full disk) is
// merged into it once it opens. The run started from an empty store, so its coin total and
// session count are what it added; level progress, scores and counters that only grow take
// the larger value; owned fish are those owned in either; anything else takes the run's value.
#include <string_view>

#include "platform/settings/MemorySettingsStore.h"

namespace game {

sluice::MemorySettingsStore::Value MergePlayedIntoSave(
    std::string_view key, const sluice::MemorySettingsStore::Value* stored,
    const sluice::MemorySettingsStore::Value& played);

}  // namespace game
