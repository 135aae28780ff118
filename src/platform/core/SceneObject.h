#pragma once
// Scene objects: a name, tag, layer, activation, a transform in a parent/child tree, and
// components. An object owns its children and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

class Scene;
class SceneObject;

// Position in world units, rotation about z in degrees (counter-clockwise), scale.
// World values combine the parents': world = parent.world * local.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& sceneObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world angle in degrees
    void SetRotation(float worldDegrees);
    Vec3 worldScale() const;
    // Position, rotation and scale in the world, in one walk up the parents.
    void GetWorld(Vec3& position, float& rotation, Vec3& scale) const;

    Vec3 right() const;  // local x axis in world space
    Vec3 up() const;     // local y axis in world space
    Vec3 forward() const { return {0, 0, 1}; }

    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only

  private:
    friend class SceneObject;
    SceneObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
};

class SceneObject : public Object {
  public:
    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeOwn() const { return activeOwn_; }
    bool activeInTree() const { return hierarchyActive_; }
    void Activate(bool on);
    // The layer seen by physics; changing it re-filters the object's contacts.
    void SetLayer(int newLayer);

    SceneObject* parent() const { return parent_; }
    // Objects destroyed at one destruction point leave their lists together at its end: until
    // then a moment may still meet here one destroyed earlier in that pass (IsDestroyed();
    // Refs to it read null; the lookups below skip it).
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Moves this object under a new parent (nullptr: a root of its scene).
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Moves this object among its siblings so that it comes (and draws) right after `sibling`;
    // nothing when they do not share a parent or it already comes later. Not while the
    // parent's children are being walked.
    void MoveAfter(const SceneObject* sibling);
    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyRequested_; }

    template <typename T, typename... Args>
    T* Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    T* GetInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first search of the subtree (this object included) by name.
    SceneObject* FindInChildren(std::string_view childName, bool includeInactive = true);
    bool HasTag(std::string_view t) const { return tag == t; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    // Runs the became-active / became-inactive moments for the subtree.
    void PropagateActivation(bool nowActive);
    // Recomputes the cached active-in-hierarchy flag of this subtree.
    void RefreshActive();

    Transform transform_;
    bool activeOwn_ = true;
    bool hierarchyActive_ = true;
    bool destroyRequested_ = false;
    bool detached_ = false;       // destroyed; leaves its list at the end of the pass
    bool sweepChildren_ = false;  // children_ holds detached objects
    std::size_t graveSlot_ = 0;   // its place in the pass's order of freeing
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* SceneObject::GetInChildren(bool includeInactive) const {
    if (detached_ || (!includeInactive && !activeInTree())) return nullptr;
    if (T* t = Get<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void SceneObject::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (detached_ || (!includeInactive && !activeInTree())) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& child : children_) child->GetAllInChildren<T>(out, includeInactive);
}

}  // namespace sluice
