#pragma once
// The share popup: sharing marks the game shared ("IsFBShared" "true", before the share
// starts), hands the share link to the ad manager and, when the configuration pays for it,
// grants ShareCoins 2 s later. The close control grows in after 2.5 s. Created shown; hides
// itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
class Text;
}  // namespace sluice

namespace game {

class SharePopHandler : public sluice::ComponentOf<SharePopHandler> {
  public:
    static constexpr float kGrantDelay = 2;
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseGrowSeconds = 0.5f;

    static inline SharePopHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    sluice::Ref<sluice::SceneObject> PopUp;
    sluice::Ref<sluice::SceneObject> CloseBtn;
    sluice::Ref<sluice::Text> Desc;

    void OnCreated() override;
    void OnDestroyed() override;

    bool showing() const;
    void Open();
    void Close();
    void ShareClick();
};

}  // namespace game
