#pragma once
// Custom property types of the Tiled project file (".tiled-project", key "propertyTypes").
// Maps carry only the values a designer changed; the class members here supply the rest.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/AssetReader.h"
#include "platform/tiled/TiledValue.h"

namespace sluice {

struct TiledEnumType {
    std::string name;
    std::vector<std::string> values;
    bool storedAsInt = false;  // storageType "int": the index (or the flag bits) is stored
    bool valuesAsFlags =
        false;  // several values at once: comma-separated names, or bit i per value i

    int IndexOf(std::string_view value) const;  // -1 when not a value
};

struct TiledClassMember {
    std::string name;
    TiledPropertyKind kind = TiledPropertyKind::String;
    std::string propertyType;  // enum or class name for Enum and Class members
    TiledValue
        defaultValue;  // nested class members carry their own defaults, overridden by this one
};

struct TiledClassType {
    std::string name;
    std::vector<std::string> useAs;  // "object", "layer", "map", "property", ...
    std::vector<TiledClassMember> members;

    const TiledClassMember* FindMember(std::string_view member) const;
    // The members with their defaults, as a class value.
    TiledValue Defaults() const;
};

class TiledTypes {
  public:
    const TiledClassType* FindClass(std::string_view name) const;
    const TiledEnumType* FindEnum(std::string_view name) const;
    const std::vector<TiledClassType>& Classes() const { return classes_; }
    const std::vector<TiledEnumType>& Enums() const { return enums_; }

  private:
    friend class TiledTypesBuilder;
    std::vector<TiledClassType> classes_;
    std::vector<TiledEnumType> enums_;
};

// `types` is set exactly when `errors` is empty.
struct TiledTypesResult {
    std::optional<TiledTypes> types;
    std::vector<TiledError> errors;
};

TiledTypesResult LoadTiledTypes(const AssetFile& projectFile);
// `fileName` only names the source in error texts.
TiledTypesResult ParseTiledTypes(std::string_view json, const std::string& fileName);

}  // namespace sluice
