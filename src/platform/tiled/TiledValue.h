#pragma once
// Typed custom-property values of Tiled maps, and the error record every Tiled reader returns.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sluice {

enum class TiledPropertyKind { Bool, Int, Float, String, Color, File, Object, Enum, Class };

struct TiledProperty;
using TiledProperties = std::vector<TiledProperty>;

// One property value. Only the fields of its kind are meaningful:
//   Bool   boolValue
//   Int    intValue
//   Float  floatValue (JSON integers are accepted)
//   String stringValue
//   Color  colorValue ("#AARRGGBB" or "#RRGGBB"; an empty colour, which Tiled writes for "unset",
//          reads as transparent black)
//   File   stringValue, the path as Tiled writes it: relative to the map's folder
//   Object intValue, the id of another object of the same map; 0 = unset
//   Enum   propertyType = enum name; both stringValue and intValue are filled whatever the storage:
//          the value's name and its index, or for flag enums the comma-separated names and the bits
//   Class  propertyType = class name; members = every member of the class in declaration order,
//          the map's values over the class defaults
struct TiledValue {
    TiledPropertyKind kind = TiledPropertyKind::String;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Color colorValue;
    std::string propertyType;
    TiledProperties members;

    const TiledValue* Member(std::string_view name) const;
};

struct TiledProperty {
    std::string name;
    TiledValue value;
};

const TiledValue* FindProperty(const TiledProperties& properties, std::string_view name);

// Text form: `<file>: <where>: field "<field>": <what>`, where `where` names the owner
// (`object "<name>" (id <id>)`, `layer "<name>" (id <id>)`, `map`, `class "<name>"`, `enum
// "<name>"`); `where` and `field` are left out when empty.
struct TiledError {
    std::string file;
    std::string where;
    std::string field;
    std::string what;

    std::string Text() const;
};

const char* TiledKindName(TiledPropertyKind kind);

}  // namespace sluice
