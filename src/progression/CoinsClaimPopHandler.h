#pragma once
// The claim popup: thanks the player, names the reward and offers one more video. Its close
// control grows in from 2.5 s after opening (game time) and cannot be pressed before that.
// Created shown and hides itself.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "progression/RewardKinds.h"

namespace game {

class CoinsClaimPopHandler : public sluice::ComponentOf<CoinsClaimPopHandler> {
  public:
    static constexpr float kCloseDelay = 2.5f;
    static inline CoinsClaimPopHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    sluice::Ref<sluice::SceneObject> PopUp;
    sluice::Ref<sluice::SceneObject> CloseBtn;
    sluice::Ref<sluice::Text> Desc, RewardDesc;

    void OnCreated() override;
    void OnDestroyed() override;

    void Open(int Coins, RewardDescType rewardType);
    void Close();
    void WatchVideoClick();
    // The close button works again (a delayed call after the popup opens).
    void EnableClose();
};

}  // namespace game
