#pragma once
// Identity for scene objects and components, so that references between them can tell
// whether their target is still alive (a destroyed particle leaves no dangling pointer).
#include <cstdint>
#include <vector>

namespace sluice {

struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return id_; }
    static bool IsAlive(ObjectId id);

  private:
    friend class Engine;
    // Ends the identity before the object is freed (the destruction point frees its objects
    // together at its end): every Ref to it reads null from now on.
    void Retire();

    ObjectId id_;
};

// A reference to an object or component that reads as null once its target is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, as a pointer does
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}  // NOLINT
    template <typename U>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

    T* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

}  // namespace sluice
