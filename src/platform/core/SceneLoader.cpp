/*
 * Swaps the active scene for a registered one in two steps: a request only records which entry is
 * wanted, and ApplyPendingLoad later destroys the old scene and builds the new one. There is one
 * pending slot, so a later request replaces an earlier one. Background loads also need
 * AdvanceAsync to count their frames before they can be applied. Objects in the persistent scene
 * are left out of the swap.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace sluice {

namespace {
// An asynchronous load reports progress over this many frames before it can activate.
constexpr int kAsyncLoadFrames = 9;
}  // namespace

SceneLoader::SceneLoader(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("KeepAcrossSceneLoads", -1)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Register(std::string name, int buildIndex, SceneBuilder builder) {
    // Duplicates are not refused, but both lookups stop at the first match, so the earlier entry
    // wins.
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneLoader::Has(std::string_view name) const {
    return IndexOf(name) >= 0;
}

// Returns the position in entries_, not the build index; pendingIndex_ holds the same kind of
// position.
int SceneLoader::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SceneLoader::IndexOf(int buildIndex) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].buildIndex == buildIndex) return static_cast<int>(i);
    return -1;
}

bool SceneLoader::Load(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("scene \"", name, "\" is not registered");
        return false;
    }
    pendingIndex_ = i;
    pendingAsync_ = false;
    return true;
}

bool SceneLoader::Load(int buildIndex) {
    const int i = IndexOf(buildIndex);
    if (i < 0) {
        Log::Error("no scene has build index ", buildIndex);
        return false;
    }
    pendingIndex_ = i;
    pendingAsync_ = false;
    return true;
}

std::shared_ptr<BackgroundLoad> SceneLoader::LoadInBackground(std::string_view name) {
    auto op = std::make_shared<BackgroundLoad>();
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("scene \"", name, "\" is not registered");
        // An unknown scene gives back a finished operation rather than null, so a caller polling
        // done does not wait forever. Its progress stays 0.
        op->done = true;
        return op;
    }
    asyncOp_ = op;
    asyncFrames_ = 0;
    pendingIndex_ = i;
    pendingAsync_ = true;
    return op;
}

std::string SceneLoader::activeSceneName() const {
    return active_ ? active_->name() : std::string();
}

void SceneLoader::KeepAcrossSceneLoads(SceneObject& root) {
    // Only roots can change scene, so the whole tree that holds the object moves, not just the
    // object passed in.
    SceneObject* top = &root;
    while (top->parent()) top = top->parent();
    if (top->scene() == persistent_.get() || !top->scene()) return;
    std::unique_ptr<SceneObject> moved = top->scene()->TakeRoot(top);
    if (moved) persistent_->AddRoot(std::move(moved));
}

int SceneLoader::AddLoadedListener(LoadedListener l) {
    listeners_.emplace_back(nextListener_, std::move(l));
    return nextListener_++;
}

void SceneLoader::RemoveLoadedListener(int handle) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const auto& p) { return p.first == handle; }),
                     listeners_.end());
}

void SceneLoader::AdvanceAsync() {
    if (!pendingAsync_ || !asyncOp_) return;
    if (asyncFrames_ < kAsyncLoadFrames) ++asyncFrames_;
    // After 3 of the 9 frames this gives 0.3; the capped count keeps it at 0.9 while the load is
    // held.
    asyncOp_->progress =
        0.9f * static_cast<float>(asyncFrames_) / static_cast<float>(kAsyncLoadFrames);
}

void SceneLoader::ApplyPendingLoad() {
    if (pendingIndex_ < 0) return;
    // The request stays pending here and is tried again on the next call.
    if (pendingAsync_ && asyncOp_ && (asyncFrames_ < kAsyncLoadFrames || !asyncOp_->mayFinish))
        return;
    // Copied, and the pending fields cleared, before any outside code runs: a builder or listener
    // may then request another load, which waits for the next call, or register scenes, which can
    // move entries_.
    const Entry entry = entries_[static_cast<std::size_t>(pendingIndex_)];
    const bool async = pendingAsync_;
    std::shared_ptr<BackgroundLoad> op = std::move(asyncOp_);
    pendingIndex_ = -1;
    pendingAsync_ = false;

    if (active_) {
        // Objects are destroyed in reverse order of the roots, children with their parents.
        engine_.DestroyRoots(*active_);
        active_.reset();
    }
    // Set before the builder runs, so code called from it already sees the new scene as the active
    // one.
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    // While construction is on, SceneObject holds back activation calls, so components are not
    // told about a half-built scene.
    engine_.BeginConstruction();
    entry.builder(*active_);
    engine_.EndConstruction();
    if (op) {
        op->progress = 1;
        op->done = true;
    }
    auto listeners = listeners_;  // a listener may remove itself
    for (auto& [handle, l] : listeners) l(*active_, async);
}

void SceneLoader::UnloadAll() {
    pendingIndex_ = -1;
    if (active_) {
        engine_.DestroyRoots(*active_);
        active_.reset();
    }
    // Only the roots go; the persistent Scene itself lives on, so persistentScene() stays valid.
    engine_.DestroyRoots(*persistent_);
}

}  // namespace sluice
