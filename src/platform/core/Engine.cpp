/*
 * Runs the scene: it advances the clock, calls the components' moments in a fixed order each
 * frame, and creates and destroys objects. Tick drives it all: first-frame moments, physics steps,
 * pointer, per-frame moments, sequences, tweens, rendering, then destruction and scene loads. The
 * loops share live_, a list of woken components whose slots are nulled on destruction and closed
 * up only at the end of the frame. Destroy merely queues a request, which ApplyDestroys carries
 * out later. GameClock reads the clock of the engine that g_current points to.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"

namespace sluice {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(config), screenWidth_(config.screenWidth), screenHeight_(config.screenHeight) {
    if (g_current) Log::Error("a second engine replaces the running one");
    g_current = this;
    clock_.physicsStep = config_.fixedStep;
    scheduler_ = std::make_unique<Scheduler>(clock_);
    scenes_ = std::make_unique<SceneLoader>(*this);
    tweens_ = std::make_unique<TweenManager>();
    Random::Seed(config_.seed);
}

// Scenes go first because destroying objects uses scheduler_ and tweens_. The global pointer is
// cleared last, so leaving moments can still reach the engine, and only if no newer engine has
// taken its place.
Engine::~Engine() {
    scenes_->UnloadAll();
    tweens_->StopAll();
    tweens_.reset();
    scenes_.reset();
    scheduler_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}
Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::SetScreenSize(int w, int h) {
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

// ---- lifecycle ----

void Engine::Wake(Component& c) {
    // Makes OnCreated run at most once. The flag is set before the call, so a moment that
    // activates its own object again cannot repeat it.
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    pendingStart_.emplace_back(&c);
    c.OnCreated();
}

void Engine::OnActivated(Component& c) {
    if (c.destroyed_) return;
    Wake(c);
    // Checked after Wake because OnCreated may have disabled the component or deactivated its
    // object. enabledCalled_ keeps OnBecameActive and OnBecameInactive strictly paired, so
    // repeated activation does nothing.
    if (c.enabled_ && !c.enabledCalled_ && c.owner_ && c.owner_->activeInTree()) {
        c.enabledCalled_ = true;
        c.OnBecameActive();
    }
}

void Engine::OnDeactivated(Component& c) {
    if (!c.awoken_) return;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnBecameInactive();
    }
    scheduler_->StopAll(c);
}

void Engine::NoteConstructed(SceneObject& o) {
    constructed_.emplace_back(&o);
}

void Engine::BeginConstruction() {
    ++constructionDepth_;
}

void Engine::EndConstruction() {
    // Only the outermost End goes on; a clone made inside another construction waits for it.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Everything built is in place: create the components of the active objects, in the order
    // the objects were made (parents before children).
    std::vector<Ref<SceneObject>> built;
    // Moments run below may build more objects, which would add to constructed_ during the walk,
    // so the list is moved out first.
    built.swap(constructed_);
    for (const Ref<SceneObject>& ref : built) {
        SceneObject* o = ref.Get();
        if (!o || o->IsDestroyed() || !o->activeInTree()) continue;
        // By index, since a moment may add components to this object and invalidate iterators.
        for (std::size_t i = 0; i < o->components_.size(); ++i) OnActivated(*o->components_[i]);
    }
}

void Engine::RunBeforeFirstFrames() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> waiting;
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->started_ || c->destroyed_) continue;
        // An inactive component keeps its place in the queue until a pass finds it active and
        // enabled, so its first-frame moment is delayed, not lost.
        if (!c->IsActiveAndEnabled()) {
            waiting.push_back(ref);
            continue;
        }
        c->started_ = true;
        c->BeforeFirstFrame();
    }
    // Components woken by these BeforeFirstFrame moments wait for the next pass.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

// ---- objects ----

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    Scene* scene = parent ? parent->scene() : scenes_->activeScene();
    if (!scene) scene = &scenes_->persistentScene();
    return scene->CreateObject(std::move(name), parent);
}

SceneObject* Engine::CloneTree(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = CreateObject(original.name, parent);
    copy->tag = original.tag;
    copy->layer = original.layer;
    // Copies the object's own flag, not its state in the tree, which also depends on the new
    // parent.
    copy->activeOwn_ = original.activeOwn_;
    copy->RefreshActive();
    copy->transform_.SetLocalPosition(original.transform_.localPosition());
    copy->transform_.SetLocalRotation(original.transform_.localRotation());
    copy->transform_.SetLocalScale(original.transform_.localScale());
    for (const auto& c : original.components_)
        if (!c->destroyed_) copy->Attach(c->Clone());
    for (const auto& child : original.children_) CloneTree(*child, copy);
    return copy;
}

SceneObject* Engine::Clone(const SceneObject& original, SceneObject* parent) {
    BeginConstruction();
    SceneObject* copy = CloneTree(original, parent);
    copy->name += "(Clone)";
    EndConstruction();
    return copy;
}

SceneObject* Engine::Clone(const SceneObject& original, Vec3 worldPosition, float worldRotation,
                           SceneObject* parent) {
    BeginConstruction();
    SceneObject* copy = CloneTree(original, parent);
    copy->name += "(Clone)";
    // Placed before EndConstruction, so OnCreated already sees the final position and rotation.
    copy->transform().SetPosition(worldPosition);
    copy->transform().SetRotation(worldRotation);
    EndConstruction();
    return copy;
}

void Engine::Destroy(SceneObject* object, float delaySeconds) {
    if (!object) return;
    // Due on game time: a 0.5 s delay asked for at time 10 falls due at 10.5, and a time scale of
    // 0 holds it back. Negative delays count as zero.
    destroys_.push_back({Ref<SceneObject>(object), {}, clock_.time + std::max(0.0f, delaySeconds)});
}

void Engine::Destroy(Component* component) {
    if (!component) return;
    destroys_.push_back({{}, Ref<Component>(component), clock_.time});
}

void Engine::KeepAcrossSceneLoads(SceneObject* root) {
    if (root) scenes_->KeepAcrossSceneLoads(*root);
}

SceneObject* Engine::Find(std::string_view name, bool includeInactive) const {
    SceneObject* found = nullptr;
    scenes_->ForEachLoadedScene([&](const Scene& s) {
        // The scene walk has no early exit, so the test on found makes the first match win.
        for (const auto& root : s.roots())
            if (!found) found = root->FindInChildren(name, includeInactive);
    });
    return found;
}

void Engine::ForgetLive(const Component& c) {
    // Each live component knows its slot, so a frame that destroys thousands stays linear.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) live_[c.liveIndex_] = nullptr;
}

// Closes the gaps in order and renumbers: with A, null, C, the component C moves to slot 1. Must
// not run inside a loop over live_.
void Engine::CompactLive() {
    std::size_t kept = 0;
    for (Component* c : live_) {
        if (!c) continue;
        c->liveIndex_ = kept;
        live_[kept++] = c;
    }
    live_.resize(kept);
}

void Engine::DestroySubtreeComponents(SceneObject& object) {
    object.destroyRequested_ = true;
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        // Set before OnDestroyed so that nothing the moment triggers can wake, activate or destroy
        // the component again.
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroyed();
        // After OnDestroyed, so that whatever the moment scheduled is dropped too.
        scheduler_->ForgetOwner(*c);
        tweens_->StopTweensOf(c.get());
        ForgetLive(*c);
    }
    tweens_->StopTweensOf(&object);
    tweens_->StopTweensOf(&object.transform());
    for (auto& child : object.children_) DestroySubtreeComponents(*child);
}

// A separate pass after all leaving moments, so Refs within the subtree still resolve while those
// run.
void Engine::RetireSubtree(SceneObject& object) {
    for (auto& c : object.components_) c->Retire();
    object.Retire();
    for (auto& child : object.children_) RetireSubtree(*child);
}

void Engine::DestroyNow(SceneObject* object) {
    if (object->activeInTree()) {
        // Going inactive first makes OnBecameInactive run before OnDestroyed, throughout the
        // subtree.
        object->activeOwn_ = false;  // it is going: the whole subtree becomes inactive
        object->RefreshActive();
        object->PropagateActivation(false);
    }
    DestroySubtreeComponents(*object);
    // From here on it reads as gone, as if freed; it leaves its list in DetachDestroyed.
    RetireSubtree(*object);
    object->detached_ = true;
    // The index in detaching_ lets DetachDestroyed restore the order of destruction after sweeping
    // several lists. Only the top object is marked; its children are freed with it.
    object->graveSlot_ = detaching_.size();
    detaching_.push_back(object);
}

void Engine::DetachDestroyed() {
    if (detaching_.empty()) return;
    std::vector<SceneObject*> doomed;
    doomed.swap(detaching_);
    // Each list that holds marked objects is swept once, however many of them it holds.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    std::vector<Scene*> scenes;
    for (SceneObject* o : doomed) {
        if (SceneObject* p = o->parent_) {
            // The flag adds each parent's list once: three doomed siblings cause one sweep, not
            // three.
            if (!p->sweepChildren_) {
                p->sweepChildren_ = true;
                lists.push_back(&p->children_);
            }
        } else if (o->scene_ &&
                   std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end()) {
            scenes.push_back(o->scene_);
            lists.push_back(&o->scene_->roots_);
        }
    }
    // Nothing is freed until every list is swept: a marked object may hold another's list.
    std::vector<std::unique_ptr<SceneObject>> freed(doomed.size());
    for (auto* list : lists) {
        for (auto& p : *list)
            if (p->detached_) freed[p->graveSlot_] = std::move(p);
        std::erase_if(*list, [](const auto& p) { return !p; });
    }
    for (SceneObject* o : doomed)
        if (SceneObject* p = o->parent_) p->sweepChildren_ = false;
    for (auto& f : freed) f.reset();
}

void Engine::DestroyRoots(Scene& scene) {
    // The last root first. Roots a moment adds on the way are the newest, so they go next;
    // a root moved away by a moment shifts the list, so the walk restarts from the back.
    const auto& roots = scene.roots_;
    struct Span {
        std::size_t next, low;  // roots [low, next) are still to go
    };
    // With three roots the span is [0, 3). If destroying root 2 adds a root, span [3, 4) goes on
    // top and is emptied before root 1. Destroyed roots stay in the list until DetachDestroyed, so
    // a smaller size means that a root was moved away.
    std::vector<Span> spans{{roots.size(), 0}};
    std::size_t seen = roots.size();
    while (!spans.empty()) {
        if (roots.size() < seen)
            spans.assign(1, {roots.size(), 0});
        else if (roots.size() > seen)
            spans.push_back({roots.size(), seen});
        seen = roots.size();
        Span& span = spans.back();
        if (span.next == span.low) {
            spans.pop_back();
            continue;
        }
        SceneObject* o = roots[--span.next].get();
        if (!o->IsDestroyed()) DestroyNow(o);
    }
    DetachDestroyed();
}

void Engine::ApplyDestroys() {
    if (!destroys_.empty()) {
        std::vector<PendingDestroy> later;
        std::vector<PendingDestroy> now;
        for (auto& d : destroys_) (clock_.time + 1e-6 >= d.due ? now : later).push_back(d);
        // The queue is replaced before any moment runs, so a Destroy called from one joins it and
        // waits for the next ApplyDestroys.
        destroys_.swap(later);
        for (auto& d : now) {
            // A second request for the same object finds a null Ref here and does nothing.
            if (SceneObject* o = d.object.Get()) {
                DestroyNow(o);
            } else if (Component* c = d.component.Get(); c && !c->destroyed_) {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnBecameInactive();
                }
                c->destroyed_ = true;
                if (c->awoken_) c->OnDestroyed();
                scheduler_->ForgetOwner(*c);
                tweens_->StopTweensOf(c);
                ForgetLive(*c);
                auto& list = c->owner_->components_;
                // Erasing frees the component, so this comes after its moments, sequences, tweens
                // and live slot are dealt with.
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const auto& p) { return p.get() == c; }),
                           list.end());
            }
        }
        DetachDestroyed();
    }
    CompactLive();
    scheduler_->CollectEnded();
}

std::size_t Engine::LiveComponentCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

// ---- the frame ----

void Engine::PhysicsStep() {
    clock_.inPhysicsStep = true;
    // The count is fixed first, so components woken during the step wait for the next one. Each
    // slot is read afresh because live_ may grow or have entries nulled meanwhile.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && (c->moments_ & Component::kEveryPhysicsStep) && c->started_ &&
            c->IsActiveAndEnabled())
            c->EveryPhysicsStep();
    }
    if (physicsStep_) physicsStep_(clock_.physicsStep);
    clock_.inPhysicsStep = false;
}

void Engine::PointerMoments() {
    if (!picker_) return;
    if (input_.pointerDown) {
        const std::optional<Vec2> world =
            screenToWorld_ ? screenToWorld_(input_.pointerPosition) : std::nullopt;
        SceneObject* hit = world ? picker_(*world) : nullptr;
        // A press that hits nothing clears the target. The release goes to the pressed object
        // wherever the pointer is by then, or nowhere if it has been destroyed.
        pressedObject_ = hit;
        if (hit)
            for (std::size_t i = 0; i < hit->components_.size(); ++i)
                if (Component* c = hit->components_[i].get(); c->IsActiveAndEnabled())
                    c->OnPointerPressed();
    }
    if (input_.pointerUp) {
        if (SceneObject* hit = pressedObject_.Get())
            for (std::size_t i = 0; i < hit->components_.size(); ++i)
                if (Component* c = hit->components_[i].get(); c->IsActiveAndEnabled())
                    c->OnPointerReleased();
        pressedObject_ = nullptr;
    }
}

void Engine::Tick(double frameSeconds) {
    // Negative time becomes zero and a long stall is cut to longestFrame; realTime advances by
    // this limited value too.
    const double dt = std::clamp(frameSeconds, 0.0, static_cast<double>(config_.longestFrame));
    ++clock_.frameCount;
    input_.BeginFrame(clock_.realTime + dt);
    clock_.realFrameTime = static_cast<float>(dt);
    clock_.realTime += dt;
    const double scaled = dt * static_cast<double>(clock_.timeScale);
    clock_.frameTime = static_cast<float>(scaled);
    clock_.time += scaled;

    RunBeforeFirstFrames();

    accumulator_ += scaled;
    const double step = clock_.physicsStep;
    int steps = 0;
    // Fixed steps use up scaled time and carry the rest over: 0.05 s at a step of 0.02 runs two
    // steps and leaves 0.01. The tiny tolerance stops rounding from delaying a step that is just
    // due.
    while (step > 0 && accumulator_ + 1e-9 >= step && steps < config_.maxStepsPerFrame) {
        accumulator_ -= step;
        ++steps;
        PhysicsStep();
        // Components woken in a step get their first-frame moment before the next step or
        // EveryFrame.
        RunBeforeFirstFrames();
    }
    if (steps == config_.maxStepsPerFrame && accumulator_ >= step)
        accumulator_ = 0;  // too far behind: drop the backlog rather than spiral

    PointerMoments();

    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && (c->moments_ & Component::kEveryFrame) && c->started_ && c->IsActiveAndEnabled())
            c->EveryFrame();
    }
    // Sequences, delayed calls and tweens advance between the two per-frame loops, so
    // AfterEveryFrame sees their results.
    scheduler_->ResumeDue();
    scheduler_->FireDueInvokes();
    tweens_->Update(clock_.frameTime, clock_.realFrameTime);
    const std::size_t lateCount = live_.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* c = live_[i];
        if (c && (c->moments_ & Component::kAfterEveryFrame) && c->started_ &&
            c->IsActiveAndEnabled())
            c->AfterEveryFrame();
    }
    if (render_) render_();
    scheduler_->ResumeEndOfFrame();
    // After rendering, so an object destroyed this frame is still drawn once, and outside the
    // loops over live_, because this compacts the list.
    ApplyDestroys();
    scenes_->AdvanceAsync();
    scenes_->ApplyPendingLoad();
    for (auto& hook : frameEnd_) hook();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) Tick();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !quit_; ++i) {
        // The condition is tested only after a frame, so at least one runs unless maxFrames is
        // zero or the engine has quit.
        Tick();
        if (done()) return true;
    }
    return false;
}

// ---- Time ----

double GameClock::time() {
    return Engine::Current().clock().time;
}
float GameClock::frameTime() {
    const Clock& c = Engine::Current().clock();
    // Inside a physics step this returns the fixed step, so the same movement code works in both
    // moments.
    return c.inPhysicsStep ? c.physicsStep : c.frameTime;
}
double GameClock::realTime() {
    return Engine::Current().clock().realTime;
}
float GameClock::realFrameTime() {
    return Engine::Current().clock().realFrameTime;
}
float GameClock::physicsStep() {
    return Engine::Current().clock().physicsStep;
}
float GameClock::timeScale() {
    return Engine::Current().clock().timeScale;
}
void GameClock::SetTimeScale(float scale) {
    // Negative scales become 0, which pauses game time and physics while EveryFrame goes on; time
    // never runs backwards.
    Engine::Current().clock().timeScale = std::max(0.0f, scale);
}
std::uint64_t GameClock::frameCount() {
    return Engine::Current().clock().frameCount;
}

}  // namespace sluice
