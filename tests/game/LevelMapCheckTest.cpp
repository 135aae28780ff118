// Maps that would crash, swamp or silently empty a level are refused when the level library
// reads them, with one clear line each, and the designer's command line exits non-zero.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "../OwnProgram.h"
#include "../platform/settings/SettingsTestSupport.h"
#include "game/GameSetup.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsed anew on each call, so one case's changes never reach another.
json ShippedLevel() {
    std::ifstream in(fs::path(SLUICE_ASSET_DIR) / "levels" / "level_01.tmj");
    return json::parse(in);
}

// Searches depth first in file order: a layer itself, then its nested layers, then its objects.
// The first match wins, and null means there is none. The pointer leads into the given tree, so it
// is good only until the array holding the node grows or shrinks.
json* Find(json& layers, const std::function<bool(const json&)>& match) {
    for (json& layer : layers) {
        if (match(layer)) return &layer;
        if (layer.contains("layers"))
            if (json* found = Find(layer["layers"], match)) return found;
        if (layer.contains("objects"))
            for (json& o : layer["objects"])
                if (match(o)) return &o;
    }
    return nullptr;
}

// Layers and objects share one search, so a name used twice yields the first in file order. A
// missing name throws, which fails the test with that name in the message instead of following a
// null pointer.
json& Named(json& map, const std::string& name) {
    json* found = Find(map["layers"], [&](const json& j) { return j.value("name", "") == name; });
    if (!found) throw std::runtime_error("level_01 has nothing named " + name);
    return *found;
}

// Finds the property or appends one holding only its name, so a caller that may be adding a new
// one must fill in the rest.
json& Property(json& owner, const std::string& name) {
    // Without a "properties" key this creates a null value; looping over null does nothing, and
    // push_back then turns it into an array.
    for (json& p : owner["properties"])
        if (p["name"] == name) return p;
    owner["properties"].push_back({{"name", name}});
    return owner["properties"].back();
}

struct BadMap {
    const char* name;
    std::function<void(json&)> mutate;
    const char* error;
};

// The three maps that crashed or exhausted the game, then the ones that played empty.
const BadMap kBadMaps[] = {
    {"OverflowingSlab",
     [](json& m) {
         // Each number alone still fits a float, whose largest value is about 3.4e38, but the
         // right edge at x + width = 6e38 does not.
         Named(m, "wall left")["x"] = 3e38;
         Named(m, "wall left")["width"] = 3e38;
     },
     R"(object "wall left" (id 1): field "x": must lie within 100000 pixels)"},
    {"HugeDynamicEllipse",
     [](json& m) {
         Named(m, "drop")["width"] = 1e30;
         Named(m, "drop")["height"] = 1e30;
     },
     R"(object "drop" (id 4): field "width": must be 0 to 100000 pixels)"},
    {"TotalDotsAtItsMaximum",
     [](json& m) {
         // The whole entry is replaced, type included, so it is complete whether or not the map
         // already had this property. The value is the largest 32-bit int, so adding even one to
         // it would overflow.
         Property(Named(m, "Cannon"), "totalDots") = {
             {"name", "totalDots"}, {"type", "int"}, {"value", 2147483647}};
     },
     R"(layer "Cannon" (id 4): field "totalDots": must be 0 to 100, is 2.14748e+09)"},
    {"LayerOf99", [](json& m) { Property(Named(m, "drop"), "layer")["value"] = 99; },
     R"(object "drop" (id 4): field "layer": must be 0 to 31, is 99)"},
    {"WobblyBody", [](json& m) { Property(Named(m, "drop"), "body")["value"] = "wobbly"; },
     R"(object "drop" (id 4): field "body": must be "static", "kinematic", "dynamic" or "liquid")"},
    {"TextFieldOnAWall", [](json& m) { Property(Named(m, "Glass"), "_countTxt")["value"] = 1; },
     R"(object "Glass" (id 11): field "_countTxt": refers to object "wall left" (id 1), which has no component)"},
    {"SpriteNamingAFile",
     [](json& m) { Property(Named(m, "wall left"), "sprite")["value"] = "/etc/passwd"; },
     R"(object "wall left" (id 1): field "sprite": "/etc/passwd" is not a picture name)"},
    {"NoCannon",
     [](json& m) {
         // Dropping the class alone would not do: the Tiled 1.8 copy below has no layer classes
         // and still loads. The cannon is gone only when its properties go too.
         Named(m, "Cannon").erase("class");
         Named(m, "Cannon").erase("properties");
     },
     "map: has no cannon (a WaterCreator)"},
    {"NoTarget", [](json& m) { Named(m, "Glass")["type"] = ""; },
     "map: has no target (a WaterTrigger)"},
    {"NoLevelSettings",
     [](json& m) {
         // As with the cannon, both must go, since a map that has merely lost its class is still
         // accepted.
         m.erase("class");
         m.erase("properties");
     },
     "map: has no level settings"},
};

class BadLevelMap : public ::testing::TestWithParam<BadMap> {
  protected:
    // Applies the case's change to a fresh copy and saves it under the shipped file's name. The
    // temporary stream closes at the end of its statement, so the file is complete before anyone
    // reads it.
    fs::path Write() {
        json map = ShippedLevel();
        GetParam().mutate(map);
        const fs::path file = folder_.Path() / "level_01.tmj";
        std::ofstream(file) << map.dump(1);
        return file;
    }
    // Belongs to the fixture because the path from Write must stay usable for the whole test.
    sluice::testing::TempFolder folder_;
};

TEST_P(BadLevelMap, IsRefusedWithOneClearLine) {
    game::GameContext context;
    game::RegisterComponents(context.registry);
    const fs::path file = Write();
    EXPECT_FALSE(context.levels.LoadSingle(file, context.registry));
    // One single line must both start with the file's path and contain the expected text. Other
    // lines may stand beside it, as one change can break more than one rule.
    EXPECT_THAT(context.levels.errors(),
                ::testing::Contains(::testing::AllOf(::testing::StartsWith(file.string() + ": "),
                                                     ::testing::HasSubstr(GetParam().error))));
    EXPECT_EQ(context.levels.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelMap, ::testing::ValuesIn(kBadMaps),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelMapCheck, TheShippedLevelPassesAndATiled18CopyOfItToo) {
    sluice::testing::TempFolder folder;
    json map = ShippedLevel();
    // What Tiled 1.8 keeps of it: no class on the map and its layers, no "propertytype".
    std::function<void(json&)> strip = [&](json& node) {
        // Erasing a key that is absent does nothing, so nodes without a class need no check. The
        // walk covers the map and its layers, nested ones included, but not the objects, which
        // keep their "type" and properties untouched.
        node.erase("class");
        if (node.contains("properties"))
            for (json& p : node["properties"]) p.erase("propertytype");
        if (node.contains("layers"))
            for (json& layer : node["layers"]) strip(layer);
    };
    strip(map);
    const fs::path file = folder.Path() / "level_01.tmj";
    std::ofstream(file) << map.dump(1);
    for (const fs::path& f : {fs::path(SLUICE_ASSET_DIR) / "levels" / "level_01.tmj", file}) {
        // A new context for each file keeps the first load's levels and errors out of the second
        // check.
        game::GameContext context;
        game::RegisterComponents(context.registry);
        EXPECT_TRUE(context.levels.LoadSingle(f, context.registry))
            << f << ": " << ::testing::PrintToString(context.levels.errors());
    }
}

// The command line refuses the crashing maps with a non-zero exit inside a 4 GB address
// space (the crash needed 24 GB), so nothing of them was ever built.
class BadMapOnTheCommandLine : public BadLevelMap {};

// AddressSanitizer reserves terabytes of address space for its shadow memory, so under it the
// run goes without the address-space limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMemoryLimit = "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This check is nested because a preprocessor without __has_feature could not parse the call on
// the same line as the defined() test.
constexpr const char* kMemoryLimit = "";
#else
// The shell counts this limit in KiB: 4194304 * 1024 bytes is 4 GiB. It binds only the shell that
// std::system starts, and the semicolon lets the program's command follow directly.
constexpr const char* kMemoryLimit = "ulimit -v 4194304; ";
#endif
#else
constexpr const char* kMemoryLimit = "ulimit -v 4194304; ";
#endif

TEST_P(BadMapOnTheCommandLine, ExitsNonZeroWithTheError) {
    const fs::path sluice = fs::path(SLUICE_TEST_BINARY_DIR) / "sluice";
    if (!fs::exists(sluice)) GTEST_SKIP() << sluice << " is not built";
    const fs::path file = Write();
    const fs::path out = folder_.Path() / "stderr.txt";
    // The paths are quoted so that spaces survive the shell. Standard output is dropped and the
    // errors go to a file for the last check.
    const std::string command =
        std::string(kMemoryLimit) + sluice_test::OwnProgramForShell(sluice.string()) +
        " --headless --map '" + file.string() + "' >/dev/null 2>'" + out.string() + "'";
    // The result is a wait status, not the exit code (on Linux exit code 1 arrives as 256), so the
    // macros below have to decode it.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal";
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // A non-zero exit could have other causes; the message proves that the map check ended the
    // run.
    EXPECT_THAT(text, ::testing::HasSubstr(GetParam().error));
}

// The cases are picked by position, the first three of kBadMaps, so a new entry belongs after them
// or it pushes a crashing map out of this run.
INSTANTIATE_TEST_SUITE_P(Crashers, BadMapOnTheCommandLine,
                         ::testing::ValuesIn(kBadMaps, kBadMaps + 3),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
