#pragma once
// What every run of the game sets up: the components maps may name, the level maps, and the
// scenes with their scene data.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// The level maps of assets/levels, read once and kept for every load of the level scene.
class LevelLibrary {
  public:
    // Every "level_NN.tmj" of the folder, in number order; maps that fail to read are logged
    // and left out, so one bad map never stops the game.
    void LoadFolder(const std::filesystem::path& folder, const sluice::ComponentRegistry& registry);
    // Only this map (the designer's --map).
    bool LoadSingle(const std::filesystem::path& file, const sluice::ComponentRegistry& registry);
    const std::vector<sluice::TiledMap>& maps() const { return maps_; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::filesystem::path ScriptFor(int level, const char* extension) const;

  private:
    std::vector<sluice::TiledMap> maps_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::string> errors_;
};

struct GameContext {
    std::filesystem::path assets;
    sluice::ComponentRegistry registry;
    LevelLibrary levels;
};

// Registers every component that level maps may use.
void RegisterComponents(sluice::ComponentRegistry& registry);
// Registers the scenes; the level scene builds its roots from context.levels.
void RegisterScenes(sluice::Engine& engine, GameContext& context);

}  // namespace game
