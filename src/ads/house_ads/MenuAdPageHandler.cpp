/*
 * Runs the page through a chain of delayed calls: Open schedules showMenuAd, which schedules
 * ShowCloseButton. A tap opens the store link and then closes the page, and closing advances the
 * rotation.
 */
#include "ads/house_ads/MenuAdPageHandler.h"

#include "ads/manager/AdManager.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/ui/Widgets.h"

namespace game {

void MenuAdPageHandler::OnCreated() {
    Instance = this;
    sceneObject()->Activate(false);
}

void MenuAdPageHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void MenuAdPageHandler::Open() {
    AdManager* ads = AdManager::Instance;
    // The index is fixed here, so a tap uses this entry even if the rotation moves on meanwhile;
    // -1 means no link.
    OpenedMenuAdIndex = ads ? ads->rotation.CurrentMenuAdIndex : -1;
    CallLater("showMenuAd", ads ? ads->rotation.menuAdDelay : 1.0f);
    if (ads) ads->menuAdLoaded = true;
}

void MenuAdPageHandler::showMenuAd() {
    sceneObject()->Activate(true);
    if (MenuAdImg) {
        MenuAdImg->SetAlpha(0);
        sluice::FadeTo(*MenuAdImg, 1, kFadeSeconds).SetIgnoreTimeScale();
    }
    // The close button is hidden, and takes no press, until it grows in.
    if (CloseBtn) CloseBtn->Activate(false);
    // A call left from an earlier showing would bring the button in too soon, so it is dropped
    // before a new one is set.
    CancelCall("ShowCloseButton");
    CallLater("ShowCloseButton", kCloseDelay);
}

void MenuAdPageHandler::ShowCloseButton() {
    if (!CloseBtn) return;
    CloseBtn->Activate(true);
    // Full size is set before the grow-in from zero, so a scale left by an earlier one does not
    // carry over.
    CloseBtn->transform().SetLocalScale({1, 1, 1});
    sluice::ScaleFrom(CloseBtn->transform(), {0, 0, 0}, kCloseScaleSeconds)
        .EaseWith(sluice::Ease::Spring);
}

void MenuAdPageHandler::MenuAdClick() {
    const AdManager* ads = AdManager::Instance;
    if (ads && OpenedMenuAdIndex >= 0 &&
        OpenedMenuAdIndex < static_cast<int>(ads->MenuAdLinkTo.size()))
        sluice::LinkOpener::Open(ads->MenuAdLinkTo[static_cast<std::size_t>(OpenedMenuAdIndex)]);
    Close();
}

void MenuAdPageHandler::Close() {
    AdManager* ads = AdManager::Instance;
    if (ads) ads->SetCurrentMenuAdIndex();
    sceneObject()->Activate(false);
    if (ads) ads->menuAdLoaded = false;
}

}  // namespace game
