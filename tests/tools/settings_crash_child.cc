// Plays "frames" of coin grants and level progress against a settings file until it is
// killed. After each frame's commit it reports "committed <coins> <progress>" on stdout.
// Usage: settings_crash_child <db file> [seed]
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/Log.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"

using game::StoreManager;
namespace SaveKeys = game::SaveKeys;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <db file> [seed]\n", argv[0]);
        return 2;
    }
    sluice::Log::SetDebugEnabled(false);
    sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(argv[1]));
    std::mt19937 rng(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u);
    std::uniform_int_distribution<int> coins(1, 50);

    // Bounded so a child whose parent vanished cannot run forever.
    for (int frame = 0; frame < 10'000'000; ++frame) {
        StoreManager::AddCoins(coins(rng));
        const auto& key = SaveKeys::levelsCompleted;
        sluice::StoredSettings::SetInt(key.name,
                                       sluice::StoredSettings::GetInt(key.name, key.def) + 1);
        sluice::StoredSettings::EndFrame();
        std::printf("committed %d %d\n", StoreManager::GetCoins(),
                    sluice::StoredSettings::GetInt(key.name, key.def));
        std::fflush(stdout);
    }
    return 0;
}
