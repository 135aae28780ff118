#pragma once
// The house game-ad page: a full-screen video of another of the maker's games that takes an
// interstitial turn. Its close button is unusable for the first 5 s (game time) while its
// ring fills; the promoted game's store page opens on a tap on the video, and on closing
// when it has not been opened during this showing. The page hides itself when created.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class Button;
class Image;
}  // namespace sluice

namespace game {

class GameAdController : public sluice::ComponentOf<GameAdController> {
  public:
    static constexpr float kCloseLockSeconds = 5.0f;

    static inline GameAdController* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data.
    sluice::Ref<sluice::Image> CloseFillImg;  // the close button's countdown ring
    sluice::Ref<sluice::Button> CloseBtn;

    int CurrentGameAdIndex = 0;    // the video's position in GameAdsVidoLinkList
    bool IsGameAdClicked = false;  // the store page has been opened in this showing

    void OnCreated() override;
    void OnDestroyed() override;

    void Open();
    void FillCloseButton(float currentVal);
    void Close();
    void GameAdClick();
};

}  // namespace game
