/*
 * Reads custom property types into a lookup table of enums and classes, and checks how bad
 * declarations are reported. The first two tests take a finished table from the shared
 * ProjectTypes fixture, while the last two pass JSON text straight to ParseTiledTypes. A result
 * holds an optional table and a list of errors: for bad input the table must be absent and the
 * list filled. The refusal messages are compared as whole strings, so new wording in the parser
 * has to be repeated here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "platform/tiled/TiledTypes.h"

namespace sluice {
namespace {

using tiled_test::ProjectTypes;

TEST(TiledTypes, ReadsEnumsOfBothStorages) {
    const TiledTypes types = ProjectTypes();
    const TiledEnumType* env = types.FindEnum("EnvironmentType");
    // Asserted rather than expected, because the lines below dereference the pointer.
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->storedAsInt);
    EXPECT_FALSE(env->valuesAsFlags);
    EXPECT_EQ(env->values, (std::vector<std::string>{"leafy", "snow", "rainy", "none"}));
    // Indices count from 0 in declaration order, so the fourth value is 3; an undeclared value
    // gives -1.
    EXPECT_EQ(env->IndexOf("none"), 3);
    EXPECT_EQ(env->IndexOf("desert"), -1);
    const TiledEnumType* water = types.FindEnum("WaterType");
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->storedAsInt);
    // The two lookups are separate: the name of an enum finds nothing among the classes.
    EXPECT_EQ(types.FindClass("EnvironmentType"), nullptr);
}

TEST(TiledTypes, ClassMembersCarryResolvedDefaults) {
    const TiledTypes types = ProjectTypes();
    const TiledClassType* cannon = types.FindClass("WaterCreator");
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->useAs, (std::vector<std::string>{"object"}));
    // Must stop the test on a mismatch, since members[0] is read next.
    ASSERT_EQ(cannon->members.size(), 7u);
    EXPECT_EQ(cannon->members[0].kind, TiledPropertyKind::Float);
    EXPECT_FLOAT_EQ(cannon->members[0].defaultValue.floatValue, 3.0f);
    EXPECT_EQ(cannon->FindMember("canonBody")->kind, TiledPropertyKind::Object);
    EXPECT_EQ(cannon->FindMember("waterParticle")->kind, TiledPropertyKind::File);
    // "Spray" is declared after "WaterCreator" and still fills the nested default.
    const TiledClassMember* spray = cannon->FindMember("spray");
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->kind, TiledPropertyKind::Class);
    EXPECT_EQ(spray->propertyType, "Spray");
    ASSERT_EQ(spray->defaultValue.members.size(), 3u);
    EXPECT_FLOAT_EQ(spray->defaultValue.Member("spread")->floatValue, 2.0f);
    EXPECT_EQ(spray->defaultValue.Member("mode")->intValue, 1);
    const TiledClassMember* env = types.FindClass("LevelInfo")->FindMember("_environmentType");
    EXPECT_EQ(env->kind, TiledPropertyKind::Enum);
    // An enum default keeps both its text and its index; "leafy" is entry 0 of the values in the
    // test above.
    EXPECT_EQ(env->defaultValue.stringValue, "leafy");
    EXPECT_EQ(env->defaultValue.intValue, 0);
}

TEST(TiledTypes, RefusesBrokenDeclarations) {
    struct Case {
        const char* name;
        const char* types;  // the "propertyTypes" array
        const char* error;
    };
    // Each entry breaks one rule, and the expected text names the file, then the type, then the
    // field at fault.
    const Case cases[] = {
        {"unknown member type",
         R"([{"name": "A", "type": "class", "members": [{"name": "m", "type": "vector", "value": 0}]}])",
         R"(p.tiled-project: class "A": field "m": unknown property type "vector")"},
        {"member of an undeclared class",
         R"([{"name": "A", "type": "class", "members": [{"name": "m", "type": "class", "propertyType": "B", "value": {}}]}])",
         R"(p.tiled-project: class "A": field "m": "B" is not a declared class type)"},
        {"class containing itself",
         R"([{"name": "A", "type": "class", "members": [{"name": "b", "type": "class", "propertyType": "B", "value": {}}]},
             {"name": "B", "type": "class", "members": [{"name": "a", "type": "class", "propertyType": "A", "value": {}}]}])",
         R"(p.tiled-project: class "B": field "a": members form a cycle through class "A")"},
        {"default not among the values",
         R"([{"name": "E", "type": "enum", "storageType": "string", "values": ["x"], "valuesAsFlags": false},
             {"name": "A", "type": "class", "members": [{"name": "m", "type": "string", "propertyType": "E", "value": "y"}]}])",
         R"(p.tiled-project: class "A": field "m": "y" is not a value of enum "E")"},
        {"default of the wrong type",
         R"([{"name": "A", "type": "class", "members": [{"name": "m", "type": "bool", "value": "yes"}]}])",
         R"(p.tiled-project: class "A": field "m": expected true or false)"},
        {"enum storage", R"([{"name": "E", "type": "enum", "storageType": "byte", "values": []}])",
         R"(p.tiled-project: enum "E": field "storageType": expected "string" or "int")"},
        {"declared twice",
         R"([{"name": "A", "type": "class", "members": []}, {"name": "A", "type": "enum", "values": []}])",
         R"(p.tiled-project: propertyTypes: field "name": type "A" is declared twice)"},
        {"member without type",
         R"([{"name": "A", "type": "class", "members": [{"name": "m", "value": 1}]}])",
         R"(p.tiled-project: class "A" member "m": field "type": missing)"},
    };
    for (const Case& c : cases) {
        // Each case supplies just the array, so it is wrapped into a whole project object before
        // parsing.
        const TiledTypesResult r = ParseTiledTypes(
            std::string(R"({"propertyTypes": )") + c.types + "}", "p.tiled-project");
        EXPECT_FALSE(r.types.has_value()) << c.name;
        std::vector<std::string> texts;
        for (const TiledError& e : r.errors) texts.push_back(e.Text());
        // ElementsAre also fixes the count: one fault gives one error. The cycle between A and B
        // is therefore reported once, at field "a" of class "B", and not again from the side of A.
        EXPECT_THAT(texts, ::testing::ElementsAre(c.error)) << c.name;
    }
}

TEST(TiledTypes, DamagedProjectFilesAreErrors) {
    // The damage moves inwards: no text, an unclosed object, a wrong root, a wrong
    // "propertyTypes", a wrong entry and a wrong member.
    const char* const cases[] = {
        "",
        "{",
        "[]",
        R"({"propertyTypes": 3})",
        R"({"propertyTypes": [7]})",
        R"({"propertyTypes": [{"name": "A", "type": "class", "members": [null]}]})"};
    for (const char* text : cases) {
        // Declared outside the macro so that the checks after it can still read the result.
        TiledTypesResult r;
        EXPECT_NO_THROW(r = ParseTiledTypes(text, "p.tiled-project")) << text;
        EXPECT_FALSE(r.types.has_value()) << text;
        EXPECT_FALSE(r.errors.empty()) << text;
    }
    // A project without "propertyTypes" has no custom types, which is valid and differs from a
    // malformed list.
    EXPECT_TRUE(ParseTiledTypes("{}", "p.tiled-project").types.has_value());
}

}  // namespace
}  // namespace sluice
