#pragma once
// Builds scene objects from a Tiled map (see docs/levels.md).
//
// - The map becomes the root object, named after the file; the map's class names its
//   component (a level root's LevelInfo) and its properties set that component's fields.
// - Group and object layers become objects holding their layers' and objects' objects. A
//   layer is placed and turned as its point object named "pivot" when it has one (the pivot is not
//   built, and an object property that refers to it refers to the layer's object: that is how
//   a field names a layer), otherwise at the map's origin plus its offsets. A layer named
//   "Templates" holds
//   objects that are cloned at run time: it is built inactive, its objects stay active.
// - Every map object becomes an object at its shape's centre with its rotation. Its class
//   names its component; its custom properties set the fields, object properties refer to
//   other objects of the same map.
// - Shapes become colliders: rectangle → box, ellipse → circle, polygon → polygon,
//   polyline → edge chain; points are positions only.
// - Engine properties any object or layer may carry: "layer" (int 0..31), "tag" (string),
//   "active" (bool), "body" ("static", "kinematic", "dynamic"), "collider" (bool, default true),
//   "trigger" (bool), "bounciness", "friction", "gravityScale" (float), "fixedRotation"
//   (bool), "sprite" (string: a picture name of the catalogue, never a file; drawn at the
//   shape's size), "color" (color), "drawOrder" (int), "scale" (float, uniform),
//   "animator" (bool).
// - Numbers are checked before they reach physics: engine properties against their bounds,
//   component fields against theirs (FieldInfo::min, max); a box or circle collider needs a
//   size above 0.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/tiled/TiledMap.h"

namespace sluice {

class Scene;

struct MapBuildResult {
    SceneObject* root = nullptr;  // null when anything failed (nothing is left in the scene then)
    std::vector<std::string> errors;
    bool ok() const { return root && errors.empty(); }
};

// The names of the engine properties, as the map reader must accept them.
const std::set<std::string, std::less<>>& EngineMapProperties();

// Builds the map's objects under parent (or as a root of scene). Call inside the engine's
// construction (scene data is), so components are created once every field is set.
MapBuildResult BuildFromTiledMap(const TiledMap& map, const ComponentRegistry& registry,
                                 Scene& scene, SceneObject* parent);
// Every error BuildFromTiledMap would report for this map, found without building it into
// any scene of the running engine (nothing is created there, nothing reaches physics). Not
// while a scene is being built.
std::vector<TiledError> CheckMapBuild(const TiledMap& map, const ComponentRegistry& registry);
// Reads and builds a map file; errors name the file, the object and the field.
MapBuildResult LoadMapInto(const AssetFile& file, const ComponentRegistry& registry, Scene& scene,
                           SceneObject* parent);

}  // namespace sluice
