#pragma once
// The engine loop and the lifecycle of scene objects.
//
// One frame (Tick), in order:
//  1. input events due by now are applied (pointer down / held / up, keys);
//  2. the clocks advance (the frame time is capped at longestFrame against spirals);
//  3. pending BeforeFirstFrame moments run;
//  4. physics: while the accumulator holds a fixed step (at most maxStepsPerFrame):
//     EveryPhysicsStep of every component, one world step, then the recorded contact events;
//  5. pointer moments (OnPointerPressed / OnPointerReleased) from the frame's press and release;
//  6. EveryFrame of every component;
//  7. timed sequences whose wait is over, then delayed calls that are due;
//  8. tweens; 9. AfterEveryFrame; 10. rendering; 11. end-of-frame sequences;
//  12. the destruction point: requested and delayed destroys are applied;
//  13. a requested scene load is applied; 14. frame-end hooks, then the stored settings
//      commit the frame's writes in one transaction.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"

namespace sluice {

class TweenManager;

struct EngineConfig {
    double frameSeconds = 1.0 / 60.0;  // headless frame time
    float fixedStep = 0.02f;
    float longestFrame = 0.25f;
    int maxStepsPerFrame = 8;
    int screenWidth = 1080;  // pixels; the portrait reference canvas
    int screenHeight = 1920;
    std::uint64_t seed = 1;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that runs on this thread; one at a time.
    static Engine& Current();
    static Engine* TryCurrent();

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    InputState& input() { return input_; }
    SceneLoader& scenes() { return *scenes_; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenManager& tweens() { return *tweens_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);

    // Runs one frame of the given length (seconds of real time).
    void Tick(double frameSeconds);
    void Tick() { Tick(config_.frameSeconds); }
    void RunFrames(int frames);
    // Runs frames until done() holds after a frame; false if maxFrames passed first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Objects. New objects go to the active scene (or the scene being built).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Clone(const SceneObject& original, Vec3 worldPosition, float worldRotation,
                       SceneObject* parent);
    // Destroys at the frame's destruction point, or at the first one delaySeconds of game time on.
    void Destroy(SceneObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    void KeepAcrossSceneLoads(SceneObject* root);

    // First active (or any) object's component of type T in the loaded scenes.
    template <typename T>
    T* FindFirst(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // First object of that name, active ones only unless includeInactive.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;

    // Scene data and clones build whole trees; their components are created together after.
    void BeginConstruction();
    void EndConstruction();
    bool InConstruction() const { return constructionDepth_ > 0; }

    // Systems plugged in by the backends.
    using StepHook = std::function<void(float dt)>;
    void SetPhysicsStep(StepHook hook) { physicsStep_ = std::move(hook); }
    // The object under a world point (physics); the camera layer turns the screen point of
    // the pointer (pixels) into a world point, or nothing when no camera shows the world.
    void SetPointerPicker(std::function<SceneObject*(Vec2 world)> pick) {
        picker_ = std::move(pick);
    }
    void SetScreenToWorld(std::function<std::optional<Vec2>(Vec2 screen)> toWorld) {
        screenToWorld_ = std::move(toWorld);
    }
    void SetRenderer(std::function<void()> render) { render_ = std::move(render); }
    void AddFrameEndHook(std::function<void()> hook) { frameEnd_.push_back(std::move(hook)); }

    std::size_t LiveComponentCount() const;

  private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoader;
    friend class Scene;

    void Wake(Component& c);
    void OnActivated(Component& c);
    void OnDeactivated(Component& c);
    void RunBeforeFirstFrames();
    void PhysicsStep();
    void PointerMoments();
    void ApplyDestroys();
    // Runs the object's leaving moments and marks it; DetachDestroyed takes it out of its list
    // and frees it.
    void DestroyNow(SceneObject* object);
    void DestroySubtreeComponents(SceneObject& object);
    void RetireSubtree(SceneObject& object);
    // One pass over each list holding objects marked since the last call, then frees them in
    // the order they were destroyed.
    void DetachDestroyed();
    // Destroys every root of the scene, the last first (unloading it).
    void DestroyRoots(Scene& scene);
    void ForgetLive(const Component& c);  // leaves a null hole in live_
    void CompactLive();
    SceneObject* CloneTree(const SceneObject& original, SceneObject* parent);
    void NoteConstructed(SceneObject& o);

    template <typename T, typename F>
    static void Walk(const SceneObject& o, bool includeInactive, F& f);

    EngineConfig config_;
    Clock clock_;
    InputState input_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    int screenWidth_, screenHeight_;
    double accumulator_ = 0;
    bool quit_ = false;

    std::vector<Component*> live_;  // awoken, not destroyed; null holes until compacted
    std::vector<Ref<Component>> pendingStart_;
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<SceneObject*> detaching_;  // destroyed, still in their lists
    int constructionDepth_ = 0;
    std::vector<Ref<SceneObject>> constructed_;
    Ref<SceneObject> pressedObject_;

    StepHook physicsStep_;
    std::function<SceneObject*(Vec2)> picker_;
    std::function<std::optional<Vec2>(Vec2)> screenToWorld_;
    std::function<void()> render_;
    std::vector<std::function<void()>> frameEnd_;
};

template <typename T, typename F>
void Engine::Walk(const SceneObject& o, bool includeInactive, F& f) {
    if (!includeInactive && !o.activeInTree()) return;
    if (o.IsDestroyed()) return;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (!f(t)) return;
        }
    for (const auto& child : o.children()) Walk<T>(*child, includeInactive, f);
}

template <typename T>
T* Engine::FindFirst(bool includeInactive) const {
    T* found = nullptr;
    auto take = [&](T* t) {
        if (!found) found = t;
        return false;
    };
    scenes_->ForEachLoadedScene([&](const Scene& s) {
        for (const auto& root : s.roots())
            if (!found) Walk<T>(*root, includeInactive, take);
    });
    return found;
}

template <typename T>
std::vector<T*> Engine::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    auto take = [&](T* t) {
        out.push_back(t);
        return true;
    };
    scenes_->ForEachLoadedScene([&](const Scene& s) {
        for (const auto& root : s.roots()) Walk<T>(*root, includeInactive, take);
    });
    return out;
}

// Shorthands for game code, on the current engine.
inline SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr) {
    return Engine::Current().Clone(original, parent);
}
inline void Destroy(SceneObject* object, float delaySeconds = 0) {
    Engine::Current().Destroy(object, delaySeconds);
}
template <typename T>
T* FindFirst(bool includeInactive = false) {
    return Engine::Current().FindFirst<T>(includeInactive);
}

}  // namespace sluice
