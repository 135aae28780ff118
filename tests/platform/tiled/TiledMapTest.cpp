/*
 * Checks how a Tiled map turns into a tree of layers and objects with world positions and typed
 * properties. The fixture tests load level.tmj together with the project's types and compare the
 * result with values worked out by hand. They share one scale, 100 px to a world unit, with the
 * origin at the map centre and y pointing up, so pixel y values change sign. The last tests parse
 * small JSON maps assembled in the test instead, because they also need input that must be
 * refused, and a refused map shows up as a result without a map.
 */
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "platform/tiled/TiledCoordinates.h"
#include "platform/tiled/TiledMap.h"

namespace sluice {
namespace {

using tiled_test::FixturePath;
using tiled_test::kEngineNames;
using tiled_test::ProjectTypes;

// In world units, so at 100 px to a unit this allows an error of 0.01 px.
constexpr float kEps = 1e-4f;

// googletest builds a new fixture object for each test, so the map is loaded afresh and no test
// sees another's changes.
class TiledMapFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        TiledLoadResult result =
            LoadTiledMap(AssetReader::Loose(FixturePath("level.tmj")), types_, kEngineNames);
        // Reported before the assertion below, since that one ends SetUp and the loader's messages
        // would otherwise be lost.
        for (const TiledError& e : result.errors) ADD_FAILURE() << e.Text();
        // A fatal failure in SetUp makes googletest skip the test body, so the bodies can use map_
        // without checking it.
        ASSERT_TRUE(result.map.has_value());
        map_ = std::move(*result.map);
    }
    const TiledNode& Object(int id) {
        const TiledNode* node = map_.FindObject(id);
        EXPECT_NE(node, nullptr) << "object " << id;
        static const TiledNode kNone;
        return node ? *node : kNone;
    }
    TiledTypes types_ = ProjectTypes();
    TiledMap map_;
};

TEST(TiledFrame, ReferenceCanvasCornersAndCentre) {
    const TiledFrame frame{1080, 1920};
    struct Case {
        Vec2 px;
        Vec2 world;
    };
    const Case cases[] = {{{0, 0}, {-5.4f, 9.6f}},
                          {{1080, 1920}, {5.4f, -9.6f}},
                          {{540, 960}, {0, 0}},
                          {{1080, 0}, {5.4f, 9.6f}}};
    // World x is (px - 540) / 100 and world y is (960 - py) / 100. For the pixel (1080, 0) that
    // gives 5.4 and 9.6, the top right corner.
    for (const Case& c : cases) {
        const Vec2 w = frame.PointToWorld(c.px);
        EXPECT_NEAR(w.x, c.world.x, kEps) << c.px.x << "," << c.px.y;
        EXPECT_NEAR(w.y, c.world.y, kEps) << c.px.x << "," << c.px.y;
    }
}

TEST_F(TiledMapFixture, MapSizeAndLayerTree) {
    EXPECT_EQ(map_.widthPx, 1080);
    EXPECT_EQ(map_.heightPx, 1920);
    ASSERT_NE(map_.Property("music"), nullptr);
    EXPECT_EQ(map_.Property("music")->intValue, 2);
    // The image layer is reference art and does not appear.
    ASSERT_EQ(map_.layers.size(), 1u);
    const TiledNode& group = map_.layers[0];
    EXPECT_EQ(group.kind, TiledNodeKind::GroupLayer);
    EXPECT_EQ(group.name, "Level 1");
    EXPECT_EQ(group.className, "LevelInfo");
    // Fatal, because the lines below index into the children.
    ASSERT_EQ(group.children.size(), 2u);
    const TiledNode& shapes = group.children[0];
    EXPECT_EQ(shapes.kind, TiledNodeKind::ObjectLayer);
    EXPECT_EQ(shapes.name, "Shapes");
    EXPECT_FALSE(shapes.visible);
    EXPECT_FLOAT_EQ(shapes.opacity, 0.75f);
    ASSERT_EQ(shapes.children.size(), 7u);
    // This object has id 11 but comes third, so children follow their place in the file and not
    // their ids.
    EXPECT_EQ(shapes.children[2].name, "diamond");  // file order is kept
    EXPECT_EQ(group.children[1].children.size(), 4u);
    // Layers sit at their accumulated offsets: group (100,-50), then (20,30) more.
    EXPECT_NEAR(group.worldPosition.x, 1.0f, kEps);
    // The group's -50 px becomes +0.5 as y flips. Layer positions are plain scaled offsets and are
    // not measured from the map centre: 100 px gives 1.0, where a point at x = 100 would give
    // -4.4.
    EXPECT_NEAR(group.worldPosition.y, 0.5f, kEps);
    EXPECT_NEAR(shapes.worldPosition.x, 1.2f, kEps);
    EXPECT_NEAR(shapes.worldPosition.y, 0.2f, kEps);
}

// Expected values worked out by hand from the fixture: map 1080x1920, every Shapes object moved by
// the layer offsets (120, -20) px.
TEST_F(TiledMapFixture, ShapesConvertToWorldFrame) {
    // The position of a rectangle or ellipse is its centre, while Tiled places it by its top-left
    // corner. Object 1 has its corner at (120, -20) px and measures 200 x 100, so its centre is
    // (220, 30) px, or (-3.2, 9.3). Points, polygons and polylines keep their own origin and have
    // size 0.
    struct Case {
        int id;
        TiledShape shape;
        Vec2 position;
        float rotation;
        Vec2 size;
    };
    const Case cases[] = {
        {1, TiledShape::Rectangle, {-3.2f, 9.3f}, 0, {2, 1}},
        {2, TiledShape::Rectangle, {-0.7f, 3.8f}, -90, {2, 1}},  // turned about its top-left corner
        {11, TiledShape::Rectangle, {0, -0.707107f}, -45, {1, 1}},  // corner at the map centre
        {3, TiledShape::Ellipse, {-0.8f, -4.4f}, 0, {0.8f, 0.4f}},
        {4, TiledShape::Point, {1.8f, 7.8f}, 0, {0, 0}},
        {5, TiledShape::Polygon, {-3.2f, -0.2f}, 0, {0, 0}},
        {6, TiledShape::Polyline, {-4.2f, -8.2f}, -180, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("object " + std::to_string(c.id));
        const TiledNode& n = Object(c.id);
        EXPECT_EQ(n.shape, c.shape);
        EXPECT_NEAR(n.worldPosition.x, c.position.x, kEps);
        EXPECT_NEAR(n.worldPosition.y, c.position.y, kEps);
        // Tiled turns clockwise and the world frame counter-clockwise, hence the negative angles.
        // The comparison does not wrap, so 180 would fail where -180 is expected.
        EXPECT_NEAR(n.worldRotationDeg, c.rotation, kEps);
        EXPECT_NEAR(n.worldSize.x, c.size.x, kEps);
        EXPECT_NEAR(n.worldSize.y, c.size.y, kEps);
    }
}

// A shape's vertices, placed with worldPosition + Rotate(local, worldRotationDeg), land where Tiled
// draws them (corners worked out in Tiled pixels, then converted by hand).
TEST_F(TiledMapFixture, RotatedVerticesLandWhereTiledDrawsThem) {
    struct Case {
        int id;
        // Measured from worldPosition, which is the centre for a rectangle: a 2 x 1 box has
        // corners at x = -1 or 1 and y = -0.5 or 0.5.
        Vec2 local;  // local frame, y up
        Vec2 world;
    };
    const Case cases[] = {
        // "tilted": far corner (w,h) from its top-left (520,480) turned 90 cw is (420,680) px.
        {2, {1.0f, -0.5f}, {-1.2f, 2.8f}},
        // "tilted": top-left corner stays put while turning.
        {2, {-1.0f, 0.5f}, {-0.2f, 4.8f}},
        // "diamond": top-left at the map centre.
        {11, {-0.5f, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        const TiledNode& n = Object(c.id);
        // For the far corner of object 2, turning (1, -0.5) by -90 gives (-0.5, -1). Added to the
        // centre (-0.7, 3.8) that is (-1.2, 2.8), which is (420, 680) px.
        const Vec2 w = n.worldPosition + Rotate(c.local, n.worldRotationDeg);
        EXPECT_NEAR(w.x, c.world.x, kEps) << "object " << c.id;
        EXPECT_NEAR(w.y, c.world.y, kEps) << "object " << c.id;
    }
    // Polyline "pipe" turned 180: its second point (200,50) px from the origin ends at (-80,1730)
    // px.
    const TiledNode& pipe = Object(6);
    ASSERT_EQ(pipe.points.size(), 2u);
    EXPECT_NEAR(pipe.points[1].x, 2.0f, kEps);
    EXPECT_NEAR(pipe.points[1].y, -0.5f, kEps);
    // The half turn makes (2, -0.5) into (-2, 0.5), and from the origin (-4.2, -8.2) that leads to
    // (-6.2, -7.7).
    const Vec2 end = pipe.worldPosition + Rotate(pipe.points[1], pipe.worldRotationDeg);
    EXPECT_NEAR(end.x, -6.2f, kEps);
    EXPECT_NEAR(end.y, -7.7f, kEps);
    // Polygon points stay in the unrotated local frame with y up.
    const TiledNode& ramp = Object(5);
    ASSERT_EQ(ramp.points.size(), 3u);
    EXPECT_NEAR(ramp.points[2].x, 0.5f, kEps);
    EXPECT_NEAR(ramp.points[2].y, 1.0f, kEps);
}

TEST_F(TiledMapFixture, PlainObjectKeepsTypedProperties) {
    const TiledNode& wall = Object(1);
    ASSERT_EQ(wall.properties.size(), 9u);
    // Returns a copy, and an empty value when the name is missing, so one absent property fails
    // its own checks without stopping the others.
    auto get = [&](const char* name) {
        const TiledValue* v = wall.Property(name);
        EXPECT_NE(v, nullptr) << name;
        static const TiledValue kNone;
        return v ? *v : kNone;
    };
    EXPECT_EQ(get("solid").kind, TiledPropertyKind::Bool);
    EXPECT_TRUE(get("solid").boolValue);
    EXPECT_EQ(get("hits").intValue, -4);
    EXPECT_FLOAT_EQ(get("bounce").floatValue, 0.25f);
    EXPECT_EQ(get("label").kind, TiledPropertyKind::String);  // no "type": a string
    EXPECT_EQ(get("label").stringValue, "left wall");
    EXPECT_EQ(get("tint").kind, TiledPropertyKind::Color);
    // The exact comparison works because the expected alpha is the same division by 255 that an
    // eight-bit channel needs.
    EXPECT_EQ(get("tint").colorValue, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(get("art").kind, TiledPropertyKind::File);
    EXPECT_EQ(get("art").stringValue, "../art/wall.png");  // relative to the map's folder
    EXPECT_EQ(map_.folder, std::filesystem::path(FixturePath("")).parent_path());
    EXPECT_EQ(get("partner").kind, TiledPropertyKind::Object);
    // A reference is stored as the id of the other object in intValue, and FindObject turns it
    // back into a node.
    EXPECT_EQ(map_.FindObject(get("partner").intValue)->name, "ball");
    EXPECT_EQ(get("weather").kind, TiledPropertyKind::Enum);
    EXPECT_EQ(get("weather").stringValue, "rainy");
    // An enum fills both fields: the name in stringValue and its zero-based place in the list of
    // values in intValue.
    EXPECT_EQ(get("weather").intValue, 2);
    // A class value on a plain object still gets every member.
    const TiledValue fx = get("fx");
    EXPECT_EQ(fx.kind, TiledPropertyKind::Class);
    ASSERT_EQ(fx.members.size(), 3u);
    EXPECT_FLOAT_EQ(fx.Member("spread")->floatValue, 2.0f);
    EXPECT_EQ(fx.Member("mode")->stringValue, "type2");
}

TEST_F(TiledMapFixture, ClassedObjectGetsEveryMemberWithDefaults) {
    const TiledNode& cannon = Object(8);
    EXPECT_EQ(cannon.className, "WaterCreator");
    // Members in declaration order, then the engine-wide "tag".
    std::vector<std::string> names;
    for (const TiledProperty& p : cannon.properties) names.push_back(p.name);
    // Comparing the whole list catches a missing, extra or misplaced member in one check.
    EXPECT_EQ(names, (std::vector<std::string>{"velocityFactor", "type", "waterInterval",
                                               "canonInteractable", "canonBody", "waterParticle",
                                               "spray", "tag"}));
    EXPECT_FLOAT_EQ(cannon.Property("velocityFactor")->floatValue,
                    12.0f);  // written as a JSON integer
    EXPECT_EQ(cannon.Property("type")->intValue, 3);
    EXPECT_FLOAT_EQ(cannon.Property("waterInterval")->floatValue, 0.012f);
    EXPECT_FALSE(cannon.Property("canonInteractable")->boolValue);
    EXPECT_EQ(cannon.Property("waterParticle")->kind, TiledPropertyKind::File);
    EXPECT_EQ(cannon.Property("tag")->stringValue, "Player");
    // Reference resolves to the barrel.
    EXPECT_EQ(map_.FindObject(cannon.Property("canonBody")->intValue)->name, "Cannon Body");
}

// Nested class: the map's member over the member's own default over the nested class's default.
TEST_F(TiledMapFixture, NestedClassDefaultsLayerInOrder) {
    const TiledValue* spray = Object(8).Property("spray");
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->propertyType, "Spray");
    // The three layers can be told apart because their values differ: object 10 below shows that
    // Spray alone gives spread 2.0 and mode type1, so 0.5 and type2 must come from the layers
    // above it.
    EXPECT_FLOAT_EQ(spray->Member("spread")->floatValue, 0.5f);  // map
    EXPECT_EQ(spray->Member("mode")->intValue, 1);               // WaterCreator's member default
    EXPECT_EQ(spray->Member("mode")->stringValue, "type2");
    EXPECT_EQ(spray->Member("colour")->colorValue, (Color{1, 1, 1, 1}));  // Spray's default
    // An object classed through the old "type" key, with nothing set.
    const TiledNode& old = Object(10);
    EXPECT_EQ(old.className, "Spray");
    ASSERT_EQ(old.properties.size(), 3u);
    EXPECT_FLOAT_EQ(old.Property("spread")->floatValue, 2.0f);
    EXPECT_EQ(old.Property("mode")->stringValue, "type1");
}

TEST_F(TiledMapFixture, ClassedLayerResolvesEnumAndReference) {
    const TiledNode& group = map_.layers[0];
    // The four members checked below make up the whole count, so a layer that sets no "tag" does
    // not get one.
    ASSERT_EQ(group.properties.size(), 4u);
    EXPECT_EQ(group.Property("_environmentType")->stringValue, "snow");
    EXPECT_EQ(group.Property("_environmentType")->intValue, 1);
    EXPECT_FALSE(group.Property("isBossLevel")->boolValue);
    EXPECT_EQ(group.Property("levelBgColor")->colorValue,
              (Color{0x3a / 255.0f, 0x7b / 255.0f, 0xd5 / 255.0f, 1}));
    EXPECT_EQ(map_.FindObject(group.Property("treasureBox")->intValue)->name, "chest");
}

TEST(TiledMap, FlagEnumsReadBothStorages) {
    // The same three names with both storage types. Each name stands for one bit in order of
    // declaration: left 1, right 2, up 4.
    const std::string project = R"({"propertyTypes": [
        {"name": "Sides", "type": "enum", "storageType": "string", "values": ["left", "right", "up"], "valuesAsFlags": true},
        {"name": "Bits", "type": "enum", "storageType": "int", "values": ["left", "right", "up"], "valuesAsFlags": true}]})";
    const TiledTypesResult types = ParseTiledTypes(project, "p.tiled-project");
    ASSERT_TRUE(types.types.has_value());
    struct Case {
        const char* json;  // the property's "type", "propertytype" and "value"
        bool ok;
        // Left and up give 1 + 4 = 5. With three names 7 is the highest valid number, so 8 has a
        // bit without a name and is refused, as are negative numbers and unknown names.
        int bits;
        const char* names;
    };
    const Case cases[] = {
        {R"("type": "string", "propertytype": "Sides", "value": "left,up")", true, 5, "left,up"},
        {R"("type": "string", "propertytype": "Sides", "value": "")", true, 0, ""},
        {R"("type": "string", "propertytype": "Sides", "value": "left,down")", false, 0, ""},
        {R"("type": "int", "propertytype": "Bits", "value": 6)", true, 6, "right,up"},
        {R"("type": "int", "propertytype": "Bits", "value": 8)", false, 0, ""},
        {R"("type": "int", "propertytype": "Bits", "value": -1)", false, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string map =
            std::string(R"({"width": 1, "height": 1, "tilewidth": 1, "tileheight": 1,
            "properties": [{"name": "sides", )") +
            c.json + R"(}], "layers": []})";
        const TiledLoadResult r = ParseTiledMap(map, "f.tmj", *types.types);
        // Fatal, so the map is only read below when the case expects one and the parser returned
        // one.
        ASSERT_EQ(r.map.has_value(), c.ok) << c.json;
        if (!c.ok) continue;
        // Whichever way the value was stored, both the bits and the joined names are filled in.
        EXPECT_EQ(r.map->Property("sides")->intValue, c.bits) << c.json;
        EXPECT_EQ(r.map->Property("sides")->stringValue, c.names) << c.json;
    }
}

TEST(TiledMap, ColourForms) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // With eight digits the alpha comes first, so #ff0080ff is opaque with red 0, green 128 and
    // blue 255. With six digits the alpha is 1. A wrong number of digits, a digit that is not
    // hexadecimal or a missing # makes the whole map fail to load.
    const Case cases[] = {
        {"#ff0080ff", true, {0, 128 / 255.0f, 1, 1}},
        {"#0080ff", true, {0, 128 / 255.0f, 1, 1}},
        {"#00000000", true, {0, 0, 0, 0}},
        {"", true, {0, 0, 0, 0}},
        {"#0080f", false, {}},
        {"#gg0080ff", false, {}},
        {"0080ff", false, {}},
    };
    for (const Case& c : cases) {
        const std::string map =
            std::string(R"({"width": 1, "height": 1, "tilewidth": 1, "tileheight": 1,
            "properties": [{"name": "c", "type": "color", "value": ")") +
            c.text + R"("}], "layers": []})";
        // No project types are needed, since color is one of Tiled's built-in property types.
        const TiledLoadResult r = ParseTiledMap(map, "f.tmj", TiledTypes{});
        ASSERT_EQ(r.map.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.map->Property("c")->colorValue, c.color) << c.text;
        }
    }
}

}  // namespace
}  // namespace sluice
