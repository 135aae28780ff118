// Cost of one frame's worth of stored-settings traffic on the SQLite store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/StoredSettings.h"

namespace {
namespace fs = std::filesystem;

class BenchFolder {
  public:
    // The process id in the name keeps benchmark processes that run at the same time apart.
    // Clearing the folder first removes what an ended process with the same id may have left, so
    // the store starts without old keys.
    BenchFolder()
        : path_(fs::temp_directory_path() / ("sluice-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        // The store is uninstalled before its folder is deleted, so no setting can go to a file
        // that is being removed.
        sluice::StoredSettings::Install(nullptr);
        // With an error code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / sluice::StoredSettings::kFileName; }

  private:
    fs::path path_;
};

// Called ahead of the timed loops, so building the strings is not measured.
std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("bench_key_" + std::to_string(i));
    return keys;
}

// 100 integer writes, then the end-of-frame commit.
void BM_SettingsFrameOf100IntWrites(benchmark::State& state) {
    BenchFolder folder;
    sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(folder.File()));
    const auto keys = Keys(100);
    int value = 0;
    for (auto _ : state) {
        // The counter runs on across keys and frames, so a key never gets the value it already
        // holds: the first key gets 1, then 101, then 201.
        for (const auto& key : keys) sluice::StoredSettings::SetInt(key, ++value);
        sluice::StoredSettings::EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SettingsFrameOf100IntWrites)->Unit(benchmark::kMicrosecond);

// Same with strings the size of a packed boolean array.
void BM_SettingsFrameOf100StringWrites(benchmark::State& state) {
    BenchFolder folder;
    sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(folder.File()));
    const auto keys = Keys(100);
    std::string value = "AgoAAAAJAA==";
    for (auto _ : state) {
        for (const auto& key : keys) {
            // Steps the first letter through A to Z and round again, keeping the length. 100
            // writes shift it by 100 % 26 = 22 places, so a key's text differs from one frame to
            // the next: the first key gets B, then X.
            value[0] = static_cast<char>('A' + (value[0] - 'A' + 1) % 26);
            sluice::StoredSettings::SetString(key, value);
        }
        sluice::StoredSettings::EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SettingsFrameOf100StringWrites)->Unit(benchmark::kMicrosecond);

// A frame with no writes: what every idle frame pays.
void BM_SettingsIdleFrame(benchmark::State& state) {
    BenchFolder folder;
    sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(folder.File()));
    for (auto _ : state) sluice::StoredSettings::EndFrame();
}
BENCHMARK(BM_SettingsIdleFrame);

// Cached reads, for comparison with the writes.
void BM_Settings100Reads(benchmark::State& state) {
    BenchFolder folder;
    sluice::StoredSettings::Install(sluice::SqliteSettingsStore::Open(folder.File()));
    const auto keys = Keys(100);
    // Written and committed before timing starts, so the loop reads keys that exist and has no
    // writes pending.
    for (const auto& key : keys) sluice::StoredSettings::SetInt(key, 1);
    sluice::StoredSettings::EndFrame();
    for (auto _ : state) {
        int sum = 0;
        for (const auto& key : keys) sum += sluice::StoredSettings::GetInt(key, 0);
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Settings100Reads)->Unit(benchmark::kMicrosecond);

}  // namespace
