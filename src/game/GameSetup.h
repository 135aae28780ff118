#pragma once
// What every run of the game sets up: the components maps may name, the level maps, and the
// scenes with their scene data.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/BuildSettings.h"
#include "platform/files/AssetReader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tiled/TiledMap.h"

namespace sluice {
class Engine;
}

namespace game {

constexpr const char* kFirstSceneName = "Start";
constexpr const char* kMenuSceneName = "Menu";
constexpr const char* kLevelSceneName = "MainGame_Canon_2";
constexpr int kFirstSceneIndex = 0;
constexpr int kMenuSceneIndex = 1;
constexpr int kLevelSceneIndex = 2;

// One numbered level: its map file and the map, or why it has none. A number without a
// playable map keeps its place, so the levels after it keep their numbers.
struct LevelSlot {
    std::string file;                     // its name in the library's reader; empty: none
    std::optional<sluice::TiledMap> map;  // empty: the level cannot be played
    std::string problem;                  // one line saying why, when map is empty
};

// The level maps of assets/levels, read once and kept for every load of the level scene.
// Levels are numbered by their file names: level_05.tmj is level 5, whatever else is there.
class LevelLibrary {
  public:
    // Every "level_NN.tmj" of the assets' folder ("" for the top); a map that fails to read is
    // logged and keeps its number as a slot without a map, so one bad map never stops the game.
    void LoadFolder(const sluice::AssetReader& assets, const std::string& folder,
                    const sluice::ComponentRegistry& registry);
    // Only this map (the designer's --map), as level `number`; 0: the number its file name
    // carries (1 when it carries none). False when the map cannot be read.
    bool LoadSingle(const std::filesystem::path& file, const sluice::ComponentRegistry& registry,
                    int number = 0);
    // Levels are numbered 1 .. count(); slot n - 1 is level n.
    int count() const { return static_cast<int>(slots_.size()); }
    const std::vector<LevelSlot>& slots() const { return slots_; }
    // Level `number`, or null outside 1 .. count().
    const LevelSlot* Find(int number) const;
    const std::vector<std::string>& errors() const { return errors_; }
    // The file beside level `level`'s map with this extension; no name when it has no map.
    sluice::AssetFile ScriptFor(int level, const char* extension) const;
    // The level number in a map's file name ("level_05.tmj": 5); 0 when there is none.
    static int NumberInFileName(const std::filesystem::path& file);

  private:
    LevelSlot& SlotFor(int number);
    sluice::AssetReader assets_;  // where the slots' files are
    std::vector<LevelSlot> slots_;
    std::vector<std::string> errors_;
};

struct GameContext {
    sluice::AssetReader assets = sluice::AssetReader::BuildDefault();
    sluice::ComponentRegistry registry;
    LevelLibrary levels;
    BuildSettings build;  // assets/build_settings.json with the command line's replacements
};

// Registers every component that level maps may use, and the named operations of every
// component (those the scenes' data adds too). The operation tables are the process's: any
// registration fills them, and registering again changes nothing.
void RegisterComponents(sluice::ComponentRegistry& registry);
// Registers the scenes; the level scene builds its roots from context.levels. Defined with
// the scenes' data (game/scenes/SceneList.cpp), which builds on this header.
void RegisterScenes(sluice::Engine& engine, GameContext& context);

}  // namespace game
