/*
 * Turns the JSON text of a Tiled map into a tree of layer and object nodes placed both in Tiled
 * pixels and in world units. Loading fetches the bytes and passes them to parsing, which checks
 * size and nesting before it builds the JSON tree and walks it with a reader made for that one
 * map. The reader gathers errors as it goes instead of stopping at the first, putting harmless
 * values in place of bad ones so the walk can continue. References between objects are checked
 * after the walk. The result holds a map only when no error was recorded.
 */
#include "platform/tiled/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

#include "platform/tiled/TiledCoordinates.h"
#include "platform/tiled/TiledValueReader.h"

namespace sluice {

namespace {

using tiled::Json;

// Searches depth first in file order. The kind is tested as well as the id because Tiled numbers
// layers and objects separately, so a layer and an object may both have id 3. The pointer leads
// into the given vector and lasts only while that tree is unchanged.
const TiledNode* FindIn(const std::vector<TiledNode>& nodes, int id) {
    for (const TiledNode& n : nodes) {
        if (n.kind == TiledNodeKind::Object && n.id == id) return &n;
        if (const TiledNode* found = FindIn(n.children, id)) return found;
    }
    return nullptr;
}

// Owner labels for error texts, read leniently: a wrong name or id is reported separately.
std::string Label(const char* what, const Json& j) {
    // Gives for example: object "door" (id 12). A missing or non-text name leaves empty quotes,
    // and an unusable id drops the bracketed part.
    std::string label = what;
    const auto name = j.find("name");
    label += " \"" +
             (name != j.end() && name->is_string() ? name->get<std::string>() : std::string()) +
             "\"";
    const auto id = j.find("id");
    if (id != j.end()) {
        if (const auto n = tiled::AsInt(*id)) label += " (id " + std::to_string(*n) + ")";
    }
    return label;
}

// %g leaves out the trailing zeros std::to_string would write: 360.0 becomes "360", not
// "360.000000".
std::string Limit(double limit) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", limit);
    return buf;
}

// The deepest nesting of arrays and objects, stopping early once past `limit`.
int JsonDepth(std::string_view text, int limit) {
    // Works on the raw text, so brackets inside strings must not count: {"a":[1,"]"]} has depth 2.
    // The escaped flag skips the character after a backslash, which keeps \" from ending the
    // string.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // The value returned here is limit + 1, enough for the caller to see that the limit
            // was passed.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string Describe(const std::string& type, const std::string& propertyType) {
    return "\"" + type + "\"" + (propertyType.empty() ? "" : " (" + propertyType + ")");
}

// Serves a single map: ids, counters and pending references build up during Read and are not
// reset. The types, the options and the error list are borrowed and must outlive the reader. The
// value reader holds a pointer to this object's reference list, so a copied MapReader would still
// write to the list of the original.
class MapReader {
  public:
    MapReader(const std::string& file, const TiledTypes& types, const TiledLoadOptions& options,
              std::vector<TiledError>* errors)
        : file_(file),
          types_(types),
          options_(options),
          errors_(errors),
          reader_([&types](const std::string& n) { return types.FindClass(n); },
                  [&types](const std::string& n) { return types.FindEnum(n); }, &references_) {}

    // The order matters: the pixel size fixes the frame that object positions need, and the class
    // must be known before the properties can be matched to its members.
    std::optional<TiledMap> Read(const Json& root) {
        const tiled::ErrorScope scope = Scope("map");
        if (!root.is_object()) {
            Scope("").Add("", "expected a JSON object");
            return std::nullopt;
        }
        TiledMap map;
        map.file = file_;
        map.folder = std::filesystem::path(file_).parent_path();
        const auto width = tiled::GetInt(root, "width", scope);
        const auto height = tiled::GetInt(root, "height", scope);
        const auto tileWidth = tiled::GetInt(root, "tilewidth", scope);
        const auto tileHeight = tiled::GetInt(root, "tileheight", scope);
        if (width && tileWidth) map.widthPx = PixelSize(*width, *tileWidth, "width", scope);
        if (height && tileHeight) map.heightPx = PixelSize(*height, *tileHeight, "height", scope);
        if (map.widthPx > TiledLimits::kMaxSizePx || map.heightPx > TiledLimits::kMaxSizePx) {
            scope.Add("width", "the map may be at most " + Limit(TiledLimits::kMaxSizePx) +
                                   " pixels wide and high");
            // Zero sizes keep the frame usable, so the layers are still read and their errors
            // reported in the same run.
            map.widthPx = map.heightPx = 0;
        }
        // Must be set before the first layer is read. With 1080x1920 pixels, map point (0, 0)
        // becomes (-5.4, 9.6) and (540, 960) becomes (0, 0).
        frame_ = TiledFrame{static_cast<float>(map.widthPx), static_cast<float>(map.heightPx)};
        map.className = tiled::GetString(root, "class", scope, std::string()).value_or("");
        if (map.className.empty()) map.className = InferClass(root, scope);
        map.properties = ReadProperties(root, map.className, scope);

        const auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array()) {
            scope.Add("layers", layers == root.end() ? "missing" : "expected an array");
        } else {
            for (const Json& layer : *layers)
                if (auto node = ReadLayer(layer, {}, 0)) map.layers.push_back(std::move(*node));
        }
        // Has to wait until all layers are read, since a property may point to an object that
        // comes later in the file. The error was prepared when the reference was met, so it still
        // names the property that holds it.
        for (const tiled::PendingReference& ref : references_)
            if (!objectIds_.count(ref.id)) errors_->push_back(ref.error);
        if (!errors_->empty()) return std::nullopt;
        return map;
    }

  private:
    // Bounds the recursion of ReadLayer. Top layers have depth 0, so a group at depth 31 still has
    // its children read, while one at depth 32 is reported and left empty.
    static constexpr int kMaxGroupDepth = 32;

    tiled::ErrorScope Scope(std::string where) const { return {file_, std::move(where), errors_}; }

    static int PixelSize(int tiles, int tileSize, const char* field,
                         const tiled::ErrorScope& scope) {
        // Widened before multiplying: 100000 tiles of 100000 pixels make 10^10, which does not fit
        // an int. Each factor's sign is tested separately because two negatives give a positive
        // product, as -10 * -32 = 320.
        const std::int64_t px = static_cast<std::int64_t>(tiles) * tileSize;
        if (tiles < 0 || tileSize < 0 || px > INT32_MAX) {
            scope.Add(field, "map size out of range");
            return 0;
        }
        return static_cast<int>(px);
    }

    // parentOffset is the sum of the offsets of the enclosing groups. Returning nothing drops the
    // layer along with whatever it contains; the caller just moves on to the next one.
    std::optional<TiledNode> ReadLayer(const Json& j, Vec2 parentOffset, int depth) {
        if (!j.is_object()) {
            Scope("map").Add("layers", "expected an object for each layer");
            return std::nullopt;
        }
        const tiled::ErrorScope scope = Scope(Label("layer", j));
        const auto type = tiled::GetString(j, "type", scope);
        if (!type) return std::nullopt;
        // Left out without an error, and before the layer count, so these layers do not use up the
        // limit.
        if (*type == "tilelayer" || *type == "imagelayer") return std::nullopt;
        TiledNode node;
        if (*type == "group") {
            node.kind = TiledNodeKind::GroupLayer;
        } else if (*type == "objectgroup") {
            node.kind = TiledNodeKind::ObjectLayer;
        } else {
            scope.Add("type", "unknown layer type \"" + *type + "\"");
            return std::nullopt;
        }
        node.id = tiled::GetInt(j, "id", scope, 0).value_or(0);
        node.name = tiled::GetString(j, "name", scope, std::string()).value_or("");
        if (++layerCount_ > TiledLimits::kMaxLayers) {
            // Reports only the first layer over the limit; later ones are dropped silently so that
            // the list is not flooded.
            if (layerCount_ == TiledLimits::kMaxLayers + 1)
                scope.Add("", "the map has more than " + std::to_string(TiledLimits::kMaxLayers) +
                                  " layers");
            return std::nullopt;
        }
        node.className = tiled::GetString(j, "class", scope, std::string()).value_or("");
        if (node.className.empty()) node.className = InferClass(j, scope);
        node.visible = tiled::GetBool(j, "visible", scope, true).value_or(true);
        node.opacity = static_cast<float>(tiled::GetNumber(j, "opacity", scope, 1.0).value_or(1.0));
        const double offsetX = tiled::GetNumber(j, "offsetx", scope, 0.0).value_or(0);
        const double offsetY = tiled::GetNumber(j, "offsety", scope, 0.0).value_or(0);
        // Offsets add up down the tree: a layer at 50 inside a group at 100 puts its objects 150
        // pixels along.
        Vec2 offset = parentOffset + Vec2(static_cast<float>(offsetX), static_cast<float>(offsetY));
        if (!WithinWorld(offset.x) || !WithinWorld(offset.y)) {
            scope.Add(WithinWorld(offset.x) ? "offsety" : "offsetx", OutsideWorld());
            // Going back to the parent's offset keeps one bad layer offset from pushing its
            // children out of range and having them reported too.
            offset = parentOffset;
        }
        node.tiledPosition = offset;
        // An offset is a displacement, not a map point, so the map's centre is not subtracted:
        // (200, 100) becomes (2, -1).
        node.worldPosition = TiledFrame::VectorToWorld(offset);
        node.properties = ReadProperties(j, node.className, scope);

        const char* childKey = node.kind == TiledNodeKind::GroupLayer ? "layers" : "objects";
        const auto children = j.find(childKey);
        // The node is returned without children; the recorded error already makes Read fail.
        if (children == j.end() || !children->is_array()) {
            scope.Add(childKey, children == j.end() ? "missing" : "expected an array");
            return node;
        }
        if (node.kind == TiledNodeKind::GroupLayer && depth >= kMaxGroupDepth) {
            scope.Add(childKey,
                      "groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
            return node;
        }
        for (const Json& child : *children) {
            // Children receive the summed offset and add it to their own position, so a node's
            // world position is absolute. Adding the parent's again would count it twice.
            auto read = node.kind == TiledNodeKind::GroupLayer ? ReadLayer(child, offset, depth + 1)
                                                               : ReadObject(child, offset, scope);
            if (read) node.children.push_back(std::move(*read));
        }
        return node;
    }

    // offset is the summed layer offset in pixels. Bad fields are reported and replaced with zero
    // so that the rest of the object is still checked.
    std::optional<TiledNode> ReadObject(const Json& j, Vec2 offset,
                                        const tiled::ErrorScope& layerScope) {
        if (!j.is_object()) {
            layerScope.Add("objects", "expected an object for each map object");
            return std::nullopt;
        }
        const tiled::ErrorScope scope = Scope(Label("object", j));
        // Counts across the whole map, not per layer, and reports only the first object over the
        // limit.
        if (++objectCount_ > TiledLimits::kMaxObjects) {
            if (objectCount_ == TiledLimits::kMaxObjects + 1)
                scope.Add("", "the map has more than " + std::to_string(TiledLimits::kMaxObjects) +
                                  " objects");
            return std::nullopt;
        }
        TiledNode node;
        node.kind = TiledNodeKind::Object;
        const auto id = tiled::GetInt(j, "id", scope);
        if (id) {
            node.id = *id;
            // The id is recorded before the unsupported kinds are rejected below. A reference to a
            // rejected object therefore does not cause a second error about a missing id.
            // Uniqueness also matters to FindObject, which returns the first match.
            if (!objectIds_.insert(*id).second) scope.Add("id", "another object has the same id");
        }
        if (j.contains("gid")) {
            scope.Add("gid",
                      "tile objects are not supported; use a rectangle, ellipse, point or polygon");
            return std::nullopt;
        }
        if (j.contains("template")) {
            scope.Add("template",
                      "template instances are not supported; detach the template in Tiled");
            return std::nullopt;
        }
        node.name = tiled::GetString(j, "name", scope, std::string()).value_or("");
        // Tiled 1.9 renamed the object's "type" to "class"; older maps still say "type".
        node.className =
            tiled::GetString(j, j.contains("class") ? "class" : "type", scope, std::string())
                .value_or("");
        node.visible = tiled::GetBool(j, "visible", scope, true).value_or(true);
        const auto x = tiled::GetNumber(j, "x", scope);
        const auto y = tiled::GetNumber(j, "y", scope);
        const auto width = tiled::GetNumber(j, "width", scope, 0.0);
        const auto height = tiled::GetNumber(j, "height", scope, 0.0);
        const auto rotation = tiled::GetNumber(j, "rotation", scope, 0.0);
        // Tiled stores object positions without the layer offset, so it is added here, before the
        // range check; the check thus applies to the final position.
        node.tiledPosition =
            offset + Vec2(static_cast<float>(x.value_or(0)), static_cast<float>(y.value_or(0)));
        node.tiledSize =
            Vec2(static_cast<float>(width.value_or(0)), static_cast<float>(height.value_or(0)));
        node.tiledRotation = static_cast<float>(rotation.value_or(0));
        if (!WithinWorld(node.tiledPosition.x)) {
            scope.Add("x", OutsideWorld());
            node.tiledPosition.x = 0;
        }
        if (!WithinWorld(node.tiledPosition.y)) {
            scope.Add("y", OutsideWorld());
            node.tiledPosition.y = 0;
        }
        // Each pair joins a field name for the message with a pointer into the node, so writing
        // through size corrects the node itself. Zero is a valid size.
        for (auto [field, size] :
             {std::pair{"width", &node.tiledSize.x}, std::pair{"height", &node.tiledSize.y}}) {
            if (*size < 0 || *size > TiledLimits::kMaxSizePx) {
                scope.Add(field, "must be 0 to " + Limit(TiledLimits::kMaxSizePx) + " pixels");
                *size = 0;
            }
        }
        if (std::fabs(node.tiledRotation) > TiledLimits::kMaxRotationDeg) {
            scope.Add("rotation", "must lie within " + Limit(TiledLimits::kMaxRotationDeg) +
                                      " degrees either way");
            node.tiledRotation = 0;
        }

        // Tiled marks the other shapes with a key of their own but writes none for a plain
        // rectangle, so that is the starting value.
        node.shape = TiledShape::Rectangle;
        if (tiled::GetBool(j, "point", scope, false).value_or(false)) {
            node.shape = TiledShape::Point;
        } else if (tiled::GetBool(j, "ellipse", scope, false).value_or(false)) {
            node.shape = TiledShape::Ellipse;
        } else if (j.contains("polygon")) {
            node.shape = TiledShape::Polygon;
            node.points = ReadPoints(*j.find("polygon"), "polygon", scope);
        } else if (j.contains("polyline")) {
            node.shape = TiledShape::Polyline;
            node.points = ReadPoints(*j.find("polyline"), "polyline", scope);
        }

        node.worldRotationDeg = TiledFrame::RotationToWorld(node.tiledRotation);
        // Divided directly rather than through VectorToWorld, whose y flip would make the height
        // negative: 200x100 pixels become 2x1 units.
        node.worldSize = node.tiledSize / kTiledPixelsPerUnit;
        // Boxes turn about their top-left corner, so the centre depends on the rotation. On a
        // 1080x1920 map, a 200x100 box at (540, 960) has its centre at (1, -0.5) unrotated. Turned
        // 90 degrees clockwise, its half size (100, 50) becomes (-50, 100), and the centre moves
        // to (-0.5, -1).
        if (node.shape == TiledShape::Rectangle || node.shape == TiledShape::Ellipse)
            node.worldPosition =
                frame_.BoxCentreToWorld(node.tiledPosition, node.tiledSize, node.tiledRotation);
        else
            node.worldPosition = frame_.PointToWorld(node.tiledPosition);

        node.properties = ReadProperties(j, node.className, scope);
        return node;
    }

    // All or nothing: after an error the list is empty, never a shape with some vertices left out.
    std::vector<Vec2> ReadPoints(const Json& points, const char* field,
                                 const tiled::ErrorScope& scope) const {
        std::vector<Vec2> out;
        if (!points.is_array()) {
            scope.Add(field, "expected an array of points");
            return out;
        }
        if (points.size() > static_cast<std::size_t>(TiledLimits::kMaxShapePoints)) {
            scope.Add(field,
                      "has more than " + std::to_string(TiledLimits::kMaxShapePoints) + " points");
            return out;
        }
        // A polygon needs three points to enclose an area, a line two. The string_view makes this
        // a comparison of text; comparing the bare pointers would compare addresses.
        const std::size_t fewest = std::string_view(field) == "polygon" ? 3 : 2;
        if (points.size() < fewest) {
            scope.Add(field, "needs at least " + std::to_string(fewest) + " points");
            return out;
        }
        for (const Json& p : points) {
            const auto px =
                p.is_object() && p.contains("x") ? tiled::AsFloat(p["x"]) : std::nullopt;
            const auto py =
                p.is_object() && p.contains("y") ? tiled::AsFloat(p["y"]) : std::nullopt;
            if (!px || !py) {
                scope.Add(field, "expected points with numbers x and y");
                return {};
            }
            // The points are relative to the object's origin, so this bounds the distance from
            // that origin, not the place on the map.
            if (!WithinWorld(*px) || !WithinWorld(*py)) {
                scope.Add(field, OutsideWorld());
                return {};
            }
            // Only scaled and flipped, for example (50, -100) to (0.5, 1). The object's rotation
            // is not applied here.
            out.push_back(TiledFrame::VectorToWorld({*px, *py}));
        }
        return out;
    }

    // The limit counts in both directions from zero, and a value exactly on it passes.
    static bool WithinWorld(double px) { return std::fabs(px) <= TiledLimits::kMaxCoordinatePx; }
    static std::string OutsideWorld() {
        return "must lie within " + Limit(TiledLimits::kMaxCoordinatePx) +
               " pixels of the map's corner";
    }

    // The class a map or layer saved without one (Tiled before 1.9) must have: the one
    // declared class whose members include every custom property it carries.
    std::string InferClass(const Json& owner, const tiled::ErrorScope& scope) const {
        // An empty result means that no class was settled on; the properties are then read by the
        // types written in the file.
        if (!options_.inferClasses) return {};
        const auto props = owner.find("properties");
        if (props == owner.end() || !props->is_array()) return {};
        std::vector<std::string> names;
        for (const Json& entry : *props) {
            const auto name = entry.is_object() ? entry.find("name") : entry.end();
            // Gives up without a message, because ReadProperties goes over the same entries
            // afterwards and reports the malformed one.
            if (!entry.is_object() || name == entry.end() || !name->is_string()) return {};
            // Engine properties are accepted on an owner of whatever class, so they say nothing
            // about which class it is.
            if (!options_.engineProperties.count(name->get<std::string>()))
                names.push_back(name->get<std::string>());
        }
        // Without names the test below would hold for every declared class.
        if (names.empty()) return {};
        std::vector<std::string> fitting;
        for (const TiledClassType& cls : types_.Classes()) {
            bool all = true;
            // With properties "speed" and "hp", a class that declares only "speed" is ruled out,
            // while one with "speed", "hp" and "armour" fits. Members that the owner does not set
            // do not count against a class.
            for (const std::string& n : names) all = all && cls.FindMember(n) != nullptr;
            if (all) fitting.push_back(cls.name);
        }
        if (fitting.size() == 1) return fitting.front();
        // Several candidates are an error rather than a guess, as the choice would decide which
        // defaults apply. No candidate at all is not an error here.
        if (fitting.size() > 1) {
            std::string list;
            for (const std::string& f : fitting) list += (list.empty() ? "\"" : ", \"") + f + "\"";
            scope.Add("class", "has no class, and its properties fit several: " + list +
                                   "; add a property only its class has");
        }
        return {};
    }

    // Starts from the defaults of the class and lays the file's values over them, so members the
    // file leaves out are still present. A faulty entry is reported and skipped, and the remaining
    // ones are still read.
    TiledProperties ReadProperties(const Json& owner, const std::string& className,
                                   const tiled::ErrorScope& scope) {
        TiledProperties result;
        const TiledClassType* cls = nullptr;
        // cls stays null both for an empty and for an undeclared class name; the entries are then
        // not checked for membership.
        if (!className.empty()) {
            cls = types_.FindClass(className);
            if (cls)
                result = cls->Defaults().members;
            else
                scope.Add("class", "\"" + className + "\" is not a declared class type");
        }
        const auto props = owner.find("properties");
        // Tiled leaves the list out when nothing was set, so its absence is normal and the
        // defaults stand alone.
        if (props == owner.end()) return result;
        if (!props->is_array()) {
            scope.Add("properties", "expected an array");
            return result;
        }
        for (const Json& entry : *props) {
            const auto name = entry.is_object() ? entry.find("name") : entry.end();
            if (!entry.is_object() || name == entry.end() || !name->is_string()) {
                scope.Add("properties", "expected a property with a name");
                continue;
            }
            const std::string field = name->get<std::string>();
            const auto typeJson = entry.find("type");
            const auto ptJson = entry.find("propertytype");
            const auto value = entry.find("value");
            if ((typeJson != entry.end() && !typeJson->is_string()) ||
                (ptJson != entry.end() && !ptJson->is_string())) {
                scope.Add(field, "expected strings for \"type\" and \"propertytype\"");
                continue;
            }
            if (value == entry.end()) {
                scope.Add(field, "missing value");
                continue;
            }
            // Tiled leaves "type" out for strings.
            const std::string type =
                typeJson != entry.end() ? typeJson->get<std::string>() : "string";
            const std::string propertyType =
                ptJson != entry.end() ? ptJson->get<std::string>() : "";

            if (cls) {
                if (const TiledClassMember* member = cls->FindMember(field)) {
                    const tiled::ValueType memberType{member->kind, member->propertyType};
                    const std::string expected = reader_.WrittenType(memberType);
                    // A whole number may fill a float member, so "int" passes there. The reverse
                    // does not hold: "float" is refused for an int member.
                    const bool sameType =
                        type == expected ||
                        (member->kind == TiledPropertyKind::Float && type == "int");
                    // An entry without a property type is accepted on its basic type alone; a
                    // property type that is given must equal the declared one.
                    if (!sameType ||
                        (!propertyType.empty() && propertyType != member->propertyType)) {
                        scope.Add(field, "type " + Describe(type, propertyType) +
                                             " does not match member type " +
                                             Describe(expected, member->propertyType) +
                                             " of class \"" + cls->name + "\"");
                        continue;
                    }
                    // Read with the member's declared type, not the written one, so an int in the
                    // file is read as the float the class asks for. If reading fails, the class
                    // default already in result stays.
                    if (auto v =
                            reader_.Read(*value, memberType, field, scope, &member->defaultValue))
                        Store(result, field, std::move(*v));
                    continue;
                }
                // A name outside the class passes only if it is an engine property, which then
                // goes on to be read by its own written type.
                if (!options_.engineProperties.count(field)) {
                    scope.Add(field, "not a member of class \"" + cls->name + "\"");
                    continue;
                }
            }
            const auto valueType = reader_.Resolve(type, propertyType, field, scope);
            if (!valueType) continue;
            if (auto v = reader_.Read(*value, *valueType, field, scope))
                Store(result, field, std::move(*v));
        }
        return result;
    }

    // Replaces a value in place, so a class default and its override never both appear and the
    // order of the members is kept. If the file repeats a name, the last value that could be read
    // wins.
    static void Store(TiledProperties& properties, const std::string& name, TiledValue value) {
        for (TiledProperty& p : properties) {
            if (p.name == name) {
                p.value = std::move(value);
                return;
            }
        }
        properties.push_back(TiledProperty{name, std::move(value)});
    }

    std::string file_;
    const TiledTypes& types_;
    const TiledLoadOptions& options_;
    std::vector<TiledError>* errors_;
    // Must be declared before reader_, whose constructor takes its address; members are built in
    // declaration order.
    std::vector<tiled::PendingReference> references_;
    tiled::ValueReader reader_;
    std::unordered_set<int> objectIds_;
    int objectCount_ = 0;
    int layerCount_ = 0;
    TiledFrame frame_;
};

}  // namespace

// Null when no object has this id. The pointer leads into this map's own nodes, so it must not be
// used after the map is destroyed or its layers change.
const TiledNode* TiledMap::FindObject(int id) const {
    return FindIn(layers, id);
}

// Bad input comes back as entries in errors, each with the file name. The two limits are tested on
// the raw text, so oversized or deeply nested input is turned away before the JSON tree takes up
// memory.
TiledLoadResult ParseTiledMap(std::string_view json, const std::string& fileName,
                              const TiledTypes& types, const TiledLoadOptions& options) {
    TiledLoadResult result;
    // Tested here as well as in LoadTiledMap, since callers may pass in text that did not come
    // through the asset reader.
    if (json.size() > TiledLimits::kMaxFileBytes) {
        result.errors.push_back(TiledError{
            fileName, "", "",
            "is larger than " + std::to_string(TiledLimits::kMaxFileBytes >> 20) + " MiB"});
        return result;
    }
    if (JsonDepth(json, TiledLimits::kMaxJsonDepth) > TiledLimits::kMaxJsonDepth) {
        result.errors.push_back(TiledError{fileName, "", "",
                                           "nests arrays and objects more than " +
                                               std::to_string(TiledLimits::kMaxJsonDepth) +
                                               " deep"});
        return result;
    }
    try {
        Json root;
        // The inner try separates text that is not JSON from an exception raised while a
        // well-formed tree is being read, so the two get different messages.
        try {
            root = Json::parse(json);
        } catch (const Json::exception& e) {
            result.errors.push_back(
                TiledError{fileName, "", "", std::string("malformed JSON: ") + e.what()});
            return result;
        }
        // The reader appends directly to result.errors, so problems found before an exception are
        // kept next to the exception's own message.
        MapReader reader(fileName, types, options, &result.errors);
        result.map = reader.Read(root);
    } catch (const std::exception& e) {
        // Keeps the rule that a result with errors carries no map.
        result.map.reset();
        result.errors.push_back(
            TiledError{fileName, "", "", std::string("cannot be read: ") + e.what()});
    }
    return result;
}

TiledLoadResult LoadTiledMap(const AssetFile& file, const TiledTypes& types,
                             const TiledLoadOptions& options) {
    // This description is used in messages and also becomes the map's file, from which Read
    // derives the map's folder.
    const std::string fileName = file.reader.Describe(file.name);
    AssetRead read = file.reader.Read(file.name, TiledLimits::kMaxFileBytes);
    if (!read.bytes) {
        TiledLoadResult result;
        // rfind with position 0 tests only the start of the text. A message that begins "is
        // larger" already follows the file name as a sentence, while others get the "cannot be
        // read: it " lead-in. The test depends on the asset reader's wording, so the two must
        // change together.
        const bool large = read.error.rfind("is larger", 0) == 0;
        result.errors.push_back(
            TiledError{fileName, "", "", large ? read.error : "cannot be read: it " + read.error});
        return result;
    }
    return ParseTiledMap(*read.bytes, fileName, types, options);
}

}  // namespace sluice
