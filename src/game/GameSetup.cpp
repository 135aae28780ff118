/*
 * Registers the components that maps may name and reads level maps into numbered slots. Both
 * loaders empty the slots first, run each map through ReadMap and store the outcome at index
 * number - 1, where Find and ScriptFor look it up afterwards. A slot ends up with either a map or
 * a problem line, so one bad file costs one level and not the numbering. Components must be
 * registered before a load, because the registry's types go into both the reading and the check of
 * a map.
 */
#include "game/GameSetup.h"

#include <algorithm>
#include <cstdio>

#include "ads/house_ads/HouseAdsComponents.h"
#include "ads/manager/AdComponents.h"
#include "engagement/EngagementComponents.h"
#include "game/LevelMapCheck.h"
#include "level_play/LevelPlayComponents.h"
#include "level_play/MechanicsComponents.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/TiledSceneBuilder.h"
#include "progression/ProgressionComponents.h"
#include "screens/ScreenComponents.h"

namespace game {

namespace fs = std::filesystem;

void RegisterComponents(sluice::ComponentRegistry& registry) {
    sluice::RegisterEngineComponents(registry);
    RegisterLevelPlayComponents(registry);
    RegisterMechanicsComponents(registry);
    RegisterScreenComponents(registry);
    RegisterProgressionComponents(registry);
    RegisterEngagementComponents(registry);
    RegisterAdComponents(registry);
    RegisterHouseAdsComponents(registry);
}

namespace {
sluice::TiledLoadResult ReadMap(const sluice::AssetFile& file,
                                const sluice::ComponentRegistry& registry) {
    sluice::TiledLoadOptions options;
    options.engineProperties = sluice::EngineMapProperties();
    sluice::TiledLoadResult r = sluice::LoadTiledMap(file, registry.Types(), options);
    // A map the level builder would refuse is refused here, the same way as a reader error.
    if (r.map) r.errors = CheckLevelMap(*r.map, registry);
    // Callers test only the map, so a single fault has to clear it; a map that comes back has
    // passed both the reader and the level check.
    if (!r.errors.empty()) r.map.reset();
    return r;
}
}  // namespace

// Accepts only "level_" + one to four digits + ".tmj": level_05.tmj gives 5, while level_.tmj,
// level_5a.tmj and level_00000.tmj give 0. The size test comes first, so the suffix comparison and
// the substr below stay within the name.
int LevelLibrary::NumberInFileName(const fs::path& file) {
    const std::string base = file.filename().string();
    const std::string prefix = "level_", suffix = ".tmj";
    if (base.size() <= prefix.size() + suffix.size() || base.rfind(prefix, 0) != 0 ||
        base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits =
        base.substr(prefix.size(), base.size() - prefix.size() - suffix.size());
    // The cap keeps stoi from overflowing and limits how far SlotFor can grow the list, to 9999
    // slots.
    if (digits.size() > 4) return 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    return std::stoi(digits);
}

// Needs number >= 1. Growing the vector may move the slots, so a reference from an earlier call
// must not be used after another one.
LevelSlot& LevelLibrary::SlotFor(int number) {
    if (number > count()) slots_.resize(static_cast<std::size_t>(number));
    return slots_[static_cast<std::size_t>(number - 1)];
}

const LevelSlot* LevelLibrary::Find(int number) const {
    if (number < 1 || number > count()) return nullptr;
    return &slots_[static_cast<std::size_t>(number - 1)];
}

void LevelLibrary::LoadFolder(const sluice::AssetReader& assets, const std::string& folder,
                              const sluice::ComponentRegistry& registry) {
    slots_.clear();
    assets_ = assets;
    auto inFolder = [&](const std::string& name) {
        return folder.empty() ? name : folder + "/" + name;
    };
    std::vector<std::pair<int, std::string>> found;
    std::string listError;
    for (const std::string& name : assets.List(folder, &listError)) {
        const int number = NumberInFileName(name);
        if (number > 0) found.emplace_back(number, name);
    }
    if (!listError.empty()) errors_.push_back(listError);
    // Sorting by number, then name, decides which duplicate wins: level_05.tmj comes before
    // level_5.tmj, so it takes slot 5 and the other is reported.
    std::sort(found.begin(), found.end());
    for (const auto& [number, base] : found) {
        const std::string name = inFolder(base);
        const std::string where = assets.Describe(name);
        LevelSlot& slot = SlotFor(number);
        if (!slot.file.empty()) {  // level_5.tmj beside level_05.tmj
            errors_.push_back(where + ": level " + std::to_string(number) + " is already " +
                              fs::path(slot.file).filename().string());
            continue;
        }
        // Set before the map is read, so a file that fails to load still counts as present and the
        // gap loop below does not call it missing.
        slot.file = name;
        sluice::TiledLoadResult r = ReadMap({assets, name}, registry);
        for (const auto& e : r.errors) errors_.push_back(e.Text());
        if (r.map) {
            slot.map = std::move(*r.map);
            continue;
        }
        // The first fault, named by the file alone (the folder says nothing to a player).
        slot.problem = r.errors.empty() ? where + " could not be read" : r.errors.front().Text();
        if (slot.problem.rfind(where, 0) == 0) slot.problem.replace(0, where.size(), base);
        sluice::Log::Error("level ", number, " cannot be played: ", where, " could not be read");
    }
    // Finds gaps below the highest number: with files for 1, 2 and 4, slot 3 gets "no map
    // level_03.tmj". A missing level after the last file cannot be noticed here.
    for (int n = 1; n <= count(); ++n) {
        LevelSlot& slot = slots_[static_cast<std::size_t>(n - 1)];
        if (!slot.file.empty()) continue;
        char want[32];
        std::snprintf(want, sizeof want, "level_%02d.tmj", n);
        slot.problem = std::string("no map ") + want;
        errors_.push_back(assets.Describe(inFolder(want)) + ": missing (level " +
                          std::to_string(n) + " cannot be played)");
    }
    for (const auto& e : errors_) sluice::Log::Error(e);
}

bool LevelLibrary::LoadSingle(const fs::path& file, const sluice::ComponentRegistry& registry,
                              int number) {
    slots_.clear();
    if (number <= 0) number = std::max(1, NumberInFileName(file));
    sluice::AssetFile loose = sluice::AssetReader::Loose(file);
    sluice::TiledLoadResult r = ReadMap(loose, registry);
    for (const auto& e : r.errors) errors_.push_back(e.Text());
    // The slots are already cleared, so after a failure count() is 0.
    if (!r.map) return false;
    assets_ = std::move(loose.reader);
    // The levels before it are left empty: only this one is played.
    LevelSlot& slot = SlotFor(number);
    slot.file = loose.name;
    slot.map = std::move(*r.map);
    for (LevelSlot& s : slots_)
        if (!s.map) s.problem = "not loaded (only " + file.filename().string() + " is)";
    return true;
}

sluice::AssetFile LevelLibrary::ScriptFor(int level, const char* extension) const {
    const LevelSlot* slot = Find(level);
    if (!slot || slot->file.empty()) return {};
    // Only the extension changes, so the folder stays: levels/level_05.tmj with ".solution"
    // becomes levels/level_05.solution, read through the same reader as the map.
    fs::path p = slot->file;
    p.replace_extension(extension);
    return {assets_, p.generic_string()};
}

}  // namespace game
