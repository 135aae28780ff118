#pragma once
// Fixture files and helpers shared by the Tiled reader tests.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledTypes.h"

namespace sluice::tiled_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(SLUICE_SOURCE_DIR) + "/tests/platform/tiled/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline TiledTypes ProjectTypes() {
    TiledTypesResult result =
        LoadTiledTypes(AssetReader::Loose(FixturePath("sluice.tiled-project")));
    for (const TiledError& e : result.errors) ADD_FAILURE() << e.Text();
    return result.types.value_or(TiledTypes{});
}

// The engine's own property names, allowed on every classed node.
inline const TiledLoadOptions kEngineNames{{"layer", "tag", "active", "body", "sprite"}};

// The object of a fixture map by id, wherever it sits in the layer tree.
inline nlohmann::json& ObjectById(nlohmann::json& map, int id) {
    std::function<nlohmann::json*(nlohmann::json&)> walk =
        [&](nlohmann::json& layers) -> nlohmann::json* {
        for (nlohmann::json& layer : layers) {
            if (layer.contains("layers"))
                if (nlohmann::json* found = walk(layer["layers"])) return found;
            if (layer.contains("objects"))
                for (nlohmann::json& o : layer["objects"])
                    if (o["id"] == id) return &o;
        }
        return nullptr;
    };
    nlohmann::json* found = walk(map["layers"]);
    if (!found) throw std::runtime_error("fixture has no object " + std::to_string(id));
    return *found;
}

// The texts of a load's errors, in order.
inline std::vector<std::string> ErrorTexts(const TiledLoadResult& r) {
    std::vector<std::string> out;
    for (const TiledError& e : r.errors) out.push_back(e.Text());
    return out;
}

}  // namespace sluice::tiled_test
