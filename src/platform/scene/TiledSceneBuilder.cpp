/*
 * Turns a parsed Tiled map into a tree of scene objects, in two passes of one Builder. The first
 * pass walks the layers depth first and creates objects with their placement, engine properties
 * and class component, noting the component's properties for later. The second pass writes the
 * component fields, once ids can be resolved to objects. Faults are gathered on the way instead of
 * stopping the build, so one run reports them together. The tree goes either into the caller's
 * scene, where a fault has it removed again, or into a scratch scene that is thrown away.
 */
#include "platform/scene/TiledSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/ProceduralArt.h"
#include "platform/render/Renderers.h"

namespace sluice {

const std::set<std::string, std::less<>>& EngineMapProperties() {
    static const std::set<std::string, std::less<>> names{
        "layer",   "tag",        "active",    "body",         "collider",
        "trigger", "bounciness", "friction",  "gravityScale", "fixedRotation",
        "sprite",  "color",      "drawOrder", "scale",        "animator"};
    return names;
}

namespace {

// Bounds of the engine properties' numbers.
constexpr double kMaxScale = 100;
constexpr double kMaxBounciness = 10;
constexpr double kMaxFriction = 100;
constexpr double kMaxGravityScale = 100;
constexpr int kMaxSortingOrder = 100000;

// Good for one build only: faults, byId_ and pending_ grow during Build and are not reset. It
// keeps references to the map, registry and scene, and pending_ points into the map's nodes, so
// the map must stay alive and unchanged until Build returns.
class Builder {
  public:
    Builder(const TiledMap& map, const ComponentRegistry& registry, Scene& scene)
        : map_(map), registry_(registry), scene_(scene) {}

    // Creates everything first and sets fields last, because an object property may name an object
    // that comes later in the map. Returns the root even when faults were recorded, so the caller
    // has to look at faults before using it.
    SceneObject* Build(SceneObject* parent) {
        const std::string name = std::filesystem::path(map_.file).stem().string();
        root_ = scene_.CreateObject(name, parent);
        // node stays null here, which tells SetFields to take the class name from the map itself.
        Pending rootWork{root_, nullptr, nullptr, "map"};
        if (!map_.className.empty()) rootWork.component = Add(*root_, map_.className, "map");
        rootWork.properties = &map_.properties;
        pending_.push_back(rootWork);
        for (const TiledNode& layer : map_.layers) BuildNode(layer, root_);
        for (const Pending& p : pending_) SetFields(p);
        return root_;
    }

    std::vector<TiledError> faults;

  private:
    // One component's field work, put off to the second pass. component is null when the node has
    // no class or an unknown one, and SetFields then skips the entry. properties and node are
    // borrowed from the map.
    struct Pending {
        SceneObject* object;
        Component* component;
        const TiledProperties* properties;
        std::string where;
        const TiledNode* node = nullptr;
    };

    static std::string Where(const TiledNode& n) {
        const char* what = n.kind == TiledNodeKind::Object ? "object" : "layer";
        return std::string(what) + " \"" + n.name + "\" (id " + std::to_string(n.id) + ")";
    }

    void Error(const std::string& where, const std::string& field, const std::string& what) {
        faults.push_back(TiledError{map_.file, where, field, what});
    }

    static std::string Number(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    // A number the map gives, refused outside min .. max.
    bool InRange(const TiledNode& n, const char* field, double v, double min, double max) {
        // Both ends are allowed, and NaN and infinity are refused. With 0 to 10, a bounciness of
        // 10 passes while 10.5 is reported as "must be 0 to 10, is 10.5".
        if (std::isfinite(v) && v >= min && v <= max) return true;
        Error(Where(n), field,
              "must be " + Number(min) + " to " + Number(max) + ", is " + Number(v));
        return false;
    }

    Component* Add(SceneObject& o, const std::string& cls, const std::string& where) {
        const ComponentType* t = registry_.Find(cls);
        if (!t) {
            Error(where, "class", "no component is called \"" + cls + "\"");
            return nullptr;
        }
        return t->add(o);
    }

    // A layer's pivot: its own point named "pivot", or for a group the first one among the
    // objects of its object layers.
    const TiledNode* PivotOf(const TiledNode& layer) {
        for (const TiledNode& c : layer.children)
            if (c.kind == TiledNodeKind::Object && c.shape == TiledShape::Point &&
                c.name == "pivot")
                return &c;
        if (layer.kind == TiledNodeKind::GroupLayer)
            for (const TiledNode& c : layer.children)
                if (c.kind == TiledNodeKind::ObjectLayer)
                    if (const TiledNode* p = PivotOf(c)) return p;
        return nullptr;
    }

    void BuildNode(const TiledNode& n, SceneObject* parent) {
        if (n.kind == TiledNodeKind::Object && n.name == "pivot" && n.shape == TiledShape::Point &&
            parent != root_)
            return;  // positions its layer
        SceneObject* o =
            scene_.CreateObject(n.name.empty() ? std::string("object") : n.name, parent);
        // Only object ids go in. Tiled numbers layers separately, so a layer and an object may
        // share a number, and a layer's id here could hide an object.
        if (n.kind == TiledNodeKind::Object) byId_[n.id] = o;
        const bool isLayer = n.kind != TiledNodeKind::Object;
        Vec2 worldPos = n.worldPosition;
        float worldRot = n.worldRotationDeg;
        if (isLayer) {
            worldRot = 0;
            if (const TiledNode* pivot = PivotOf(n)) {
                worldPos = pivot->worldPosition;
                worldRot = pivot->worldRotationDeg;
                // emplace keeps an existing entry. A group is visited before the layers inside it,
                // so when both find the same pivot the group has already claimed the id and the
                // inner layer's call changes nothing.
                byId_.emplace(pivot->id, o);  // a reference to the pivot means the (outer) layer
            } else {
                worldRot = 0;
            }
        }
        o->transform().SetPosition({worldPos.x, worldPos.y, 0});
        o->transform().SetRotation(worldRot);
        ApplyEngineProperties(n, *o);
        Pending p{o, nullptr, &n.properties, Where(n), &n};
        // The class component goes on after the engine properties, so it comes after any collider,
        // body or sprite on the same object.
        if (!n.className.empty()) p.component = Add(*o, n.className, p.where);
        pending_.push_back(p);
        for (const TiledNode& child : n.children) BuildNode(child, o);
        // This comes after the engine properties, so a layer with this exact name ends up inactive
        // even if its active property is true.
        if (isLayer && n.name == "Templates") o->Activate(false);
    }

    // Calls f only when the node has the property and its kind fits; a missing one leaves the
    // target's default alone. An Int is accepted for a Float, so 2 arrives as 2.0, but a Float for
    // an Int is an error. The conversion works on a copy, so the map is not changed.
    template <typename F>
    void WithProperty(const TiledNode& n, const char* name, TiledPropertyKind kind, F&& f) {
        const TiledValue* v = n.Property(name);
        if (!v) return;
        TiledValue copy = *v;
        if (kind == TiledPropertyKind::Float && v->kind == TiledPropertyKind::Int) {
            copy.kind = TiledPropertyKind::Float;
            copy.floatValue = static_cast<float>(v->intValue);
        }
        // A value of one of the project's enums (the liquid's kind) reads as its name.
        if (kind == TiledPropertyKind::String && v->kind == TiledPropertyKind::Enum)
            copy.kind = TiledPropertyKind::String;
        if (copy.kind != kind) {
            Error(Where(n), name, detail::KindMismatch(*v, kind));
            return;
        }
        f(copy);
    }

    // Some properties are read only inside another's handler: gravityScale and fixedRotation when
    // a body is added, color and drawOrder when a sprite is. Without that they are passed over and
    // not checked.
    void ApplyEngineProperties(const TiledNode& n, SceneObject& o) {
        WithProperty(n, "layer", TiledPropertyKind::Int, [&](const TiledValue& v) {
            if (v.intValue < 0 || v.intValue > 31)
                Error(Where(n), "layer", "must be 0 to 31, is " + std::to_string(v.intValue));
            else
                o.layer = v.intValue;
        });
        WithProperty(n, "tag", TiledPropertyKind::String,
                     [&](const TiledValue& v) { o.tag = v.stringValue; });
        WithProperty(n, "active", TiledPropertyKind::Bool,
                     [&](const TiledValue& v) { o.Activate(v.boolValue); });
        WithProperty(n, "scale", TiledPropertyKind::Float, [&](const TiledValue& v) {
            // Zero needs its own test because InRange accepts its lower end and would let a scale
            // of 0 through.
            if (v.floatValue <= 0)
                Error(Where(n), "scale", "must be above 0, is " + Number(v.floatValue));
            else if (InRange(n, "scale", v.floatValue, 0, kMaxScale))
                o.transform().SetLocalScale({v.floatValue, v.floatValue, 1});
        });

        bool wantCollider = n.kind == TiledNodeKind::Object && n.shape != TiledShape::Point &&
                            n.shape != TiledShape::None;
        // The &= means the property can only take a collider away: collider set to true on a point
        // or a layer still gives none.
        WithProperty(n, "collider", TiledPropertyKind::Bool,
                     [&](const TiledValue& v) { wantCollider &= v.boolValue; });
        // Collected before any shape exists, so a bounciness or friction out of range is reported
        // even when the node ends up without a collider.
        SurfaceMaterial material;
        bool trigger = false;
        WithProperty(n, "trigger", TiledPropertyKind::Bool,
                     [&](const TiledValue& v) { trigger = v.boolValue; });
        WithProperty(n, "bounciness", TiledPropertyKind::Float, [&](const TiledValue& v) {
            if (InRange(n, "bounciness", v.floatValue, 0, kMaxBounciness))
                material.bounciness = v.floatValue;
        });
        WithProperty(n, "friction", TiledPropertyKind::Float, [&](const TiledValue& v) {
            if (InRange(n, "friction", v.floatValue, 0, kMaxFriction))
                material.friction = v.floatValue;
        });
        // Physics needs an area: a box or circle of no size has no mass and no outline.
        if (wantCollider && (n.shape == TiledShape::Rectangle || n.shape == TiledShape::Ellipse) &&
            (n.worldSize.x <= 0 || n.worldSize.y <= 0)) {
            Error(Where(n), "collider",
                  "a collider needs a width and height above 0 (or set collider to false)");
            wantCollider = false;
        }
        if (wantCollider) {
            Shape* c = nullptr;
            switch (n.shape) {
                case TiledShape::Rectangle: {
                    auto* box = o.Add<BoxShape>();
                    box->size = n.worldSize;
                    c = box;
                    break;
                }
                case TiledShape::Ellipse: {
                    auto* circle = o.Add<CircleShape>();
                    // A circle has one radius, so the longer side decides: a 3 by 2 ellipse gets
                    // radius 1.5, and the circle reaches past its short side.
                    circle->radius = std::max(n.worldSize.x, n.worldSize.y) / 2;
                    c = circle;
                    break;
                }
                case TiledShape::Polygon: {
                    auto* poly = o.Add<PolygonShape>();
                    poly->points = n.points;
                    c = poly;
                    break;
                }
                case TiledShape::Polyline: {
                    auto* edge = o.Add<ChainShape>();
                    edge->points = n.points;
                    c = edge;
                    break;
                }
                default:
                    break;
            }
            if (c) {
                c->isTrigger = trigger;
                c->material = material;
            }
        }
        WithProperty(n, "body", TiledPropertyKind::String, [&](const TiledValue& v) {
            BodyType type;
            bool liquid = false;
            if (v.stringValue == "dynamic") {
                type = BodyType::Dynamic;
            } else if (v.stringValue == "liquid") {
                type = BodyType::Dynamic;
                liquid = true;
            } else if (v.stringValue == "kinematic") {
                type = BodyType::Kinematic;
            } else if (v.stringValue == "static") {
                // A static object gets no Body at all, so its gravityScale and fixedRotation are
                // not read either.
                return;
            } else {
                Error(Where(n), "body",
                      "must be \"static\", \"kinematic\", \"dynamic\" or \"liquid\", is \"" +
                          v.stringValue + "\"");
                return;
            }
            auto* rb = o.Add<Body>();
            rb->type = type;
            rb->liquid = liquid;
            WithProperty(n, "gravityScale", TiledPropertyKind::Float, [&](const TiledValue& g) {
                if (InRange(n, "gravityScale", g.floatValue, -kMaxGravityScale, kMaxGravityScale))
                    rb->gravityScale = g.floatValue;
            });
            WithProperty(n, "fixedRotation", TiledPropertyKind::Bool,
                         [&](const TiledValue& f) { rb->fixedRotation = f.boolValue; });
            // The liquid's kind is looked at only for liquid bodies; if the property is absent,
            // Body's own default kind stays.
            if (!liquid) return;
            WithProperty(n, "liquid", TiledPropertyKind::String, [&](const TiledValue& k) {
                if (const auto kind = LiquidKindNamed(k.stringValue))
                    rb->liquidKind = *kind;
                else
                    Error(Where(n), "liquid",
                          "must be \"water\", \"lava\", \"poison\" or \"coins\", is \"" +
                              k.stringValue + "\"");
            });
        });
        WithProperty(n, "sprite", TiledPropertyKind::String, [&](const TiledValue& v) {
            // Pictures come from the game's catalogue only: a map never names a file.
            const auto& names = PictureNames();
            if (std::find(names.begin(), names.end(), v.stringValue) == names.end()) {
                Error(Where(n), "sprite",
                      "\"" + v.stringValue + "\" is not a picture name (docs/art.md lists them)");
                return;
            }
            auto* sr = o.Add<SpriteView>();
            sr->sprite.name = v.stringValue;
            sr->size = n.worldSize;
            if (n.shape == TiledShape::Polygon || n.shape == TiledShape::Polyline) {
                // The sprite covers the points' bounding box. The extreme start values make the
                // first point replace both corners: points (-1, 0), (2, 1) and (0, 3) give lo (-1,
                // 0), hi (2, 3) and a size of 3 by 3.
                Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                for (Vec2 p : n.points) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                // With no points, lo and hi still hold their start values and the difference would
                // be about -2e9, so the node's worldSize is kept.
                if (!n.points.empty()) sr->size = hi - lo;
            }
            WithProperty(n, "color", TiledPropertyKind::Color,
                         [&](const TiledValue& c) { sr->color = c.colorValue; });
            WithProperty(n, "drawOrder", TiledPropertyKind::Int, [&](const TiledValue& s) {
                if (InRange(n, "drawOrder", s.intValue, -kMaxSortingOrder, kMaxSortingOrder))
                    sr->drawOrder = s.intValue;
            });
        });
        WithProperty(n, "animator", TiledPropertyKind::Bool, [&](const TiledValue& v) {
            if (v.boolValue) o.Add<AnimationController>();
        });
    }

    // Runs once byId_ is complete. It goes through the fields of the component type, not through
    // the map's properties, so a property that matches no field is passed over here. A faulty
    // field is reported and the loop goes on with the next.
    void SetFields(const Pending& p) {
        if (!p.component || !p.properties) return;
        const std::string& cls = p.node ? p.node->className : map_.className;
        const ComponentType* type = registry_.Find(cls);
        if (!type) return;
        FieldContext ctx;
        ctx.resolve = [this](int id) -> SceneObject* {
            auto it = byId_.find(id);
            return it == byId_.end() ? nullptr : it->second;
        };
        for (const FieldInfo& f : type->fields) {
            const TiledValue* v = FindProperty(*p.properties, f.name);
            if (!v) continue;  // the reader fills defaults for declared members
            if (!NumberInRange(*v, f)) {
                const double number =
                    v->kind == TiledPropertyKind::Float ? v->floatValue : v->intValue;
                Error(
                    p.where, f.name,
                    "must be " + Number(f.min) + " to " + Number(f.max) + ", is " + Number(number));
                continue;
            }
            const std::string err = f.write(*p.component, *v, ctx);
            if (!err.empty()) Error(p.where, f.name, err);
        }
    }

    // True also means there is no number to judge: fields of other kinds, and values of the wrong
    // kind, pass through to f.write. For number fields both ends count as in range and NaN is
    // refused.
    static bool NumberInRange(const TiledValue& v, const FieldInfo& f) {
        if (f.kind != TiledPropertyKind::Int && f.kind != TiledPropertyKind::Float) return true;
        double number;
        if (v.kind == TiledPropertyKind::Float)
            number = v.floatValue;
        else if (v.kind == TiledPropertyKind::Int)
            number = v.intValue;
        else
            return true;  // the field's own write reports the wrong kind
        return std::isfinite(number) && number >= f.min && number <= f.max;
    }

    const TiledMap& map_;
    const ComponentRegistry& registry_;
    Scene& scene_;
    SceneObject* root_ = nullptr;
    std::map<int, SceneObject*> byId_;
    std::vector<Pending> pending_;
};

}  // namespace

// Gives either a root or errors, not both. A single fault, even one bad field, discards the whole
// tree.
MapBuildResult BuildFromTiledMap(const TiledMap& map, const ComponentRegistry& registry,
                                 Scene& scene, SceneObject* parent) {
    MapBuildResult result;
    Builder b(map, registry, scene);
    SceneObject* root = b.Build(parent);
    for (const TiledError& e : b.faults) result.errors.push_back(e.Text());
    if (result.errors.empty()) {
        result.root = root;
    } else {
        // Nothing half-built stays behind: the root goes at once (it was never created).
        root->Activate(false);
        Engine::Current().Destroy(root);
    }
    return result;
}

std::vector<TiledError> CheckMapBuild(const TiledMap& map, const ComponentRegistry& registry) {
    // The refusal comes back as an error entry, so a non-empty result need not mean the map is
    // bad. Having no current engine is fine: the pointer is null and the check goes on.
    if (Engine* e = Engine::TryCurrent(); e && e->InConstruction())
        return {TiledError{map.file, "", "", "cannot be checked while a scene is being built"}};
    // Built under an inactive object of a scene no engine knows: no component is ever
    // created, so nothing reaches physics, and the whole tree goes with the scene.
    Scene scratch("map check", -1);
    SceneObject* holder = scratch.CreateObject("check");
    // Must be inactive before Build runs, because everything is created beneath it.
    holder->Activate(false);
    Builder b(map, registry, scratch);
    b.Build(holder);
    return std::move(b.faults);
}

MapBuildResult LoadMapInto(const AssetFile& file, const ComponentRegistry& registry, Scene& scene,
                           SceneObject* parent) {
    TiledLoadOptions options;
    options.engineProperties = EngineMapProperties();
    const TiledTypes types = registry.Types();
    TiledLoadResult loaded = LoadTiledMap(file, types, options);
    MapBuildResult result;
    for (const TiledError& e : loaded.errors) result.errors.push_back(e.Text());
    if (!loaded.map) return result;
    return BuildFromTiledMap(*loaded.map, registry, scene, parent);
}

}  // namespace sluice
