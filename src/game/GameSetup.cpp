#include "game/GameSetup.h"

#include <algorithm>
#include <regex>

#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScene.h"
#include "level_play/LevelPlayComponents.h"
#include "level_play/MechanicsComponents.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/TiledSceneBuilder.h"

namespace game {

namespace fs = std::filesystem;

void RegisterComponents(sluice::ComponentRegistry& registry) {
    sluice::RegisterEngineComponents(registry);
    RegisterLevelPlayComponents(registry);
    RegisterMechanicsComponents(registry);
}

namespace {
sluice::TiledLoadResult ReadMap(const fs::path& file, const sluice::ComponentRegistry& registry) {
    sluice::TiledLoadOptions options;
    options.engineProperties = sluice::EngineMapProperties();
    return sluice::LoadTiledMap(file, registry.Types(), options);
}
}  // namespace

void LevelLibrary::LoadFolder(const fs::path& folder, const sluice::ComponentRegistry& registry) {
    maps_.clear();
    files_.clear();
    std::vector<std::pair<int, fs::path>> found;
    const std::regex name(R"(level_(\d+)\.tmj)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) found.emplace_back(std::stoi(m[1]), entry.path());
    }
    if (ec) errors_.push_back(folder.string() + ": " + ec.message());
    std::sort(found.begin(), found.end());
    for (const auto& [number, path] : found) {
        sluice::TiledLoadResult r = ReadMap(path, registry);
        for (const auto& e : r.errors) errors_.push_back(e.Text());
        if (!r.map) {
            sluice::Log::Error("level ", number, " left out: ", path.string(),
                               " could not be read");
            continue;
        }
        maps_.push_back(std::move(*r.map));
        files_.push_back(path);
    }
    for (const auto& e : errors_) sluice::Log::Error(e);
}

bool LevelLibrary::LoadSingle(const fs::path& file, const sluice::ComponentRegistry& registry) {
    maps_.clear();
    files_.clear();
    sluice::TiledLoadResult r = ReadMap(file, registry);
    for (const auto& e : r.errors) errors_.push_back(e.Text());
    if (!r.map) return false;
    maps_.push_back(std::move(*r.map));
    files_.push_back(file);
    return true;
}

fs::path LevelLibrary::ScriptFor(int level, const char* extension) const {
    if (level < 1 || level > static_cast<int>(files_.size())) return {};
    fs::path p = files_[static_cast<std::size_t>(level - 1)];
    p.replace_extension(extension);
    return p;
}

void RegisterScenes(sluice::Engine& engine, GameContext& context) {
    engine.scenes().Register(kFirstSceneName, kFirstSceneIndex,
                             [&context](sluice::Scene& scene) { BuildFirstScene(scene, context); });
    engine.scenes().Register(kMenuSceneName, kMenuSceneIndex,
                             [&context](sluice::Scene& scene) { BuildMenuScene(scene, context); });
    engine.scenes().Register(kLevelSceneName, kLevelSceneIndex,
                             [&context](sluice::Scene& scene) { BuildLevelScene(scene, context); });
}

}  // namespace game
