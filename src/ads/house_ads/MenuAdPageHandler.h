#pragma once
// The full-screen menu-ad page: a picture of another of the maker's games that opens its store
// page when tapped. Open shows it menuAdDelay seconds later (game time) and fades the picture
// in; the close button is hidden for 2.5 s, then grows in. Closing moves the menu ad on to the next
// picture. The page hides itself when created; its object is the page.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class Image;
class PictureImage;
class SceneObject;
}  // namespace sluice

namespace game {

class MenuAdPageHandler : public sluice::ComponentOf<MenuAdPageHandler> {
  public:
    static constexpr float kFadeSeconds = 1.0f;  // unscaled
    static constexpr float kCloseDelay = 2.5f;
    static constexpr float kCloseScaleSeconds = 0.4f;

    static inline MenuAdPageHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data.
    sluice::Ref<sluice::Image> MenuAdImg;            // faded in when the page shows
    sluice::Ref<sluice::PictureImage> MenuAdImgNew;  // shows the current menu-ad picture
    sluice::Ref<sluice::SceneObject> CloseBtn;

    int OpenedMenuAdIndex = -1;

    void OnCreated() override;
    void OnDestroyed() override;

    void Open();
    void showMenuAd();
    void ShowCloseButton();
    void Close();
    void MenuAdClick();
};

}  // namespace game
