/*
 * Runs one showing of the page. Open clears the tap flag, locks the close button and starts a
 * tween that feeds FillCloseButton from 0 to 1. A tap and a close both go through GameAdClick,
 * whose flag keeps Close from opening the link a second time.
 */
#include "ads/house_ads/GameAdController.h"

#include "ads/house_ads/VideoController.h"
#include "ads/manager/AdManager.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/ui/Widgets.h"

namespace game {

void GameAdController::OnCreated() {
    Instance = this;
    sceneObject()->Activate(false);
}

void GameAdController::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void GameAdController::Open() {
    IsGameAdClicked = false;
    sceneObject()->Activate(true);
    if (CloseBtn) CloseBtn->interactable = false;
    FillCloseButton(0);
    sluice::ValueTo(*this, 0, 1, kCloseLockSeconds, [this](float v) {
        FillCloseButton(v);
    }).EaseWith(sluice::Ease::Linear);
}

void GameAdController::FillCloseButton(float currentVal) {
    if (CloseFillImg) CloseFillImg->fillLevel = currentVal;
    // The linear tween passes 0.5 halfway through the lock, which only fills the ring; the button
    // unlocks when the value reaches 1.
    if (CloseBtn && currentVal >= 1) CloseBtn->interactable = true;
}

void GameAdController::Close() {
    if (VideoController::_instance) VideoController::_instance->StopVideo();
    sceneObject()->Activate(false);
    if (!IsGameAdClicked) GameAdClick();
}

void GameAdController::GameAdClick() {
    IsGameAdClicked = true;
    const auto& links = AdManager::settings.GameAdsLinkToList;
    // With 3 links, index 3 fails the test and nothing opens, though the showing already counts as
    // clicked.
    if (CurrentGameAdIndex >= 0 && CurrentGameAdIndex < static_cast<int>(links.size()))
        sluice::LinkOpener::Open(links[static_cast<std::size_t>(CurrentGameAdIndex)]);
}

}  // namespace game
