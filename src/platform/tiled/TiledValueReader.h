#pragma once
// Shared by the project-file and map readers: typed JSON access that reports instead of throwing,
// and the reading of property values against the project's types.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/tiled/TiledTypes.h"
#include "platform/tiled/TiledValue.h"

namespace sluice::tiled {

using Json = nlohmann::json;

// Errors of one owner (an object, a layer, a class ...) of one file.
struct ErrorScope {
    std::string file;
    std::string where;
    std::vector<TiledError>* errors = nullptr;

    void Add(std::string field, std::string what) const;
};

// Keys of a JSON object; a missing optional key gives the fallback, a wrong type an error.
std::optional<std::string> GetString(const Json& owner, const char* key, const ErrorScope& scope,
                                     std::optional<std::string> fallback = std::nullopt);
std::optional<double> GetNumber(const Json& owner, const char* key, const ErrorScope& scope,
                                std::optional<double> fallback = std::nullopt);
std::optional<int> GetInt(const Json& owner, const char* key, const ErrorScope& scope,
                          std::optional<int> fallback = std::nullopt);
std::optional<bool> GetBool(const Json& owner, const char* key, const ErrorScope& scope,
                            std::optional<bool> fallback = std::nullopt);
std::optional<int> AsInt(const Json& v);
std::optional<float> AsFloat(const Json& v);

struct ValueType {
    TiledPropertyKind kind = TiledPropertyKind::String;
    std::string propertyType;
};

// An object reference read from a map; checked once every object id is known.
struct PendingReference {
    int id = 0;
    TiledError error;  // reported when the id does not exist
};

class ValueReader {
  public:
    using ClassLookup = std::function<const TiledClassType*(const std::string&)>;
    using EnumLookup = std::function<const TiledEnumType*(const std::string&)>;

    ValueReader(ClassLookup classes, EnumLookup enums, std::vector<PendingReference>* references)
        : classes_(std::move(classes)), enums_(std::move(enums)), references_(references) {}

    // The kind a property of Tiled type `type` ("bool" ... "class") with `propertyType` has.
    std::optional<ValueType> Resolve(const std::string& type, const std::string& propertyType,
                                     const std::string& field, const ErrorScope& scope) const;
    // The "type" Tiled writes for such a value: enums write their storage type.
    std::string WrittenType(const ValueType& type) const;
    // `path` is the field name in errors; nested class members append ".member". A class value is
    // laid over `base` (a member's own default) or else over the class defaults.
    std::optional<TiledValue> Read(const Json& v, const ValueType& type, const std::string& path,
                                   const ErrorScope& scope, const TiledValue* base = nullptr) const;
    std::optional<TiledValue> ReadClass(const Json& v, const std::string& className,
                                        const std::string& path, const ErrorScope& scope,
                                        const TiledValue* base = nullptr) const;

  private:
    std::optional<TiledValue> ReadEnum(const Json& v, const std::string& enumName,
                                       const std::string& path, const ErrorScope& scope) const;

    ClassLookup classes_;
    EnumLookup enums_;
    std::vector<PendingReference>* references_;
};

std::optional<Color> ParseTiledColor(const std::string& text);

}  // namespace sluice::tiled
