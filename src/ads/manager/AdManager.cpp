#include "ads/manager/AdManager.h"

void AdManager::OnCreated() {
    Instance = this;
}
void AdManager::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}
void AdManager::RunActions(PageType, int, int) {}
void AdManager::ShowRatePopWithCallback(int, std::function<void()> cb) {
    if (cb) cb();
}
void AdManager::ShowRewardVideoWithCallback(std::function<void(bool)> cb) {
    if (cb) cb(false);
}
void AdManager::CheckUpgradeUnlockPopup(int, std::function<void()> cb) {
    if (cb) cb();
}
void AdManager::ShowLCMoreGames() {}
