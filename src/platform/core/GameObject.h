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
class GameObject;

// Position in world units, rotation about z in degrees (counter-clockwise), scale.
// World values combine the parents': world = parent.world * local.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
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
    Vec3 lossyScale() const;
    // Position, rotation and scale in the world, in one walk up the parents.
    void GetWorld(Vec3& position, float& rotation, Vec3& scale) const;

    Vec3 right() const;    // local x axis in world space
    Vec3 up() const;       // local y axis in world space
    Vec3 forward() const { return {0, 0, 1}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only

private:
    friend class GameObject;
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return hierarchyActive_; }
    void SetActive(bool on);
    // The layer seen by physics; changing it re-filters the object's contacts.
    void SetLayer(int newLayer);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under a new parent (nullptr: a root of its scene).
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyRequested_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first search of the subtree (this object included) by name.
    GameObject* FindInChildren(std::string_view childName, bool includeInactive = true);
    bool CompareTag(std::string_view t) const { return tag == t; }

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
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace sluice
