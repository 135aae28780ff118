#pragma once
// What a scene object does. The engine calls these moments (all on the main thread):
//
// - OnCreated (created): once, when the component exists on an object that is active in the
//   tree. A component on an inactive object is created when the object first becomes
//   active. Objects built by a scene's data or cloned are created together once the whole
//   tree exists, so references between them are set by then.
// - OnBecameActive (became active): right after OnCreated, and each later time the object
//   becomes active in the tree (or the component is enabled) again.
// - BeforeFirstFrame (before its first frame): once, at the start of the first frame in which
//   the component is active and enabled, before any EveryFrame or EveryPhysicsStep of it.
// - EveryPhysicsStep: every physics step; EveryFrame: every frame; AfterEveryFrame: every
//   frame after all EveryFrame calls. Only while active and enabled.
// - OnTriggerEntered / OnCollisionBegan: after the physics step that began the contact.
// - OnPointerPressed / OnPointerReleased: the pointer was pressed on this object's shape /
//   released after a press that began on it.
// - OnBecameInactive (became inactive): when the object leaves the active tree, the component
//   is disabled, or it is destroyed while active. Every timed sequence of the component ends.
// - OnDestroyed: once, when it is destroyed, if OnCreated has run. Its sequences and delayed
//   calls end without running further.
//   Once the leaving moments of a destroyed object's tree have run, Refs to its objects and
//   components read null and lookups skip it; the objects destroyed at one destruction point
//   leave their parents' lists and are freed together at its end, in the order destroyed.
//
// Delayed calls by name keep running while the object is inactive and end when it is
// destroyed. Named operations (delayed calls, buttons, sequences started by name) are looked
// up in the class's operation table (platform/core/Operations.h), which the component
// registry fills; an unknown name is logged as an error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Operations.h"
#include "platform/core/Routine.h"

namespace sluice {

class SceneObject;
class Transform;
class Shape;
struct Contact;
class Engine;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Lifecycle moments; see the header comment.
    virtual void OnCreated() {}
    virtual void OnBecameActive() {}
    virtual void BeforeFirstFrame() {}
    virtual void EveryPhysicsStep() {}
    virtual void EveryFrame() {}
    virtual void AfterEveryFrame() {}
    virtual void OnBecameInactive() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEntered(Shape& /*other*/) {}
    virtual void OnCollisionBegan(const Contact& /*collision*/) {}
    virtual void OnPointerPressed() {}
    virtual void OnPointerReleased() {}

    // Timed sequences owned by this component. Starting one on an inactive object does nothing.
    void StartRoutine(Routine routine, std::string name = {});
    // Starts the sequence this component makes under that name; false (logged as an error)
    // if it has none.
    bool StartRoutine(std::string_view name);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Delayed calls of a named operation, on game time. A name this component has no
    // operation for is logged as an error and not scheduled.
    void CallLater(std::string_view name, float delaySeconds);
    void CallRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
    void CancelCall(std::string_view name);
    void CancelCall();
    bool IsCallPending(std::string_view name) const;

    // Runs the named operation ("Name" or "Name(arg)"); an operation that only has a
    // sequence starts it under its name. False, logged as an error, when this component has
    // no such operation or the argument does not fit.
    bool CallAction(std::string_view call);
    // Makes the sequence of that name; empty (not logged) when this component has none.
    std::optional<Routine> MakeRoutine(std::string_view call);
    // Why the call would not run here; empty when it would.
    std::string CheckCall(std::string_view call) const;
    // The operations of this component's class; null for a class without any.
    virtual const OperationTable* operations() const { return nullptr; }

    // A copy with every setting, for cloning objects.
    virtual std::unique_ptr<Component> Clone() const = 0;

  protected:
    // Which of the per-frame and per-step moments the concrete class overrides; the engine
    // calls only those.
    enum Moment : std::uint8_t {
        kEveryPhysicsStep = 1,
        kEveryFrame = 2,
        kAfterEveryFrame = 4,
        kAllMoments = 7
    };
    std::uint8_t moments_ = kAllMoments;

  private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnBecameActive ran and OnBecameInactive has not yet
    bool destroyed_ = false;
    std::size_t liveIndex_ = 0;  // its slot in the engine's list of live components
};

// Base for concrete components: supplies Clone from the copy constructor.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
  public:
    // The class whose operations Derived's table falls back to.
    using OperationsBase = Base;

    ComponentOf() {
        // A class that declares none of these inherits Component's empty one, whose member
        // pointer type names Component.
        this->moments_ = static_cast<std::uint8_t>(
            (std::is_same_v<decltype(&Derived::EveryPhysicsStep), void (Component::*)()>
                 ? 0
                 : Component::kEveryPhysicsStep) |
            (std::is_same_v<decltype(&Derived::EveryFrame), void (Component::*)()>
                 ? 0
                 : Component::kEveryFrame) |
            (std::is_same_v<decltype(&Derived::AfterEveryFrame), void (Component::*)()>
                 ? 0
                 : Component::kAfterEveryFrame));
    }
    ComponentOf(const ComponentOf& o) = default;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const OperationTable* operations() const override { return &OperationsOf<Derived>(); }
};

}  // namespace sluice
