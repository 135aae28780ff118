#pragma once
// A loaded scene: its name, build index and root objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sluice {

class SceneObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // A new root object of this scene (or a child of parent).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneLoader;
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);
    void AddRoot(std::unique_ptr<SceneObject> root);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// What builds a scene's objects: its scene data.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace sluice
