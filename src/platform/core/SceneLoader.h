#pragma once
// The scenes of the game by name and build index, and loading them. A load takes effect at the
// end of the frame that asked for it: every object of the active scene is destroyed except those
// kept across loads, then the new scene's data builds its objects, then listeners hear of it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace sluice {

class Engine;
class SceneObject;

// A load in progress. progress climbs to 0.9 while "loading" and reaches 1 once the scene is
// active; with mayFinish off the load holds at 0.9.
struct BackgroundLoad {
    float progress = 0;
    bool done = false;
    bool mayFinish = true;
};

class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    void Register(std::string name, int buildIndex, SceneBuilder builder);
    bool Has(std::string_view name) const;

    // Requests a load; false (and a log line) when no such scene is registered.
    bool Load(std::string_view name);
    bool Load(int buildIndex);
    std::shared_ptr<BackgroundLoad> LoadInBackground(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const;
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object into the scene that survives loads.
    void KeepAcrossSceneLoads(SceneObject& root);

    // Listeners of completed loads: (scene, loaded asynchronously).
    using LoadedListener = std::function<void(Scene&, bool async)>;
    int AddLoadedListener(LoadedListener l);
    void RemoveLoadedListener(int handle);

    // Called by the engine: advances async loads; applies a requested load at the frame's end.
    void AdvanceAsync();
    void ApplyPendingLoad();
    bool HasPendingLoad() const { return pendingIndex_ >= 0; }
    // Destroys every scene (engine shutdown).
    void UnloadAll();

    template <typename F>
    void ForEachLoadedScene(F&& f) const {
        if (active_) f(*active_);
        f(*persistent_);
    }

  private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    int IndexOf(std::string_view name) const;
    int IndexOf(int buildIndex) const;

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    bool pendingAsync_ = false;
    std::shared_ptr<BackgroundLoad> asyncOp_;
    int asyncFrames_ = 0;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace sluice
