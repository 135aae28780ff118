#pragma once
// The created, not yet destroyed components of one class, so that a per-frame look-up of a
// level's single cannon or target need not walk every drop in the scene. The class adds
// itself when created and takes itself out when destroyed; one freed without that drops out.
#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace sluice {

template <typename T>
class LiveInstances {
  public:
    static void Add(T* t) {
        Prune();
        if (std::find(list().begin(), list().end(), t) == list().end()) list().emplace_back(t);
    }
    static void Remove(T* t) {
        std::erase_if(list(), [t](const Ref<T>& r) { return !r || r.Get() == t; });
    }

    // What Engine::FindFirst<T>() finds: with one instance living, that one when its object
    // is active; with several, the walk decides which comes first.
    static T* First() {
        Prune();
        const std::vector<Ref<T>>& all = list();
        if (all.size() > 1) return FindFirst<T>();
        if (all.empty()) return nullptr;
        T* only = all.front().Get();
        return Usable(*only) ? only : nullptr;
    }

    // Those whose objects are active, in creation order.
    static std::vector<T*> Active() {
        std::vector<T*> out;
        for (const Ref<T>& r : list())
            if (T* t = r.Get(); t && Usable(*t)) out.push_back(t);
        return out;
    }

  private:
    static bool Usable(const T& t) {
        const SceneObject* o = t.sceneObject();
        return o && o->activeInTree() && !o->IsDestroyed();
    }
    static void Prune() {
        std::erase_if(list(), [](const Ref<T>& r) { return !r; });
    }
    static std::vector<Ref<T>>& list() {
        static std::vector<Ref<T>> all;
        return all;
    }
};

}  // namespace sluice
