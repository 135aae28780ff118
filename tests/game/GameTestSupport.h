#pragma once
// What the game's tests (and the level benchmarks, through a relative include) share: the
// shipped levels loaded once per process, their count, and the page list a scripted session
// reports.
// Header-only; SLUICE_ASSET_DIR is the assets folder.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/GameSetup.h"

namespace game_test {

// The game context with every shipped level and the game's components, made on first use and
// shared by the whole process; callers only read it.
inline game::GameContext& ShippedLevels() {
    static game::GameContext context = [] {
        game::GameContext c;
        c.assets = SLUICE_ASSET_DIR;
        game::RegisterComponents(c.registry);
        c.levels.LoadFolder(c.assets / "levels", c.registry);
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

}  // namespace game_test
