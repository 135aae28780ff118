// Level maps become scene objects: components and fields from classes and properties,
// colliders from shapes, references resolved, and bad maps refused with clear errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"
#include "platform/scene/TiledSceneBuilder.h"

namespace sluice {
namespace {

// The names given to RegisterEnum carry no values, so their order there has to match the order of
// these enumerators.
enum class Mood { calm, wild };

// Test component with one field of each kind the registry is asked to handle. Its defaults differ
// from zero values where possible, so a field the map leaves out can be told from one that was
// zeroed.
class Gauge : public ComponentOf<Gauge> {
  public:
    float speed = 3;
    int count = 7;
    bool armed = false;
    std::string label = "gauge";
    Color tint{1, 0, 0, 1};
    Mood mood = Mood::calm;
    Ref<SceneObject> partner;
    Ref<WorldText> readout;
    // Left out of the registry, so a map cannot set it; its value comes from OnCreated.
    std::string awakeSaw;
    // Records what the reference pointed to at creation time. A reference resolved only later
    // would leave "none" here, even if partner were correct by the time a test looks.
    void OnCreated() override { awakeSaw = partner ? partner->name : "none"; }
};

// Describes the components that maps may name as a class. Range applies to the field registered
// just before it, so count accepts 0 to 50. A field without a Range, such as speed, still has the
// general bounds of -1e+06 to 1e+06 that the bad-map cases expect.
ComponentRegistry MakeRegistry() {
    ComponentRegistry r;
    r.RegisterEnum("Mood", {"calm", "wild"});
    r.Register<Gauge>("Gauge")
        .Field("speed", &Gauge::speed)
        .Field("count", &Gauge::count)
        .Range(0, 50)
        .Field("armed", &Gauge::armed)
        .Field("label", &Gauge::label)
        .Field("tint", &Gauge::tint)
        .Enum("mood", &Gauge::mood, "Mood")
        .Ref("partner", &Gauge::partner)
        .Ref("readout", &Gauge::readout);
    // Needed both for objects of class WorldText and as the target of readout, which accepts only
    // an object carrying that component.
    r.Register<WorldText>("WorldText").Field("text", &WorldText::text);
    return r;
}

// One map object as Tiled writes it. Position and size are in pixels, with y growing downwards
// from the top left of the map, and props is an array of name, type and value entries.
nlohmann::json Object(int id, const std::string& name, const std::string& cls, double x, double y,
                      double w, double h, nlohmann::json props = nlohmann::json::array()) {
    return {{"id", id},        {"name", name},       {"class", cls}, {"x", x},
            {"y", y},          {"width", w},         {"height", h},  {"rotation", 0},
            {"visible", true}, {"properties", props}};
}

// Wraps the objects in a single object layer and returns the whole map as text, so tests go
// through the real parser rather than handing over a ready-made structure.
std::string Map(nlohmann::json objects, nlohmann::json layerProps = nlohmann::json::array()) {
    // A braced list of one object reads as that object with some compilers, not as a list.
    if (!objects.is_array()) objects = nlohmann::json::array({objects});
    nlohmann::json layer = {
        {"type", "objectgroup"},   {"id", 1}, {"name", "Stuff"}, {"opacity", 1},
        {"visible", true},         {"x", 0},  {"y", 0},          {"objects", objects},
        {"properties", layerProps}};
    // 108 by 192 tiles of 10 px make 1080 by 1920 px, so the centre, which becomes the world
    // origin, is at (540, 960) px. The expected positions in the tests depend on these sizes.
    nlohmann::json map = {{"type", "map"},
                          {"orientation", "orthogonal"},
                          {"width", 108},
                          {"height", 192},
                          {"tilewidth", 10},
                          {"tileheight", 10},
                          {"infinite", false},
                          {"layers", nlohmann::json::array({layer})},
                          {"nextobjectid", 50},
                          {"nextlayerid", 2},
                          {"renderorder", "right-down"},
                          {"version", "1.10"}};
    return map.dump();
}

// Fixture that owns an engine with an active empty scene and turns map text into objects in it.
class Builder : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        // The frame has to run before Build, which dereferences activeScene().
        engine.Tick();
    }
    // Parses, then builds, as two stages that can each refuse a map. If the parser yields no map,
    // its errors become the result and the scene is not touched; otherwise the result is that of
    // the build.
    MapBuildResult Build(const std::string& json) {
        TiledLoadOptions options;
        // Properties of the engine itself, such as layer and body, are not in the registry and
        // reach the parser through the options. That lets objects with an empty class use them.
        options.engineProperties = EngineMapProperties();
        TiledLoadResult loaded = ParseTiledMap(json, "levels/test.tmj", registry.Types(), options);
        MapBuildResult r;
        for (auto& e : loaded.errors) r.errors.push_back(e.Text());
        if (!loaded.map) return r;
        // The whole build runs inside one construction bracket. The tests expect OnCreated to see
        // resolved references, even to objects that come later in the map.
        engine.BeginConstruction();
        r = BuildFromTiledMap(*loaded.map, registry, *engine.scenes().activeScene(), nullptr);
        engine.EndConstruction();
        return r;
    }
    // Must stay above physics, which takes the engine in its constructor and has to be destroyed
    // before it.
    Engine engine;
    PhysicsSystem physics{engine};
    ComponentRegistry registry = MakeRegistry();
};

// The first object refers to the second, so references cannot be resolved while reading in order.
// Both fields name id 2, but partner wants the object itself and readout wants the WorldText on
// it.
TEST_F(Builder, FieldsDefaultsAndReferences) {
    auto r = Build(Map(
        {Object(
             1, "dial", "Gauge", 490, 910, 100, 100,
             {{{"name", "speed"}, {"type", "float"}, {"value", 12.5}},
              {{"name", "mood"}, {"type", "string"}, {"propertytype", "Mood"}, {"value", "wild"}},
              {{"name", "partner"}, {"type", "object"}, {"value", 2}},
              {{"name", "readout"}, {"type", "object"}, {"value", 2}}}),
         Object(2, "screen", "WorldText", 0, 0, 10, 10,
                {{{"name", "text"}, {"type", "string"}, {"value", "42"}}})}));
    // Stops here on errors, since the lines below use r.root; the message shows the first error
    // when there is one.
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    SceneObject* dial = r.root->FindInChildren("dial");
    ASSERT_NE(dial, nullptr);
    auto* g = dial->Get<Gauge>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->speed, 12.5f);
    EXPECT_EQ(g->count, 7);  // not in the map: the default
    EXPECT_EQ(g->mood, Mood::wild);
    ASSERT_TRUE(g->readout);
    EXPECT_EQ(g->readout->text, "42");
    EXPECT_EQ(g->awakeSaw, "screen") << "fields are set before components are created";
    // The root takes its name from the file name without folder and extension: "levels/test.tmj"
    // gives "test".
    EXPECT_EQ(r.root->name, "test");
    // 100 px = 1 unit, origin at the map centre: (490+50, 910+50) px is the centre.
    EXPECT_NEAR(dial->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(dial->transform().position().y, 0.0f, 1e-4f);
    // No property asks for a collider: the plain rectangle gives one, and 100 px become 1 unit.
    auto* box = dial->Get<BoxShape>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.x, 1.0f);
}

// Both objects have no class, so everything they receive comes from engine properties and from
// their shape.
TEST_F(Builder, EnginePropertiesMakeBodiesSpritesAndLayers) {
    nlohmann::json drop =
        Object(1, "drop", "", 500, 900, 20, 20,
               {{{"name", "layer"}, {"type", "int"}, {"value", 9}},
                {{"name", "body"}, {"type", "string"}, {"value", "dynamic"}},
                {{"name", "gravityScale"}, {"type", "float"}, {"value", 4}},
                {{"name", "sprite"}, {"type", "string"}, {"value", "soft_circle"}}});
    // Tiled marks an ellipse with this extra key. Without it the object would count as a rectangle
    // and get a BoxShape instead of a CircleShape.
    drop["ellipse"] = true;
    nlohmann::json goal = Object(2, "goal", "", 400, 1500, 200, 100,
                                 {{{"name", "trigger"}, {"type", "bool"}, {"value", true}}});
    auto r = Build(Map({drop, goal}));
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    SceneObject* d = r.root->FindInChildren("drop");
    EXPECT_EQ(d->layer, 9);
    auto* circle = d->Get<CircleShape>();
    ASSERT_NE(circle, nullptr);
    // A width of 20 px is a radius of 10 px, which is 0.1 units at 100 px per unit.
    EXPECT_FLOAT_EQ(circle->radius, 0.1f);
    ASSERT_NE(d->Get<Body>(), nullptr);
    EXPECT_FLOAT_EQ(d->Get<Body>()->gravityScale, 4.0f);
    EXPECT_EQ(d->Get<SpriteView>()->sprite.name, "soft_circle");
    EXPECT_TRUE(r.root->FindInChildren("goal")->Get<BoxShape>()->isTrigger);
    // World y grows upwards, so falling makes it smaller. The start is kept because the test
    // checks the distance fallen, not the end position.
    const float y0 = d->transform().position().y;
    engine.RunFrames(30);
    EXPECT_LT(d->transform().position().y, y0 - 1.0f)
        << "a dynamic body falls with gravity scale 4";
}

// A map that must be refused, with the part of the message that has to appear. Matching a part
// lets a case pin down just the object, the field or the limit it is about.
struct BadCase {
    const char* what;
    std::string json;
    const char* expect;  // part of the error text
};

TEST_F(Builder, BadMapsAreRefusedWithTheFileObjectAndField) {
    // Each map has one fault, so the first error is the one under test. The numbers sit outside
    // the limits: count 2147483647 is above 50 and is printed with six digits as 2.14748e+09,
    // layer 40 is refused where 9 is accepted elsewhere, and a scale of 0 fails because the bound
    // itself is excluded. Sprite names that are paths are refused as names, whether absolute or
    // climbing out with "..".
    const std::vector<BadCase> cases = {
        {"wrong type",
         Map({Object(1, "dial", "Gauge", 0, 0, 10, 10,
                     {{{"name", "speed"}, {"type", "string"}, {"value", "fast"}}})}),
         "levels/test.tmj: object \"dial\" (id 1): field \"speed\""},
        {"dangling reference",
         Map({Object(1, "dial", "Gauge", 0, 0, 10, 10,
                     {{{"name", "partner"}, {"type", "object"}, {"value", 99}}})}),
         "field \"partner\""},
        {"reference without the component",
         Map({Object(1, "dial", "Gauge", 0, 0, 10, 10,
                     {{{"name", "readout"}, {"type", "object"}, {"value", 2}}}),
              Object(2, "plain", "", 0, 0, 10, 10)}),
         "object \"dial\" (id 1): field \"readout\": refers to object \"plain\""},
        {"unknown class", Map({Object(1, "x", "Teleporter", 0, 0, 10, 10)}), "Teleporter"},
        {"bad engine property",
         Map({Object(1, "x", "", 0, 0, 10, 10,
                     {{{"name", "layer"}, {"type", "int"}, {"value", 40}}})}),
         "field \"layer\""},
        {"bad body",
         Map({Object(1, "x", "", 0, 0, 10, 10,
                     {{{"name", "body"}, {"type", "string"}, {"value", "floaty"}}})}),
         "field \"body\""},
        {"count above its range",
         Map({Object(1, "dial", "Gauge", 0, 0, 10, 10,
                     {{{"name", "count"}, {"type", "int"}, {"value", 2147483647}}})}),
         "field \"count\": must be 0 to 50, is 2.14748e+09"},
        {"float beyond any field's bounds",
         Map({Object(1, "dial", "Gauge", 0, 0, 10, 10,
                     {{{"name", "speed"}, {"type", "float"}, {"value", 1e30}}})}),
         "field \"speed\": must be -1e+06 to 1e+06"},
        {"huge gravity",
         Map({Object(1, "x", "", 0, 0, 10, 10,
                     {{{"name", "body"}, {"type", "string"}, {"value", "dynamic"}},
                      {{"name", "gravityScale"}, {"type", "float"}, {"value", 1e30}}})}),
         "field \"gravityScale\": must be -100 to 100"},
        {"scale of nothing",
         Map({Object(1, "x", "", 0, 0, 10, 10,
                     {{{"name", "scale"}, {"type", "float"}, {"value", 0}}})}),
         "field \"scale\": must be above 0"},
        {"negative friction",
         Map({Object(1, "x", "", 0, 0, 10, 10,
                     {{{"name", "friction"}, {"type", "float"}, {"value", -1}}})}),
         "field \"friction\": must be 0 to 100"},
        {"collider of no size", Map({Object(1, "flat", "", 0, 0, 10, 0)}),
         "object \"flat\" (id 1): field \"collider\": a collider needs a width and height"},
        {"sprite naming a file",
         Map({Object(1, "x", "", 0, 0, 10, 10,
                     {{{"name", "sprite"}, {"type", "string"}, {"value", "/etc/passwd"}}})}),
         "field \"sprite\": \"/etc/passwd\" is not a picture name"},
        {"sprite naming a file outside",
         Map(
             {Object(
                 1, "x", "", 0, 0, 10, 10,
                 {{{"name", "sprite"}, {"type", "string"}, {"value", "../../tmp/outside.png"}}})}),
         "\"../../tmp/outside.png\" is not a picture name"},
        {"malformed", "{\"layers\": [", "levels/test.tmj"},
    };
    for (const BadCase& c : cases) {
        MapBuildResult r = Build(c.json);
        EXPECT_FALSE(r.ok()) << c.what;
        // Has to stop the test, because front() on an empty vector is undefined.
        ASSERT_FALSE(r.errors.empty()) << c.what;
        EXPECT_NE(r.errors.front().find(c.expect), std::string::npos)
            << c.what << ": " << r.errors.front();
    }
    // All the cases were built into the same scene, so this single check after a frame covers
    // every one of them.
    engine.Tick();
    EXPECT_TRUE(engine.scenes().activeScene()->roots().empty())
        << "refused maps leave nothing behind";
}

// CheckMapBuild has to predict what BuildFromTiledMap would report, without creating anything. The
// map holds three faults across two objects: count 99 is above 50, readout points at an object
// without WorldText, and "wobbly" is no kind of body.
TEST_F(Builder, CheckFindsTheBuildErrorsWithoutTouchingTheScene) {
    TiledLoadOptions options;
    options.engineProperties = EngineMapProperties();
    const std::string bad =
        Map({Object(1, "dial", "Gauge", 0, 0, 10, 10,
                    {{{"name", "count"}, {"type", "int"}, {"value", 99}},
                     {{"name", "readout"}, {"type", "object"}, {"value", 2}}}),
             Object(2, "plain", "", 0, 0, 10, 10,
                    {{{"name", "body"}, {"type", "string"}, {"value", "wobbly"}}})});
    TiledLoadResult loaded = ParseTiledMap(bad, "levels/test.tmj", registry.Types(), options);
    // The parser still yields a map, since each value has the right type. Ranges, body names and
    // the components behind references are judged in the build stage.
    ASSERT_TRUE(loaded.map);
    // Taken after parsing and before the check, so a difference could only come from the check.
    const std::size_t componentsBefore = engine.LiveComponentCount();
    std::vector<std::string> checked;
    for (const TiledError& e : CheckMapBuild(*loaded.map, registry)) checked.push_back(e.Text());
    EXPECT_EQ(engine.LiveComponentCount(), componentsBefore) << "no component was created";
    EXPECT_TRUE(engine.scenes().activeScene()->roots().empty());
    // The real build comes last, so the assertions above see only the effect of the check. The
    // comparison covers the order of the errors as well as their text.
    EXPECT_EQ(checked, Build(bad).errors) << "the same errors as a real build";
    EXPECT_EQ(checked.size(), 3u);

    // With no properties the defaults apply, and count 7 lies within 0 to 50, so the check must
    // report nothing.
    TiledLoadResult good = ParseTiledMap(Map({Object(1, "dial", "Gauge", 0, 0, 10, 10)}),
                                         "levels/test.tmj", registry.Types(), options);
    ASSERT_TRUE(good.map);
    EXPECT_TRUE(CheckMapBuild(*good.map, registry).empty());
}

// The registry also writes a Tiled project file, from which the editor learns classes, members and
// defaults. Those defaults have to agree with the initialisers in Gauge.
TEST_F(Builder, ProjectFileDeclaresEveryFieldWithItsDefault) {
    const nlohmann::json project = nlohmann::json::parse(registry.ProjectFileJson());
    const auto& types = project.at("propertyTypes");
    auto gauge = std::find_if(types.begin(), types.end(),
                              [](const auto& t) { return t.at("name") == "Gauge"; });
    ASSERT_NE(gauge, types.end());
    std::map<std::string, nlohmann::json> members;
    // Indexed by name so the test does not depend on the order of members; at() below throws if
    // one is missing.
    for (const auto& m : gauge->at("members")) members[m.at("name")] = m;
    EXPECT_EQ(members.at("speed").at("value"), 3.0);
    EXPECT_EQ(members.at("count").at("type"), "int");
    // Tiled puts alpha first, as #AARRGGBB. Color{1, 0, 0, 1} is opaque red, so alpha ff and red
    // ff are followed by 00 and 00.
    EXPECT_EQ(members.at("tint").at("value"), "#ffff0000");
    EXPECT_EQ(members.at("mood").at("propertyType"), "Mood");
    EXPECT_EQ(members.at("partner").at("type"), "object");
}

}  // namespace
}  // namespace sluice

namespace sluice {
namespace {

// A point object named "pivot" gives its layer a position and is then dropped, so its id has to
// lead to the layer's object instead.
TEST_F(Builder, PivotPlacesItsLayerAndStandsForItInReferences) {
    // From the centre (540, 960): (240 - 540) / 100 = -3, and with y flipped (960 - 1360) / 100 =
    // -4.
    nlohmann::json pivot = Object(10, "pivot", "", 240, 1360, 0, 0);  // world (-3, -4)
    // Marks a Tiled point. An object of no size without this key would count as a rectangle, and a
    // collider of no size is refused.
    pivot["point"] = true;
    nlohmann::json muzzle = Object(11, "tip", "", 390, 1360, 0, 0);  // world (-1.5, -4)
    muzzle["point"] = true;
    nlohmann::json barrelLayer = {{"type", "objectgroup"},
                                  {"id", 5},
                                  {"name", "Barrel"},
                                  {"opacity", 1},
                                  {"visible", true},
                                  {"x", 0},
                                  {"y", 0},
                                  {"objects", nlohmann::json::array({pivot, muzzle})}};
    // Refers to the pivot from another layer, so the replacement must hold across the whole map
    // and not just inside the pivot's layer.
    nlohmann::json dial = Object(12, "dial", "Gauge", 0, 0, 10, 10,
                                 {{{"name", "partner"}, {"type", "object"}, {"value", 10}}});
    nlohmann::json other = {{"type", "objectgroup"},
                            {"id", 6},
                            {"name", "Other"},
                            {"opacity", 1},
                            {"visible", true},
                            {"x", 0},
                            {"y", 0},
                            {"objects", nlohmann::json::array({dial})}};
    // Map() supplies the surrounding map fields; its own single layer is then replaced by the two
    // built here.
    nlohmann::json map = nlohmann::json::parse(Map(nlohmann::json::array()));
    map["layers"] = {barrelLayer, other};
    auto r = Build(map.dump());
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    SceneObject* barrel = r.root->FindInChildren("Barrel");
    EXPECT_NEAR(barrel->transform().position().x, -3.0f, 1e-4f);
    EXPECT_NEAR(barrel->transform().position().y, -4.0f, 1e-4f);
    EXPECT_EQ(r.root->FindInChildren("pivot"), nullptr) << "the pivot itself is not built";
    EXPECT_EQ(r.root->FindInChildren("dial")->Get<Gauge>()->partner.Get(), barrel);
    barrel->transform().SetLocalRotation(90);  // the tip turns about the pivot
    // The tip starts 1.5 units to the right of the pivot. A quarter turn anticlockwise puts it 1.5
    // units above, at (-3, -4 + 1.5) = (-3, -2.5). Were the layer's origin anywhere else, the tip
    // would swing to another place.
    const Vec3 tip = r.root->FindInChildren("tip")->transform().position();
    EXPECT_NEAR(tip.x, -3.0f, 1e-4f);
    EXPECT_NEAR(tip.y, -2.5f, 1e-4f);
}

}  // namespace
}  // namespace sluice
