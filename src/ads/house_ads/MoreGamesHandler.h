#pragma once
// The strip of more-games icons: its icon objects (scene data) take the games list's icons
// once they have all been fetched, one entry is shown at a time in turn (stored
// "LastShownMGIndex"), and a tap opens that game's store page. Hidden when created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
}  // namespace sluice

namespace game {

class MoreGamesHandler : public sluice::ComponentOf<MoreGamesHandler> {
  public:
    static inline MoreGamesHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data: the icon objects, each with an Image.
    std::vector<sluice::Ref<sluice::SceneObject>> MGList;

    bool IsCreatedMGList = false;
    int MgListCount = 0;

    void OnCreated() override;
    void OnDestroyed() override;

    void CreateMGList(int count);
    void Open() {}
    void Close();
    void SetMGList();
    void MGBtnClick(int index);
};

}  // namespace game
