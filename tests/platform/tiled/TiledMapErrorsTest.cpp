/*
 * Damages the level.tmj fixture in many ways and pins what the Tiled reader answers: no map, plus
 * errors that name the file, the node and the field. Most tests parse the fixture to JSON or take
 * its text, spoil it in memory and hand the result to ParseTiledMap; the unreadable file goes
 * through LoadTiledMap instead. The expected texts quote names, ids and class members from the
 * fixtures, so a change to level.tmj or to the project file can call for a change here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "TiledFixtures.h"
#include "platform/tiled/TiledMap.h"

namespace sluice {
namespace {

using nlohmann::json;
using tiled_test::ErrorTexts;
using tiled_test::kEngineNames;
using tiled_test::ObjectById;
using tiled_test::ProjectTypes;
using tiled_test::ReadFixture;

// Only a label for the messages. ParseTiledMap is given the text itself, so the expected errors
// start with this path although no such file is opened.
const char* const kFile = "levels/level.tmj";

// Returns a reference into the owner, so assigning through it edits the map. Use it before
// anything is added to the same property array, since growth can move the entries.
json& PropertyNamed(json& owner, const std::string& name) {
    // An owner without properties gets a null entry here, which loops zero times and ends at the
    // throw.
    for (json& p : owner["properties"])
        if (p["name"] == name) return p;
    // A property renamed in the fixture stops the test here, instead of leaving the map undamaged.
    throw std::runtime_error("fixture has no property " + name);
}

// One row of the table: a label for failure output, one edit that breaks the map, and the complete
// text of the single error it must cause.
struct Refusal {
    const char* name;
    std::function<void(json&)> mutate;
    const char* error;
};

// A row passes only if its fault gives exactly one error, so follow-up errors from the same fault
// fail it too.
TEST(TiledMapErrors, EachRefusalNamesFileObjectAndField) {
    const Refusal cases[] = {
        {"missing key", [](json& m) { ObjectById(m, 4).erase("x"); },
         R"(levels/level.tmj: object "marker" (id 4): field "x": missing)"},
        {"missing map key", [](json& m) { m.erase("tilewidth"); },
         R"(levels/level.tmj: map: field "tilewidth": missing)"},
        {"unknown class", [](json& m) { ObjectById(m, 9)["type"] = "Nozzle"; },
         R"(levels/level.tmj: object "Cannon Body" (id 9): field "class": "Nozzle" is not a declared class type)"},
        {"wrong type",
         [](json& m) {
             // Swaps the whole entry, so the declared type and the value agree with each other and
             // only clash with the class member.
             PropertyNamed(ObjectById(m, 8), "velocityFactor") = {
                 {"name", "velocityFactor"}, {"type", "string"}, {"value", "fast"}};
         },
         R"(levels/level.tmj: object "cannon" (id 8): field "velocityFactor": type "string" does not match member type "float" of class "WaterCreator")"},
        {"float for an int member",
         [](json& m) {
             // The declared type is int, as the member wants, so the check has to look at the
             // value: 2.5 has a fraction and is refused.
             ObjectById(m, 8)["properties"].push_back(
                 {{"name", "type"}, {"type", "int"}, {"value", 2.5}});
         },
         R"(levels/level.tmj: object "cannon" (id 8): field "type": expected a whole number)"},
        {"dangling reference",
         [](json& m) { PropertyNamed(ObjectById(m, 8), "canonBody")["value"] = 99; },
         R"(levels/level.tmj: object "cannon" (id 8): field "canonBody": object id 99 does not exist in this map)"},
        {"dangling reference on a plain object",
         [](json& m) {
             // The one expected error is about id 12. The name "target" is not in kEngineNames
             // either, yet it draws no complaint, because member checks need a class.
             ObjectById(m, 1)["properties"].push_back(
                 {{"name", "target"}, {"type", "object"}, {"value", 12}});
         },
         R"(levels/level.tmj: object "wall" (id 1): field "target": object id 12 does not exist in this map)"},
        {"bad enum",
         [](json& m) { PropertyNamed(m["layers"][1], "_environmentType")["value"] = "desert"; },
         R"(levels/level.tmj: layer "Level 1" (id 1): field "_environmentType": "desert" is not a value of enum "EnvironmentType")"},
        {"bad enum in a nested class",
         [](json& m) {
             // A class-typed property holds its members as a JSON object, and the error joins the
             // names with a dot. This enum is given a number, where the row above gives a string.
             PropertyNamed(ObjectById(m, 8), "spray")["value"] = {{"mode", 2}};
         },
         R"(levels/level.tmj: object "cannon" (id 8): field "spray.mode": 2 is not a value of enum "WaterType")"},
        {"unknown property",
         [](json& m) {
             // "speed" is neither a member of the class nor one of kEngineNames; being either
             // would let it through.
             ObjectById(m, 8)["properties"].push_back(
                 {{"name", "speed"}, {"type", "float"}, {"value", 1}});
         },
         R"(levels/level.tmj: object "cannon" (id 8): field "speed": not a member of class "WaterCreator")"},
        {"unknown nested member",
         [](json& m) {
             PropertyNamed(ObjectById(m, 8), "spray")["value"] = {{"spred", 1}};
         },
         R"(levels/level.tmj: object "cannon" (id 8): field "spray.spred": not a member of class "Spray")"},
        {"duplicate id", [](json& m) { ObjectById(m, 10)["id"] = 3; },
         R"(levels/level.tmj: object "old spray" (id 3): field "id": another object has the same id)"},
        {"tile object", [](json& m) { ObjectById(m, 7)["gid"] = 1; },
         R"(levels/level.tmj: object "chest" (id 7): field "gid": tile objects are not supported; use a rectangle, ellipse, point or polygon)"},
        {"template instance", [](json& m) { ObjectById(m, 7)["template"] = "chest.tx"; },
         R"(levels/level.tmj: object "chest" (id 7): field "template": template instances are not supported; detach the template in Tiled)"},
    };
    const TiledTypes types = ProjectTypes();
    for (const Refusal& c : cases) {
        // Parsed anew for each row, so one row's damage can't leak into the next.
        json map = json::parse(ReadFixture("level.tmj"));
        c.mutate(map);
        const TiledLoadResult r = ParseTiledMap(map.dump(), kFile, types, kEngineNames);
        EXPECT_FALSE(r.map.has_value()) << c.name;
        EXPECT_THAT(ErrorTexts(r), ::testing::ElementsAre(c.error)) << c.name;
    }
}

// The cannon carries a "tag" that its class does not declare. The same text therefore loads with
// kEngineNames and gives one error with empty options.
TEST(TiledMapErrors, EngineNamesAreOnlyAllowedWhenDeclared) {
    const std::string text = ReadFixture("level.tmj");
    const TiledTypes types = ProjectTypes();
    EXPECT_TRUE(ParseTiledMap(text, kFile, types, kEngineNames).map.has_value());
    const TiledLoadResult strict = ParseTiledMap(text, kFile, types, {});
    EXPECT_THAT(
        ErrorTexts(strict),
        ::testing::ElementsAre(
            R"(levels/level.tmj: object "cannon" (id 8): field "tag": not a member of class "WaterCreator")"));
}

TEST(TiledMapErrors, MalformedJsonNamesTheFile) {
    std::string text = ReadFixture("level.tmj");
    // Half the text leaves the outermost object open, so it can't be valid JSON.
    text.resize(text.size() / 2);
    const TiledLoadResult r = ParseTiledMap(text, kFile, ProjectTypes());
    EXPECT_FALSE(r.map.has_value());
    // An assert, because the next line reads errors[0] and must not run on an empty list.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0].Text(), ::testing::StartsWith("levels/level.tmj: malformed JSON: "));
}

TEST(TiledMapErrors, UnreadableFileIsAnError) {
    // Here the error starts with the path given to the reader, not with kFile.
    const TiledLoadResult r =
        LoadTiledMap(AssetReader::Loose("/nonexistent/level.tmj"), ProjectTypes());
    EXPECT_FALSE(r.map.has_value());
    EXPECT_THAT(ErrorTexts(r), ::testing::ElementsAre(
                                   "/nonexistent/level.tmj: cannot be read: it does not exist"));
}

// Three faults in three different objects must all be reported by one load. Their order is left
// open.
TEST(TiledMapErrors, CollectsEveryFaultOfOneMap) {
    json map = json::parse(ReadFixture("level.tmj"));
    PropertyNamed(ObjectById(map, 8), "canonBody")["value"] = 99;
    ObjectById(map, 9)["type"] = "Nozzle";
    // Spoils the second point of the ramp, which must give one error for the polygon as a whole.
    ObjectById(map, 5)["polygon"][1] = {{"x", "far"}};
    const TiledLoadResult r = ParseTiledMap(map.dump(), kFile, ProjectTypes(), kEngineNames);
    EXPECT_FALSE(r.map.has_value());
    EXPECT_THAT(
        ErrorTexts(r),
        ::testing::UnorderedElementsAre(
            R"(levels/level.tmj: object "ramp" (id 5): field "polygon": expected points with numbers x and y)",
            R"(levels/level.tmj: object "Cannon Body" (id 9): field "class": "Nozzle" is not a declared class type)",
            R"(levels/level.tmj: object "cannon" (id 8): field "canonBody": object id 99 does not exist in this map)"));
}

// Damaged files must come back as errors, never as a crash, an exception or a half-read map.
TEST(TiledMapErrors, DamagedMapsNeverCrash) {
    const std::string valid = ReadFixture("level.tmj");
    // Well-formed JSON that is only too deep: each of the 200 groups adds an object and an array,
    // so with the map's own two the nesting is 402.
    std::string deepGroups = R"({"width":1,"height":1,"tilewidth":1,"tileheight":1,"layers":[)";
    for (int i = 0; i < 200; ++i) deepGroups += R"({"type":"group","layers":[)";
    for (int i = 0; i < 200; ++i) deepGroups += "]}";
    deepGroups += "]}";
    // Changes every match in the text, so one pair can damage many nodes. If the fixture no longer
    // contains the pattern, spacing included, the valid text comes back and the case fails because
    // a map loads.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = valid;
        // Goes on after the inserted text, so the loop ends even if the replacement contains the
        // pattern.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    };
    // Some cases break the syntax, others keep it and put a wrong type or range in place:
    // "layers": 7, "x": [ still balances its brackets, while 1e999 is more than a double can hold.
    const std::string cases[] = {
        "",
        valid.substr(0, valid.size() / 10),
        valid.substr(0, valid.size() - 3),
        "[]",
        "null",
        std::string(20000, '['),
        deepGroups,
        replaced("\"layers\": [", "\"layers\": 7, \"x\": ["),
        replaced("\"x\": 0", "\"x\": \"0\""),
        replaced("\"y\": 0}", "\"y\": null}"),
        replaced("\"properties\": [", "\"properties\": {\"a\": ["),
        replaced("\"value\": {\"spread\": 0.5}", "\"value\": [0.5]"),
        replaced("\"id\": 8", "\"id\": 1e30"),
        replaced("\"width\": 108", "\"width\": 2147483647"),
        replaced("\"x\": 600", "\"x\": 1e999"),
        replaced("\"value\": 9", "\"value\": -9"),
        replaced("\"name\": \"", "\"name\": 5, \"n\": \""),
        replaced("\"type\": \"objectgroup\"", "\"type\": [\"objectgroup\"]"),
    };
    const TiledTypes types = ProjectTypes();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Declared outside the macro so the checks below can read it. After an exception it would
        // still be empty, and the check for errors would fail as well.
        TiledLoadResult r;
        EXPECT_NO_THROW(r = ParseTiledMap(cases[i], kFile, types, kEngineNames)) << "case " << i;
        EXPECT_FALSE(r.map.has_value()) << "case " << i;
        EXPECT_FALSE(r.errors.empty()) << "case " << i;
        for (const TiledError& e : r.errors) EXPECT_EQ(e.file, kFile) << "case " << i;
    }
}

}  // namespace
}  // namespace sluice
