#pragma once
// What the game's tests (and the level benchmarks, through a relative include) share: the
// shipped levels loaded once per process, their count, the page list a scripted session
// reports, and start-up's addresses on loopback.
// Header-only; SLUICE_ASSET_DIR is the assets folder.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/BuildSettings.h"
#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "game/SessionRun.h"

namespace game_test {

// The game context with every shipped level and the game's components, made on first use and
// shared by the whole process; callers only read it.
inline game::GameContext& ShippedLevels() {
    static game::GameContext context = [] {
        game::GameContext c;
        c.assets = sluice::AssetReader::Desktop(SLUICE_ASSET_DIR);
        game::RegisterComponents(c.registry);
        c.levels.LoadFolder(c.assets, "levels", c.registry);
        return c;
    }();
    return context;
}

// The shipped maps, counted from the folder so that every new level is tested too.
inline int ShippedMapFiles() {
    int n = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(SLUICE_ASSET_DIR) / "levels"))
        n += e.path().extension() == ".tmj" && e.path().filename().string().rfind("level_", 0) == 0;
    return n;
}

// The pages a session reports when it starts on the menu's home page, presses Play (the
// loading page) and then shows these pages of the level scene, in order.
inline std::vector<std::string> FromMenuIntoPlay(std::initializer_list<int> levelPages) {
    std::vector<std::string> pages = {"Menu: page 0", "Menu: page 3"};
    for (int page : levelPages) pages.push_back("MainGame_Canon_2: page " + std::to_string(page));
    return pages;
}

// Start-up's three addresses at a closed loopback port: every download fails at once, as
// with no network, and nothing leaves the machine (the tests allow loopback only).
inline game::BuildOverrides ClosedHosts() {
    const std::string host = "http://127.0.0.1:1/";
    return {host, host + "apps/", host + "location", false};
}

// A run of the shipped game in memory (no save file) with start-up's addresses at ClosedHosts.
inline game::RuntimeOptions LoopbackRuntime() {
    game::RuntimeOptions options;
    options.assets = SLUICE_ASSET_DIR;
    options.memoryStore = true;
    options.overrides = ClosedHosts();
    return options;
}

// A scripted session of the shipped game with start-up's addresses at ClosedHosts.
inline game::SessionResult RunOnLoopback(const std::filesystem::path& script,
                                         game::SessionOptions options = {}) {
    options.overrides = ClosedHosts();
    return game::RunSession(SLUICE_ASSET_DIR, script, options);
}
inline game::SessionResult RunOnLoopback(const std::filesystem::path& script,
                                         const std::filesystem::path& dataDir) {
    game::SessionOptions options;
    options.dataDir = dataDir;
    return RunOnLoopback(script, options);
}

}  // namespace game_test
