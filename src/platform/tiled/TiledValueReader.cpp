/*
 * Checks JSON values against the expected types and converts them, from single keys up to nested
 * class values. A ValueReader first resolves a written type name to a kind, then reads a value of
 * that kind; class values recurse member by member over a set of defaults. It finds classes and
 * enums through two lookup functions supplied by its user, which lets it serve even while the
 * types themselves are still being built. Failures return an empty optional after adding an error
 * to the given scope, except in the plain converters AsInt, AsFloat and ParseTiledColor, which
 * leave the report to their caller.
 */
#include "platform/tiled/TiledValueReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace sluice::tiled {

// With a null list the error is dropped, and the caller still sees the failure from its empty
// result.
void ErrorScope::Add(std::string field, std::string what) const {
    if (errors) errors->push_back(TiledError{file, where, std::move(field), std::move(what)});
}

namespace {

// The fallback serves only a missing key. A key that is present with the wrong type is an error
// and gives nullopt even when there is a fallback, so callers must test the result in both cases.
// `convert` runs only after `check` has passed and may rely on it.
template <typename T, typename Check, typename Convert>
std::optional<T> GetKey(const Json& owner, const char* key, const ErrorScope& scope,
                        std::optional<T> fallback, const char* expected, Check check,
                        Convert convert) {
    const auto it = owner.find(key);
    if (it == owner.end()) {
        if (!fallback) scope.Add(key, "missing");
        return fallback;
    }
    if (!check(*it)) {
        scope.Add(key, std::string("expected ") + expected);
        return std::nullopt;
    }
    return convert(*it);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::optional<int> AsInt(const Json& v) {
    // Unsigned must be tested first, because the library counts unsigned numbers as integers too:
    // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass the range
    // test below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    // Numbers written with a fraction or exponent end here, so 3.0 is refused as an int.
    return std::nullopt;
}

std::optional<float> AsFloat(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Checked before narrowing, since converting a double beyond float range is undefined. 1e39 is
    // refused; whole numbers are accepted.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<std::string> GetString(const Json& owner, const char* key, const ErrorScope& scope,
                                     std::optional<std::string> fallback) {
    return GetKey<std::string>(
        owner, key, scope, std::move(fallback), "a string",
        [](const Json& v) { return v.is_string(); },
        [](const Json& v) { return v.get<std::string>(); });
}

// Returns the full double, yet accepts only what fits a float, so a caller may narrow the result
// later without overflow.
std::optional<double> GetNumber(const Json& owner, const char* key, const ErrorScope& scope,
                                std::optional<double> fallback) {
    return GetKey<double>(
        owner, key, scope, fallback, "a number",
        [](const Json& v) { return AsFloat(v).has_value(); },
        [](const Json& v) { return v.get<double>(); });
}

std::optional<int> GetInt(const Json& owner, const char* key, const ErrorScope& scope,
                          std::optional<int> fallback) {
    return GetKey<int>(
        owner, key, scope, fallback, "a whole number",
        [](const Json& v) { return AsInt(v).has_value(); },
        [](const Json& v) { return *AsInt(v); });
}

std::optional<bool> GetBool(const Json& owner, const char* key, const ErrorScope& scope,
                            std::optional<bool> fallback) {
    return GetKey<bool>(
        owner, key, scope, fallback, "true or false", [](const Json& v) { return v.is_boolean(); },
        [](const Json& v) { return v.get<bool>(); });
}

std::optional<Color> ParseTiledColor(const std::string& text) {
    if (text.empty()) return Color{0, 0, 0, 0};
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Channels start at 1 so that alpha is opaque when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};  // a, r, g, b
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = hex(text[1 + 2 * i]), lo = hex(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Fills from the right: six digits give count 3 and slots 1 to 3, eight give count 4 and
        // slots 0 to 3. "#80FF0000" stores 128/255, about 0.5, as alpha and 1 as red.
        channels[4 - count + i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[1], channels[2], channels[3], channels[0]};
}

// Finds the kind behind a written type and its optional `propertyType`. A class has its own type
// name, whereas an enum is written as a base type plus the enum's name, so the kind is known only
// after looking that name up.
std::optional<ValueType> ValueReader::Resolve(const std::string& type,
                                              const std::string& propertyType,
                                              const std::string& field,
                                              const ErrorScope& scope) const {
    static const std::pair<const char*, TiledPropertyKind> kBaseKinds[] = {
        {"bool", TiledPropertyKind::Bool},     {"int", TiledPropertyKind::Int},
        {"float", TiledPropertyKind::Float},   {"string", TiledPropertyKind::String},
        {"color", TiledPropertyKind::Color},   {"file", TiledPropertyKind::File},
        {"object", TiledPropertyKind::Object},
    };
    if (type == "class") {
        if (propertyType.empty()) {
            scope.Add(field, "class value without a propertytype");
            return std::nullopt;
        }
        // Only presence matters here, but during type building this call also resolves the class.
        if (!classes_(propertyType)) {
            scope.Add(field, Quoted(propertyType) + " is not a declared class type");
            return std::nullopt;
        }
        return ValueType{TiledPropertyKind::Class, propertyType};
    }
    std::optional<TiledPropertyKind> base;
    for (const auto& [name, kind] : kBaseKinds)
        if (type == name) base = kind;
    if (!base) {
        scope.Add(field, "unknown property type " + Quoted(type));
        return std::nullopt;
    }
    if (propertyType.empty()) return ValueType{*base, {}};
    // The base type is dropped for an enum; ReadEnum goes by the enum's own storage setting.
    if (enums_(propertyType)) return ValueType{TiledPropertyKind::Enum, propertyType};
    if (classes_(propertyType))
        scope.Add(field, "type " + Quoted(type) + " cannot hold class " + Quoted(propertyType));
    else
        scope.Add(field, Quoted(propertyType) + " is not a declared property type");
    return std::nullopt;
}

// The reverse of Resolve for the type name: an enum goes back to the base type that stores it, and
// an unknown enum counts as "string".
std::string ValueReader::WrittenType(const ValueType& type) const {
    if (type.kind == TiledPropertyKind::Enum) {
        const TiledEnumType* e = enums_(type.propertyType);
        return e && e->storedAsInt ? "int" : "string";
    }
    return TiledKindName(type.kind);
}

// Cases that accept the value return at once, while a `break` leads to the shared "expected ..."
// error at the end. `base` matters only to class values, where it supplies the members the JSON
// leaves out.
std::optional<TiledValue> ValueReader::Read(const Json& v, const ValueType& type,
                                            const std::string& path, const ErrorScope& scope,
                                            const TiledValue* base) const {
    TiledValue value;
    value.kind = type.kind;
    switch (type.kind) {
        case TiledPropertyKind::Bool:
            if (!v.is_boolean()) break;
            value.boolValue = v.get<bool>();
            return value;
        case TiledPropertyKind::Int:
            if (auto i = AsInt(v)) {
                value.intValue = *i;
                return value;
            }
            break;
        case TiledPropertyKind::Float:
            if (auto f = AsFloat(v)) {
                value.floatValue = *f;
                return value;
            }
            break;
        case TiledPropertyKind::String:
        case TiledPropertyKind::File:
            if (!v.is_string()) break;
            value.stringValue = v.get<std::string>();
            return value;
        case TiledPropertyKind::Color: {
            if (!v.is_string()) break;
            const auto text = v.get<std::string>();
            const auto color = ParseTiledColor(text);
            if (!color) {
                scope.Add(path, Quoted(text) + " is not a colour (#AARRGGBB or #RRGGBB)");
                return std::nullopt;
            }
            value.colorValue = *color;
            // The text is kept beside the colour, so an unset colour can still be told from a
            // written transparent black.
            value.stringValue = text;
            return value;
        }
        case TiledPropertyKind::Object: {
            const auto id = AsInt(v);
            if (!id || *id < 0) break;
            value.intValue = *id;
            // Whether the id exists cannot be told from the value alone, so it is queued together
            // with a ready-made error while owner and path are known. Id 0 means unset and is not
            // queued.
            if (*id != 0 && references_)
                references_->push_back(PendingReference{
                    *id, TiledError{
                             scope.file, scope.where, path,
                             "object id " + std::to_string(*id) + " does not exist in this map"}});
            return value;
        }
        case TiledPropertyKind::Enum:
            return ReadEnum(v, type.propertyType, path, scope);
        case TiledPropertyKind::Class:
            return ReadClass(v, type.propertyType, path, scope, base);
    }
    static const char* const kExpected[] = {
        "true or false",   "a whole number",     "a number",    "a string",
        "a colour string", "a file path string", "an object id"};
    // Indexed by kind, so the texts must keep the order of TiledPropertyKind from Bool to Object.
    // Enum and Class have returned above and need no entry.
    scope.Add(path, std::string("expected ") + kExpected[static_cast<int>(type.kind)]);
    return std::nullopt;
}

// Fills both the name and the number, whichever of them is stored.
std::optional<TiledValue> ValueReader::ReadEnum(const Json& v, const std::string& enumName,
                                                const std::string& path,
                                                const ErrorScope& scope) const {
    const TiledEnumType* e = enums_(enumName);
    if (!e) {
        scope.Add(path, Quoted(enumName) + " is not a declared enum");
        return std::nullopt;
    }
    const int count = static_cast<int>(e->values.size());
    TiledValue value;
    value.kind = TiledPropertyKind::Enum;
    value.propertyType = enumName;
    const std::string notValue = " is not a value of enum " + Quoted(enumName);
    if (e->storedAsInt) {
        const auto n = AsInt(v);
        if (!n) {
            scope.Add(path, "expected a whole number for enum " + Quoted(enumName));
            return std::nullopt;
        }
        value.intValue = *n;
        if (!e->valuesAsFlags) {
            if (*n < 0 || *n >= count) {
                scope.Add(path, std::to_string(*n) + notValue);
                return std::nullopt;
            }
            value.stringValue = e->values[*n];
            return value;
        }
        // With three values the bits reach 7, so 8 is refused. From 31 values on, every
        // non-negative int is within range, and the count test avoids a shift that an int cannot
        // hold.
        if (*n < 0 || (count < 31 && *n >= (1 << count))) {
            scope.Add(path, std::to_string(*n) + notValue);
            return std::nullopt;
        }
        // Rebuilds the names in declaration order: with values a, b and c, the number 5 gives
        // "a,c".
        for (int i = 0; i < count && i < 31; ++i) {
            if (!(*n & (1 << i))) continue;
            if (!value.stringValue.empty()) value.stringValue += ',';
            value.stringValue += e->values[i];
        }
        return value;
    }
    if (!v.is_string()) {
        scope.Add(path, "expected a string for enum " + Quoted(enumName));
        return std::nullopt;
    }
    value.stringValue = v.get<std::string>();
    if (!e->valuesAsFlags) {
        // IndexOf gives -1 for an unknown name, which the next test turns into an error.
        value.intValue = e->IndexOf(value.stringValue);
        if (value.intValue < 0) {
            scope.Add(path, Quoted(value.stringValue) + notValue);
            return std::nullopt;
        }
        return value;
    }
    // Flags: comma-separated names, none for an empty string.
    const std::string& s = value.stringValue;
    // "a,c" sets bits 0 and 2, giving 5. Names are compared exactly, so a space after a comma
    // belongs to the name. One trailing comma is accepted because the loop ends at the end of the
    // text, but an empty part between commas is looked up like any other name.
    for (size_t start = 0; start < s.size();) {
        size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        const std::string part = s.substr(start, end - start);
        const int index = e->IndexOf(part);
        if (index < 0) {
            scope.Add(path, Quoted(part) + notValue);
            return std::nullopt;
        }
        // An int has 31 bits besides its sign, so a flag with index 31 or more appears only in
        // stringValue.
        if (index < 31) value.intValue |= 1 << index;
        start = end + 1;
    }
    return value;
}

// Lays the written members over a complete set of defaults, so the result has every member in
// declaration order however few the JSON names. Unknown keys are errors.
std::optional<TiledValue> ValueReader::ReadClass(const Json& v, const std::string& className,
                                                 const std::string& path, const ErrorScope& scope,
                                                 const TiledValue* base) const {
    const TiledClassType* cls = classes_(className);
    if (!cls) {
        scope.Add(path, Quoted(className) + " is not a declared class type");
        return std::nullopt;
    }
    if (!v.is_object()) {
        scope.Add(path, "expected an object of members of class " + Quoted(className));
        return std::nullopt;
    }
    // Suppose class Inner defaults x to 1, but Outer's member of that class defaults x to 5. A map
    // that sets only y of that member must keep 5, so the outer value is the base; Inner's own
    // defaults serve only when no base of the same class is given.
    TiledValue value =
        base && base->kind == TiledPropertyKind::Class && base->propertyType == className
            ? *base
            : cls->Defaults();
    // A bad member does not stop the loop, so one pass reports all of them; the value as a whole
    // is then refused.
    bool ok = true;
    for (const auto& [key, memberJson] : v.items()) {
        const std::string memberPath = path + "." + key;
        const TiledClassMember* member = cls->FindMember(key);
        if (!member) {
            scope.Add(memberPath, "not a member of class " + Quoted(className));
            ok = false;
            continue;
        }
        // Points at the member's present value, which serves as base for a nested class and is
        // then overwritten. The list does not grow in this loop, so the pointer stays valid across
        // the nested read.
        TiledValue* current = nullptr;
        for (TiledProperty& p : value.members)
            if (p.name == key) current = &p.value;
        auto read = Read(memberJson, ValueType{member->kind, member->propertyType}, memberPath,
                         scope, current);
        if (!read) {
            ok = false;
            continue;
        }
        if (current) *current = std::move(*read);
    }
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace sluice::tiled
