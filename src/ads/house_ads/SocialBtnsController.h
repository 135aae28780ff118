#pragma once
// The social follow panel: it offers one of the maker's pages at a time (Facebook, YouTube,
// Twitter, Instagram, in turn from the stored "ScocialBtnType"), never one already used, and
// none once all four are. A button opens its page and pays its coins through the ad manager.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
class Text;
}  // namespace sluice

namespace game {

class SocialBtnsController : public sluice::ComponentOf<SocialBtnsController> {
  public:
    static inline SocialBtnsController* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data.
    sluice::Ref<sluice::SceneObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    sluice::Ref<sluice::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;

    int BtnType = 0;  // 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
    bool IsFoundPossibility = false;

    void OnCreated() override;
    void OnBecameActive() override;
    void OnDestroyed() override;

    void Open();
    void Close();
    void hideAllBtns();
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();
};

}  // namespace game
