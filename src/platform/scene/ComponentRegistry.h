#pragma once
// The components that level maps may name, with the fields a map may set. The registry is
// the one source of the Tiled project's custom types: each class's members and defaults come
// from a default-made component, so the editor and the game never disagree.
//
// It also holds each class's named operations, next to its fields; classes that only the
// scenes' data adds (never a map) are registered for their operations alone.
//
//   registry.Register<WaterCreator>("WaterCreator")
//       .Field("velocityFactor", &WaterCreator::pour, &PourTuning::velocityFactor)
//       .Ref("countText", &WaterCreator::countText)
//       .Action("Refill", &WaterCreator::Refill)
//       .Sequence("FailCheck", &WaterCreator::FailCheck);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Operations.h"
#include "platform/core/SceneObject.h"
#include "platform/tiled/TiledTypes.h"
#include "platform/tiled/TiledValue.h"

namespace sluice {

// Turns map object ids into the objects built for them.
struct FieldContext {
    std::function<SceneObject*(int id)> resolve;
};

// Numbers a map sets must lie within these bounds unless a field narrows them (Range).
constexpr double kFieldLimit = 1e6;

struct FieldInfo {
    std::string name;
    TiledPropertyKind kind = TiledPropertyKind::String;
    std::string propertyType;  // the enum's name for enum fields
    // Int and float fields: the values a map may give; counts and sizes narrow them, so no
    // map can ask for more than the game can hold.
    double min = -kFieldLimit;
    double max = kFieldLimit;
    std::function<TiledValue(const Component&)> read;
    // Sets the field; returns an error text, or empty on success.
    std::function<std::string(Component&, const TiledValue&, const FieldContext&)> write;
};

struct ComponentType {
    std::string name;
    std::function<Component*(SceneObject&)> add;  // empty for a class maps cannot name
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    const OperationTable* operations = nullptr;  // the class's table (OperationsOf<T>())
};

class ComponentRegistry {
  public:
    template <typename T>
    class Builder {
      public:
        Builder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}

        template <typename V>
        Builder& Field(std::string name, V T::*member) {
            return FieldAt<V>(
                std::move(name), [member](auto& c) -> auto& { return c.*member; });
        }
        // A field of a plain struct the class keeps its related fields in.
        template <typename G, typename V>
        Builder& Field(std::string name, G T::*group, V G::*member) {
            return FieldAt<V>(
                std::move(name),
                [ group, member ](auto& c) -> auto& { return (c.*group).*member; });
        }
        // An enumeration stored by value name; values in declaration order 0, 1, 2 ...
        template <typename E>
        Builder& Enum(std::string name, E T::*member, std::string enumName);
        // A map file path kept as text (a picture or a template file).
        Builder& File(std::string name, std::string T::*member);
        // A reference to another object of the map: the object itself ...
        Builder& Ref(std::string name, sluice::Ref<SceneObject> T::*member) {
            return RefAt<SceneObject>(
                std::move(name), [member](T & c) -> auto& { return c.*member; });
        }
        // ... or a component the referenced object must carry.
        template <typename C>
        Builder& Ref(std::string name, sluice::Ref<C> T::*member) {
            return RefAt<C>(
                std::move(name), [member](T & c) -> auto& { return c.*member; });
        }
        // A reference kept in a plain struct of the class's related fields.
        template <typename G, typename C>
        Builder& Ref(std::string name, G T::*group, sluice::Ref<C> G::*member) {
            return RefAt<C>(
                std::move(name), [ group, member ](T & c) -> auto& { return (c.*group).*member; });
        }
        // Bounds of the field added last (a number): a map value outside them is refused.
        Builder& Range(double min, double max) {
            type_.fields.back().min = min;
            type_.fields.back().max = max;
            return *this;
        }
        // A named operation run at once: f is a member function or a callable taking T&,
        // then nothing, a whole number ("Name(3)") or a text ("Name(com.x)").
        template <typename F>
        Builder& Action(std::string name, F f);
        // A named timed sequence: f returns a Routine and takes T&, then nothing or a whole
        // number. Calling its name as an action starts it.
        template <typename F>
        Builder& Sequence(std::string name, F f);
        // The number an operation taking one (the one added last) gets when called without.
        Builder& Default(int n) {
            last_->defaultInt = n;
            return *this;
        }

      private:
        // at(component) gives the field's storage, for a const and a non-const component.
        template <typename V, typename At>
        Builder& FieldAt(std::string name, At at);
        // at(component) gives the reference's storage.
        template <typename C, typename At>
        Builder& RefAt(std::string name, At at);

        ComponentRegistry& registry_;
        ComponentType& type_;
        Operation* last_ = nullptr;
    };

    // A class maps may name: it is in the Tiled project with its fields.
    template <typename T>
    Builder<T> Register(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->add = [](SceneObject& o) -> Component* { return o.Add<T>(); };
        t->make = [] { return std::unique_ptr<Component>(new T()); };
        t->operations = &OperationsOf<T>();
        types_.push_back(std::move(t));
        return Builder<T>(*this, *types_.back());
    }
    // A class only the scenes' data adds: registered for its named operations.
    template <typename T>
    Builder<T> RegisterOperations(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->operations = &OperationsOf<T>();
        sceneTypes_.push_back(std::move(t));
        return Builder<T>(*this, *sceneTypes_.back());
    }
    void RegisterEnum(std::string name, std::vector<std::string> values);

    // A class maps may name; null for any other name.
    const ComponentType* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }
    // The classes registered for their operations only.
    const std::vector<std::unique_ptr<ComponentType>>& sceneTypes() const { return sceneTypes_; }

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
    std::vector<std::unique_ptr<ComponentType>> sceneTypes_;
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
template <typename V, typename At>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::FieldAt(std::string name, At at) {
    using Traits = detail::FieldTraits<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Traits::kind;
    f.read = [at](const Component& c) {
        TiledValue v;
        v.kind = Traits::kind;
        Traits::Put(v, at(static_cast<const T&>(c)));
        return v;
    };
    f.write = [at](Component& c, const TiledValue& v, const FieldContext&) {
        if constexpr (std::is_same_v<V, float>) {
            if (v.kind == TiledPropertyKind::Int) {  // Tiled writes whole floats as ints
                at(static_cast<T&>(c)) = static_cast<float>(v.intValue);
                return std::string();
            }
        }
        if (v.kind != Traits::kind) return detail::KindMismatch(v, Traits::kind);
        at(static_cast<T&>(c)) = Traits::Get(v);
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
template <typename C, typename At>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::RefAt(std::string name, At at) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TiledPropertyKind::Object;
    f.read = detail::UnsetRef;
    f.write = [at](Component& c, const TiledValue& v, const FieldContext& ctx) {
        SceneObject* o = nullptr;
        std::string err = detail::ResolveRef(v, ctx, o);
        if (!err.empty() || !o) return err;
        if constexpr (std::is_same_v<C, SceneObject>) {
            at(static_cast<T&>(c)) = o;
        } else {
            C* target = o->Get<C>();
            if (!target)
                return "refers to object \"" + o->name + "\" (id " + std::to_string(v.intValue) +
                       "), which has no component of the needed kind";
            at(static_cast<T&>(c)) = target;
        }
        return std::string();
    };
    type_.fields.push_back(std::move(f));
    return *this;
}

namespace detail {
// What f takes after the component: nothing, a whole number or a text.
template <typename T, typename F>
constexpr OperationArg ArgOf() {
    if constexpr (std::is_invocable_v<F, T&>)
        return OperationArg::kNone;
    else if constexpr (std::is_invocable_v<F, T&, int>)
        return OperationArg::kInt;
    else {
        static_assert(std::is_invocable_v<F, T&, std::string>,
                      "an operation takes nothing, a whole number or a text");
        return OperationArg::kText;
    }
}

// Runs f on the component with the call's argument, in the form f takes.
template <typename T, typename F>
decltype(auto) InvokeWithArg(F& f, Component& c, const OperationCall& call) {
    T& self = static_cast<T&>(c);
    constexpr OperationArg arg = ArgOf<T, F>();
    if constexpr (arg == OperationArg::kNone) {
        return std::invoke(f, self);
    } else if constexpr (arg == OperationArg::kInt) {
        int n = 0;
        ArgAsInt(call, n);  // checked before the call runs
        return std::invoke(f, self, n);
    } else {
        return std::invoke(f, self, std::string(call.arg));
    }
}
}  // namespace detail

template <typename T>
template <typename F>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Action(std::string name, F f) {
    Operation op;
    op.name = std::move(name);
    op.arg = detail::ArgOf<T, F>();
    op.run = [f](Component& c, const OperationCall& call) mutable {
        detail::InvokeWithArg<T>(f, c, call);
    };
    last_ = &OperationsOf<T>().Add(std::move(op));
    return *this;
}

template <typename T>
template <typename F>
ComponentRegistry::Builder<T>& ComponentRegistry::Builder<T>::Sequence(std::string name, F f) {
    Operation op;
    op.name = std::move(name);
    op.arg = detail::ArgOf<T, F>();
    op.make = [f](Component& c, const OperationCall& call) mutable -> Routine {
        return detail::InvokeWithArg<T>(f, c, call);
    };
    last_ = &OperationsOf<T>().Add(std::move(op));
    return *this;
}

}  // namespace sluice
