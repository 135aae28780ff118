// Maps beyond what the game can hold are refused by the reader, before anything is built:
// numbers that would overflow or swamp physics, too many objects, files too big or too deep.
// Maps saved by Tiled 1.8, which has no classes on maps and layers, get them back from their
// properties.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "../settings/SettingsTestSupport.h"
#include "TiledFixtures.h"
#include "platform/tiled/TiledMap.h"

namespace sluice {
namespace {

using nlohmann::json;
using tiled_test::ErrorTexts;
using tiled_test::FixturePath;
using tiled_test::kEngineNames;
using tiled_test::ObjectById;
using tiled_test::ProjectTypes;
using tiled_test::ReadFixture;

// Names the source in error texts; the map's text is passed in directly.
const char* const kFile = "levels/level.tmj";

// Layer "Level 1" (a LevelInfo group) and its object layer "Shapes".
json& LevelGroup(json& map) {
    // Entry 1 in the JSON, but layers[0] in the loaded map, as the class tests below rely on. The
    // indices of its child layers agree in both.
    return map["layers"][1];
}

// Goes through text again, so the reader sees what a file would hold. Leaving out the types loads
// the project file anew on each call.
TiledLoadResult Parse(const json& map, const TiledTypes& types = ProjectTypes()) {
    return ParseTiledMap(map.dump(), kFile, types, kEngineNames);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct OutOfBounds {
    const char* name;
    std::function<void(json&)> mutate;
    const char* error;
};

// Holds no state; it only ties the parameter type to TEST_P.
class TiledMapBounds : public ::testing::TestWithParam<OutOfBounds> {};

// Other errors may come along with the expected one. HugeEllipse, for example, breaks width and
// height but only the width is looked for.
TEST_P(TiledMapBounds, IsRefusedWithTheField) {
    json map = json::parse(ReadFixture("level.tmj"));
    GetParam().mutate(map);
    const TiledLoadResult r = Parse(map);
    EXPECT_FALSE(r.map.has_value());
    EXPECT_THAT(ErrorTexts(r), ::testing::Contains(GetParam().error));
}

// The last argument turns each row's name into the test's suffix. In HugeMap the width counts
// tiles while the limit is in pixels, so 20000 tiles pass 100000 as soon as a tile is wider than
// 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiledMapBounds,
    ::testing::Values(
        // Its centre would overflow to infinity.
        OutOfBounds{
            "OverflowingSlab",
            [](json& m) {
                // Each number fits a float, whose largest value is about 3.4e38, but the centre
                // would be 3e38 + 1.5e38 = 4.5e38.
                ObjectById(m, 2)["x"] = 3e38;
                ObjectById(m, 2)["width"] = 3e38;
            },
            R"(levels/level.tmj: object "tilted" (id 2): field "x": must lie within 100000 pixels of the map's corner)"},
        OutOfBounds{
            "HugeEllipse",
            [](json& m) {
                ObjectById(m, 3)["width"] = 1e30;
                ObjectById(m, 3)["height"] = 1e30;
            },
            R"(levels/level.tmj: object "ball" (id 3): field "width": must be 0 to 100000 pixels)"},
        OutOfBounds{
            "NegativeHeight", [](json& m) { ObjectById(m, 3)["height"] = -5; },
            R"(levels/level.tmj: object "ball" (id 3): field "height": must be 0 to 100000 pixels)"},
        OutOfBounds{
            "FarLayerOffset", [](json& m) { LevelGroup(m)["offsetx"] = -2e5; },
            R"(levels/level.tmj: layer "Level 1" (id 1): field "offsetx": must lie within 100000 pixels of the map's corner)"},
        OutOfBounds{
            "WildRotation", [](json& m) { ObjectById(m, 2)["rotation"] = 1e9; },
            R"(levels/level.tmj: object "tilted" (id 2): field "rotation": must lie within 100000 degrees either way)"},
        OutOfBounds{
            "FarVertex", [](json& m) { ObjectById(m, 5)["polygon"][1]["x"] = 1e7; },
            R"(levels/level.tmj: object "ramp" (id 5): field "polygon": must lie within 100000 pixels of the map's corner)"},
        OutOfBounds{
            "PolygonOfTwoPoints",
            [](json& m) {
                // Two points are one short of the minimum.
                ObjectById(m, 5)["polygon"] =
                    json::array({{{"x", 0}, {"y", 0}}, {{"x", 5}, {"y", 0}}});
            },
            R"(levels/level.tmj: object "ramp" (id 5): field "polygon": needs at least 3 points)"},
        OutOfBounds{
            "PolygonOfTooManyPoints",
            [](json& m) {
                json points = json::array();
                // Runs up to and including the limit: 0 to 256 makes 257 points. With x at most
                // 256 and y 0 or 1, the coordinates stay well in range and only the count is
                // wrong.
                for (int i = 0; i <= TiledLimits::kMaxShapePoints; ++i)
                    points.push_back({{"x", i}, {"y", i % 2}});
                ObjectById(m, 5)["polygon"] = points;
            },
            R"(levels/level.tmj: object "ramp" (id 5): field "polygon": has more than 256 points)"},
        OutOfBounds{
            "HugeMap", [](json& m) { m["width"] = 20000; },
            R"(levels/level.tmj: map: field "width": the map may be at most 100000 pixels wide and high)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TiledMapLimits, TooManyObjectsAreRefusedOnce) {
    json map = json::parse(ReadFixture("level.tmj"));
    json& objects = LevelGroup(map)["layers"][0]["objects"];
    // A copy, not a reference, since adding to an object array can move its elements.
    const json marker = ObjectById(map, 4);
    // Adds as many objects as the limit allows, with ids 100 to 5099, so the fixture's own objects
    // push the total past 5000.
    for (int id = 100; id < 100 + TiledLimits::kMaxObjects; ++id) {
        json o = marker;
        o["id"] = id;
        objects.push_back(o);
    }
    const TiledLoadResult r = Parse(map);
    EXPECT_FALSE(r.map.has_value());
    EXPECT_THAT(ErrorTexts(r),
                ::testing::Contains(::testing::HasSubstr("the map has more than 5000 objects")));
    // Leaves room for a few other errors, but not for one per surplus object.
    EXPECT_LT(r.errors.size(), 5u) << "one error, not one per object";
}

TEST(TiledMapLimits, DeepNestingIsRefusedBeforeParsing) {
    // The brackets balance, so this is valid JSON and depth is the only ground for refusing it.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const TiledLoadResult r = ParseTiledMap(deep, kFile, ProjectTypes());
    EXPECT_FALSE(r.map.has_value());
    EXPECT_THAT(ErrorTexts(r), ::testing::ElementsAre(
                                   "levels/level.tmj: nests arrays and objects more than 64 deep"));
    // Brackets inside strings are text, not nesting.
    json map = json::parse(ReadFixture("level.tmj"));
    // 500 unclosed brackets would be far beyond 64 levels if the depth count did not skip strings.
    ObjectById(map, 4)["name"] = std::string(500, '[');
    EXPECT_TRUE(Parse(map).map.has_value());
}

TEST(TiledMapLimits, FileAboveTheSizeCapIsNotRead) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "big.tmj";
    {
        // The two braces put the file 2 bytes over the cap, and its content is still valid JSON.
        // The block closes the stream, so everything is written before the reader opens the file.
        std::ofstream out(file, std::ios::binary);
        out << "{" << std::string(TiledLimits::kMaxFileBytes, ' ') << "}";
    }
    const TiledLoadResult r = LoadTiledMap(AssetReader::Loose(file), ProjectTypes());
    EXPECT_FALSE(r.map.has_value());
    EXPECT_THAT(ErrorTexts(r), ::testing::ElementsAre(file.string() + ": is larger than 8 MiB"));
}

// Tiled 1.8 drops the class of maps and layers and every "propertytype"; the properties stay.
void AsTiled18Writes(json& node) {
    // Erasing a key that isn't there does nothing, so nodes without a class need no check. Objects
    // are not visited and keep their types.
    node.erase("class");
    // The check comes first because indexing a missing key would add a null "properties" to the
    // map under test.
    if (node.contains("properties"))
        for (json& p : node["properties"]) p.erase("propertytype");
    if (node.contains("layers"))
        for (json& layer : node["layers"]) AsTiled18Writes(layer);
}

TEST(TiledMapLimits, LayersWithoutAClassTakeTheOneTheirPropertiesFit) {
    const TiledTypes types = ProjectTypes();
    // The untouched fixture is the yardstick: the stripped copy must give the same class and the
    // same property values. It stays alive for the whole test, as the loop reads references into
    // it.
    const TiledLoadResult original = Parse(json::parse(ReadFixture("level.tmj")), types);
    ASSERT_TRUE(original.map) << ::testing::PrintToString(ErrorTexts(original));

    json map = json::parse(ReadFixture("level.tmj"));
    AsTiled18Writes(map);
    const TiledLoadResult r = Parse(map, types);
    ASSERT_TRUE(r.map) << ::testing::PrintToString(ErrorTexts(r));
    const TiledNode& group = r.map->layers[0];
    EXPECT_EQ(group.className, "LevelInfo");
    const TiledNode& before = original.map->layers[0];
    ASSERT_EQ(group.properties.size(), before.properties.size()) << "every member, as before";
    // Looks properties up by name, so their order may differ between the two loads.
    for (std::size_t i = 0; i < before.properties.size(); ++i) {
        const TiledValue& was = before.properties[i].value;
        const TiledValue* now = group.Property(before.properties[i].name);
        ASSERT_NE(now, nullptr) << before.properties[i].name;
        EXPECT_EQ(now->kind, was.kind) << before.properties[i].name;
        EXPECT_EQ(now->intValue, was.intValue) << before.properties[i].name;
        EXPECT_EQ(now->stringValue, was.stringValue) << before.properties[i].name;
    }
    EXPECT_EQ(group.Property("_environmentType")->kind, TiledPropertyKind::Enum)
        << "the enum comes from the member, without a propertytype";
    // A node that fits no class is not an error; it loads with an empty class name.
    EXPECT_EQ(r.map->className, "") << "the map's own property fits no class";

    // The same stripped map, loaded with inference off, keeps its layer without a class and still
    // loads.
    TiledLoadOptions plain = kEngineNames;
    plain.inferClasses = false;
    const TiledLoadResult kept = ParseTiledMap(map.dump(), kFile, types, plain);
    ASSERT_TRUE(kept.map);
    EXPECT_EQ(kept.map->layers[0].className, "");
}

TEST(TiledMapLimits, PropertiesFittingSeveralClassesAreAnError) {
    json project = json::parse(ReadFixture("sluice.tiled-project"));
    // Gives a second class, also usable on layers, a float member with the same name as one in
    // WaterCreator. A layer with only that property then fits both.
    project["propertyTypes"].push_back(
        {{"id", 99},
         {"name", "Nozzle"},
         {"type", "class"},
         {"useAs", {"object", "layer"}},
         {"members", {{{"name", "velocityFactor"}, {"type", "float"}, {"value", 1}}}}});
    const TiledTypesResult types = ParseTiledTypes(project.dump(), "project");
    ASSERT_TRUE(types.types);

    json map = json::parse(ReadFixture("level.tmj"));
    // Replaces all of the layer's properties, so nothing is left to tell the two classes apart.
    LevelGroup(map)["layers"][1]["properties"] =
        json::array({{{"name", "velocityFactor"}, {"type", "float"}, {"value", 2}}});
    EXPECT_THAT(
        ErrorTexts(Parse(map, *types.types)),
        ::testing::ElementsAre(
            R"(levels/level.tmj: layer "Cannon" (id 3): field "class": has no class, and its properties fit several: "WaterCreator", "Nozzle"; add a property only its class has)"));
    // The same map with the fixture's own types, where Nozzle is not declared, resolves without an
    // error.
    EXPECT_EQ(Parse(map).map->layers[0].children[1].className, "WaterCreator") << "one class fits";
}

}  // namespace
}  // namespace sluice
