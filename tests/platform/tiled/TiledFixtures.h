#pragma once
// Fixture files shared by the Tiled reader tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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
    TiledTypesResult result = LoadTiledTypes(FixturePath("sluice.tiled-project"));
    for (const TiledError& e : result.errors) ADD_FAILURE() << e.Text();
    return result.types.value_or(TiledTypes{});
}

}  // namespace sluice::tiled_test
