// Start to the first menu frame, against a studio host on 127.0.0.1 that answers at once (the
// document switches the menu ad off) or with each of its faults (the 4 s fallback of game
// time when the document does not come). Frames are paced like a 60 Hz display, as the window
// runs them, so the counters read as a player would see them: the wall time, the game time
// and the frames to the menu, and the longest frame on the way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/GameRuntime.h"
#include "platform/settings/StoredSettings.h"
#include "studio/StudioHost.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDocument = R"(<GameData>
  <PopUpLvls RateInLvls="3" ShareInLvls="5" Unlockupgradevideo="4"/>
  <Coins RateCoins="50" ShareCoins="40"/>
  <AdType RotationType="2_3" RotationRewardType="2"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1" lfaddelay="1" prelfdelay="0" upldelay="0" Addelay="45" AdStartdelay="30"/>
  <shareLink urlFB="https://example.org/share"/>
  <AdIn pages="1_2_3_4_5_6" MenuAdInPages="0" startFrom="1"/>
</GameData>
)";

void StartToMenu(benchmark::State& state, studio::Fault fault) {
    const fs::path folder =
        fs::temp_directory_path() / ("sluice-startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "allcomman.xml") << kDocument;
    studio::HostOptions o;
    o.folder = folder;
    o.fault = fault;
    studio::StudioHost host(o);
    if (!host.Start()) {
        state.SkipWithError("no port for the studio host");
        return;
    }
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    double gameSeconds = 0, frames = 0, longestMs = 0;
    for (auto _ : state) {
        game::RuntimeOptions options;
        options.assets = SLUICE_ASSET_DIR;
        options.memoryStore = true;
        options.overrides = {host.BaseUrl(), host.OverrideUrl(), host.LocationUrl(), false};
        game::GameRuntime runtime(options);
        sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
        bool menu = false;
        runtime.engine().scenes().AddLoadedListener(
            [&](sluice::Scene& scene, bool) { menu = menu || scene.buildIndex() == 1; });
        const auto start = Clock::now();
        runtime.LoadFirstScene();
        int n = 0;
        while (!menu && n < 60 * 30) {
            const auto t0 = Clock::now();
            runtime.engine().Tick(1.0 / 60);
            longestMs = std::max(
                longestMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            ++n;
            if (!menu) std::this_thread::sleep_until(t0 + frame);
        }
        runtime.engine().Tick(1.0 / 60);  // the menu's first frame
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        gameSeconds += runtime.engine().clock().time;
        frames += n + 1;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["longest_frame_ms"] = longestMs;
    host.Stop();
    fs::remove_all(folder);
}

// One run per fault the host can answer with: whatever the host does, the menu comes by its
// timing and no frame on the way is long (the goal: none over 50 ms).
const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_StartToMenu/host-answering",
                                 [](benchmark::State& s) { StartToMenu(s, studio::Fault::None); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    for (studio::Fault fault : studio::AllFaults()) {
        const std::string name = "BM_StartToMenu/" + std::string(studio::FaultName(fault));
        benchmark::RegisterBenchmark(name.c_str(),
                                     [fault](benchmark::State& s) { StartToMenu(s, fault); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
