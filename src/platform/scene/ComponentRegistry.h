#pragma once
// The components that level maps may name, with the fields a map may set. The registry is
// the one source of the Tiled project's custom types: each class's members and defaults come
// from a default-made component, so the editor and the game never disagree.
//
//   registry.Register<WaterCreator>("WaterCreator")
//       .Field("velocityFactor", &WaterCreator::velocityFactor)
//       .Ref("countText", &WaterCreator::countText);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/tiled/TiledTypes.h"
#include "platform/tiled/TiledValue.h"

namespace sluice {

// Turns map object ids into the objects built for them.
struct FieldContext {
    std::function<SceneObject*(int id)> resolve;
};

struct FieldInfo {
    std::string name;
    TiledPropertyKind kind = TiledPropertyKind::String;
    std::string propertyType;  // the enum's name for enum fields
    std::function<TiledValue(const Component&)> read;
    // Sets the field; returns an error text, or empty on success.
    std::function<std::string(Component&, const TiledValue&, const FieldContext&)> write;
};

struct ComponentType {
    std::string name;
    std::function<Component*(SceneObject&)> add;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
};

class ComponentRegistry {
  public:
    template <typename T>
    class Builder {
      public:
        Builder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}

        template <typename V>
        Builder& Field(std::string name, V T::*member);
        // An enumeration stored by value name; values in declaration order 0, 1, 2 ...
        template <typename E>
        Builder& Enum(std::string name, E T::*member, std::string enumName);
        // A map file path kept as text (a picture or a template file).
        Builder& File(std::string name, std::string T::*member);
        // A reference to another object of the map: the object itself ...
        Builder& Ref(std::string name, sluice::Ref<SceneObject> T::*member);
        // ... or a component the referenced object must carry.
        template <typename C>
        Builder& Ref(std::string name, sluice::Ref<C> T::*member);

      private:
        ComponentRegistry& registry_;
        ComponentType& type_;
    };

    template <typename T>
    Builder<T> Register(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->add = [](SceneObject& o) -> Component* { return o.Add<T>(); };
        t->make = [] { return std::unique_ptr<Component>(new T()); };
        types_.push_back(std::move(t));
        return Builder<T>(*this, *types_.back());
    }
    void RegisterEnum(std::string name, std::vector<std::string> values);

    const ComponentType* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

    // The Tiled project file (JSON text) declaring every registered class and enum.
    std::string ProjectFileJson() const;
    // The same types, as the map reader takes them.
    TiledTypes Types() const;

    struct EnumType {
        std::string name;
        std::vector<std::string> values;
    };
    const EnumType* FindEnum(std::string_view name) const;

  private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::vector<EnumType> enums_;
};

namespace detail {
std::string KindMismatch(const TiledValue& v, TiledPropertyKind want);

// How a plain field type sits in a map value.
template <typename V>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
    static constexpr TiledPropertyKind kind = TiledPropertyKind::Bool;
    static bool Get(const TiledValue& v) { return v.boolValue; }
    static void Put(TiledValue& v, bool x) { v.boolValue = x; }
};
template <>
struct FieldTraits<int> {
    static constexpr TiledPropertyKind kind = TiledPropertyKind::Int;
    static int Get(const TiledValue& v) { return v.intValue; }
    static void Put(TiledValue& v, int x) { v.intValue = x; }
};
template <>
struct FieldTraits<float> {
    static constexpr TiledPropertyKind kind = TiledPropertyKind::Float;
    static float Get(const TiledValue& v) { return v.floatValue; }
    static void Put(TiledValue& v, float x) { v.floatValue = x; }
};
template <>
struct FieldTraits<std::string> {
    static constexpr TiledPropertyKind kind = TiledPropertyKind::String;
    static std::string Get(const TiledValue& v) { return v.stringValue; }
    static void Put(TiledValue& v, const std::string& x) { v.stringValue = x; }
};
template <>
struct FieldTraits<Color> {
    static constexpr TiledPropertyKind kind = TiledPropertyKind::Color;
    static Color Get(const TiledValue& v) { return v.colorValue; }
    static void Put(TiledValue& v, Color x) { v.colorValue = x; }
};
}  // namespace detail

template <typename T>
template <typename V>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Field(std::string name,
                                                                    V T::*member) {
    using Traits = detail::FieldTraits<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Traits::kind;
    f.read = [member](const Component& c) {
        TiledValue v;
        v.kind = Traits::kind;
        Traits::Put(v, static_cast<const T&>(c).*member);
        return v;
    };
    f.write = [member](Component& c, const TiledValue& v, const FieldContext&) {
        if constexpr (std::is_same_v<V, float>) {
            if (v.kind == TiledPropertyKind::Int) {  // Tiled writes whole floats as ints
                static_cast<T&>(c).*member = static_cast<float>(v.intValue);
                return std::string();
            }
        }
        if (v.kind != Traits::kind) return detail::KindMismatch(v, Traits::kind);
        static_cast<T&>(c).*member = Traits::Get(v);
        return std::string();
    };
    type_.fields.push_back(std::move(f));
    return *this;
}

template <typename T>
template <typename E>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Enum(std::string name, E T::*member,
                                                                   std::string enumName) {
    static_assert(std::is_enum_v<E>);
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TiledPropertyKind::Enum;
    f.propertyType = enumName;
    const ComponentRegistry* reg = &registry_;
    f.read = [member, reg, enumName](const Component& c) {
        TiledValue v;
        v.kind = TiledPropertyKind::Enum;
        v.propertyType = enumName;
        v.intValue = static_cast<int>(static_cast<const T&>(c).*member);
        if (const EnumType* e = reg->FindEnum(enumName);
            e && v.intValue >= 0 && v.intValue < static_cast<int>(e->values.size()))
            v.stringValue = e->values[static_cast<std::size_t>(v.intValue)];
        return v;
    };
    f.write = [member](Component& c, const TiledValue& v, const FieldContext&) {
        if (v.kind != TiledPropertyKind::Enum)
            return detail::KindMismatch(v, TiledPropertyKind::Enum);
        static_cast<T&>(c).*member = static_cast<E>(v.intValue);
        return std::string();
    };
    type_.fields.push_back(std::move(f));
    return *this;
}

template <typename T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::File(std::string name,
                                                                   std::string T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TiledPropertyKind::File;
    f.read = [member](const Component& c) {
        TiledValue v;
        v.kind = TiledPropertyKind::File;
        v.stringValue = static_cast<const T&>(c).*member;
        return v;
    };
    f.write = [member](Component& c, const TiledValue& v, const FieldContext&) {
        if (v.kind != TiledPropertyKind::File)
            return detail::KindMismatch(v, TiledPropertyKind::File);
        static_cast<T&>(c).*member = v.stringValue;
        return std::string();
    };
    type_.fields.push_back(std::move(f));
    return *this;
}

namespace detail {
// The object a reference field names; error text when it cannot be had, and a null object with
// no error for an unset reference.
inline std::string ResolveRef(const TiledValue& v, const FieldContext& ctx, SceneObject*& out) {
    out = nullptr;
    if (v.kind != TiledPropertyKind::Object) return KindMismatch(v, TiledPropertyKind::Object);
    if (v.intValue == 0) return {};
    out = ctx.resolve(v.intValue);
    if (!out) return "refers to object " + std::to_string(v.intValue) + ", which was not built";
    return {};
}

inline TiledValue UnsetRef(const Component&) {
    TiledValue v;
    v.kind = TiledPropertyKind::Object;
    return v;
}
}  // namespace detail

template <typename T>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Ref(
    std::string name, sluice::Ref<SceneObject> T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TiledPropertyKind::Object;
    f.read = detail::UnsetRef;
    f.write = [member](Component& c, const TiledValue& v, const FieldContext& ctx) {
        SceneObject* o = nullptr;
        std::string err = detail::ResolveRef(v, ctx, o);
        if (err.empty() && o) static_cast<T&>(c).*member = o;
        return err;
    };
    type_.fields.push_back(std::move(f));
    return *this;
}

template <typename T>
template <typename C>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Ref(std::string name,
                                                                  sluice::Ref<C> T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TiledPropertyKind::Object;
    f.read = detail::UnsetRef;
    f.write = [member](Component& c, const TiledValue& v, const FieldContext& ctx) {
        SceneObject* o = nullptr;
        std::string err = detail::ResolveRef(v, ctx, o);
        if (!err.empty() || !o) return err;
        C* target = o->Get<C>();
        if (!target)
            return "refers to object \"" + o->name + "\" (id " + std::to_string(v.intValue) +
                   "), which has no component of the needed kind";
        static_cast<T&>(c).*member = target;
        return std::string();
    };
    type_.fields.push_back(std::move(f));
    return *this;
}

}  // namespace sluice
