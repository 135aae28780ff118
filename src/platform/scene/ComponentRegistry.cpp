/*
 * Looks up registered component classes and enums by name, and writes them out as the JSON text of
 * a Tiled project. A class's defaults are read from a freshly made component through its fields'
 * read functions, so they follow the values its constructor gives. The map reader's types come
 * from parsing that same text. Both are built from what is registered at the moment of the call,
 * so registration has to be complete before either is asked for.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace sluice {

namespace detail {
std::string KindMismatch(const TiledValue& v, TiledPropertyKind want) {
    return std::string("is ") + TiledKindName(v.kind) + ", expected " + TiledKindName(want);
}
}  // namespace detail

void ComponentRegistry::RegisterEnum(std::string name, std::vector<std::string> values) {
    enums_.push_back({std::move(name), std::move(values)});
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// The pointer goes into the vector itself, so a later RegisterEnum may move the enums and leave it
// dangling; use it at once. Find has no such limit, as its types sit behind unique_ptr.
const ComponentRegistry::EnumType* ComponentRegistry::FindEnum(std::string_view name) const {
    for (const auto& e : enums_)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {
// Tiled puts alpha first: #aarrggbb. Adding 0.5 rounds to the nearest step, so 0.5 gives 127.5 +
// 0.5 = 128, written 80.
std::string ColorText(Color c) {
    auto byte = [](float f) { return static_cast<int>(Clamp01(f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.a), byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

nlohmann::json MemberJson(const FieldInfo& f, const TiledValue& v) {
    nlohmann::json m;
    m["name"] = f.name;
    switch (f.kind) {
        case TiledPropertyKind::Bool:
            m["type"] = "bool";
            m["value"] = v.boolValue;
            break;
        case TiledPropertyKind::Int:
            m["type"] = "int";
            m["value"] = v.intValue;
            break;
        case TiledPropertyKind::Float:
            m["type"] = "float";
            m["value"] = v.floatValue;
            break;
        case TiledPropertyKind::String:
            m["type"] = "string";
            m["value"] = v.stringValue;
            break;
        case TiledPropertyKind::Color:
            m["type"] = "color";
            m["value"] = ColorText(v.colorValue);
            break;
        case TiledPropertyKind::File:
            m["type"] = "file";
            m["value"] = v.stringValue;
            break;
        case TiledPropertyKind::Object:
            m["type"] = "object";
            // Id 0 stands for an unset reference; ResolveRef reads it the same way.
            m["value"] = 0;
            break;
        case TiledPropertyKind::Enum:
            m["type"] = "string";
            m["propertyType"] = f.propertyType;
            m["value"] = v.stringValue;
            break;
        case TiledPropertyKind::Class:
            m["type"] = "class";
            break;
    }
    return m;
}
}  // namespace

std::string ComponentRegistry::ProjectFileJson() const {
    nlohmann::ordered_json project;
    project["automappingRulesFile"] = "";
    project["commands"] = nlohmann::json::array();
    project["extensionsPath"] = "extensions";
    project["folders"] = nlohmann::json::array({"."});
    nlohmann::ordered_json typesJson = nlohmann::json::array();
    // One run of ids covers the enums and then the classes: one enum and three classes get 1, then
    // 2 to 4.
    int id = 1;
    for (const auto& e : enums_) {
        nlohmann::ordered_json j;
        j["id"] = id++;
        j["name"] = e.name;
        j["type"] = "enum";
        j["storageType"] = "string";
        j["values"] = e.values;
        j["valuesAsFlags"] = false;
        typesJson.push_back(j);
    }
    for (const auto& t : types_) {
        // Made outside any scene object, only to read its defaults, and freed at the end of the
        // round.
        std::unique_ptr<Component> sample = t->make();
        nlohmann::ordered_json j;
        j["id"] = id++;
        j["name"] = t->name;
        j["type"] = "class";
        j["useAs"] = nlohmann::json::array({"object", "layer"});
        nlohmann::json members = nlohmann::json::array();
        for (const FieldInfo& f : t->fields) members.push_back(MemberJson(f, f.read(*sample)));
        j["members"] = members;
        typesJson.push_back(j);
    }
    project["propertyTypes"] = typesJson;
    return project.dump(4) + "\n";
}

TiledTypes ComponentRegistry::Types() const {
    TiledTypesResult r = ParseTiledTypes(ProjectFileJson(), "component registry");
    for (const TiledError& e : r.errors) Log::Error(e.Text());
    // When the text gives no types, the errors are logged and the caller gets an empty set.
    return r.types ? *r.types : TiledTypes{};
}

}  // namespace sluice
