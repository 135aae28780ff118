#pragma once
// Level maps saved by the Tiled editor as JSON (".tmj"), read into a plain tree that does not
// depend on the engine's scene objects; the level builder turns it into objects and components.
//
// Group layers and object layers become nodes with children; every map object becomes a leaf node.
// Tile layers and image layers (reference art) are skipped. Tile objects and template instances
// are refused: levels use plain shapes, and templates must be detached before saving.
//
// Classed nodes (objects, layers or the map with a class of the project's types) list every member
// of their class in `properties`, the map's value or else the class default, followed by any of the
// caller's engine-wide property names the map sets. Nodes without a class keep the properties the
// map writes, as written.
//
// Coordinates: see TiledCoordinates.h. All world positions are absolute in the map's world frame;
// a layer's position is the sum of its own and its parents' offsets, so an object's position
// relative to its layer is worldPosition - layer.worldPosition (layers never turn).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/tiled/TiledTypes.h"
#include "platform/tiled/TiledValue.h"

namespace sluice {

enum class TiledNodeKind { GroupLayer, ObjectLayer, Object };
enum class TiledShape { None, Rectangle, Ellipse, Point, Polygon, Polyline };

struct TiledNode {
    TiledNodeKind kind = TiledNodeKind::Object;
    int id = 0;  // object id, or layer id
    std::string name;
    std::string className;
    bool visible = true;
    float opacity = 1;                    // layers only
    TiledShape shape = TiledShape::None;  // None for layers

    // As Tiled has them, in map pixels with every enclosing layer offset added.
    Vec2 tiledPosition;
    Vec2 tiledSize;
    float tiledRotation = 0;  // clockwise degrees

    Vec2 worldPosition;  // centre of a rectangle/ellipse, the point, a polygon's origin, a layer's
                         // offset
    float worldRotationDeg = 0;
    Vec2 worldSize;            // width and height in units
    std::vector<Vec2> points;  // polygon/polyline, local unrotated frame, units, y up

    TiledProperties properties;
    std::vector<TiledNode> children;

    const TiledValue* Property(std::string_view key) const { return FindProperty(properties, key); }
};

struct TiledMap {
    std::string file;              // as given to the loader
    std::filesystem::path folder;  // file properties are relative to it
    int widthPx = 0;
    int heightPx = 0;
    std::string className;
    TiledProperties properties;
    std::vector<TiledNode> layers;  // top-level layers in drawing order

    const TiledNode* FindObject(int id) const;
    const TiledValue* Property(std::string_view name) const {
        return FindProperty(properties, name);
    }
};

// What a map may hold. Bigger maps are refused before anything of them is built: every
// number that reaches physics is finite and of a size the world can hold.
struct TiledLimits {
    static constexpr std::size_t kMaxFileBytes = 8 << 20;
    static constexpr int kMaxJsonDepth = 64;         // nesting of JSON arrays and objects
    static constexpr int kMaxObjects = 5000;         // map objects, in all layers together
    static constexpr int kMaxLayers = 1000;          // group and object layers together
    static constexpr int kMaxShapePoints = 256;      // vertices of one polygon or polyline
    static constexpr double kMaxCoordinatePx = 1e5;  // |x|, |y| of positions, offsets, vertices
    static constexpr double kMaxSizePx = 1e5;        // width, height of objects and of the map
    static constexpr double kMaxRotationDeg = 1e5;
};

struct TiledLoadOptions {
    // Property names every classed node may carry besides its class members (for example "layer",
    // "tag", "active", "body", "sprite"); the engine reads them on any object. Their values are
    // taken as the map writes them.
    std::set<std::string, std::less<>> engineProperties;
    // Tiled before 1.9 cannot give maps and layers a class. With this set, a map or layer
    // without one takes the single declared class whose members include all of its custom
    // properties (engine properties aside); none fitting leaves it plain, several fitting is
    // an error.
    bool inferClasses = true;
};

// `map` is set exactly when `errors` is empty; every error the reader could find is listed.
struct TiledLoadResult {
    std::optional<TiledMap> map;
    std::vector<TiledError> errors;
};

TiledLoadResult LoadTiledMap(const AssetFile& file, const TiledTypes& types,
                             const TiledLoadOptions& options = {});
// `fileName` names the map in errors; its folder becomes the map's folder.
TiledLoadResult ParseTiledMap(std::string_view json, const std::string& fileName,
                              const TiledTypes& types, const TiledLoadOptions& options = {});

}  // namespace sluice
