/*
 * Looks up property values by name, formats error records and gives each property kind its name.
 */
#include "platform/tiled/TiledValue.h"

namespace sluice {

// The first match wins. The pointer aims into the list and holds only until the list changes.
const TiledValue* FindProperty(const TiledProperties& properties, std::string_view name) {
    for (const TiledProperty& p : properties)
        if (p.name == name) return &p.value;
    return nullptr;
}

const TiledValue* TiledValue::Member(std::string_view name) const {
    return FindProperty(members, name);
}

std::string TiledError::Text() const {
    std::string text = file;
    text += ": ";
    if (!where.empty()) text += where + ": ";
    if (!field.empty()) text += "field \"" + field + "\": ";
    text += what;
    return text;
}

// For kinds other than enum and class these are also the type names that ValueReader::Resolve
// accepts, so the two must agree. The final return covers a number outside the enumeration.
const char* TiledKindName(TiledPropertyKind kind) {
    switch (kind) {
        case TiledPropertyKind::Bool:
            return "bool";
        case TiledPropertyKind::Int:
            return "int";
        case TiledPropertyKind::Float:
            return "float";
        case TiledPropertyKind::String:
            return "string";
        case TiledPropertyKind::Color:
            return "color";
        case TiledPropertyKind::File:
            return "file";
        case TiledPropertyKind::Object:
            return "object";
        case TiledPropertyKind::Enum:
            return "enum";
        case TiledPropertyKind::Class:
            return "class";
    }
    return "?";
}

}  // namespace sluice
