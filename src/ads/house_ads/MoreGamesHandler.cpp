/*
 * Fills a row of icon objects from the ad manager's game list and rotates which one of them is
 * active. CreateMGList must run first with a positive count, because SetMGList does nothing while
 * MgListCount is 0. The position shown last is kept in the stored settings, so the rotation
 * carries on from there.
 */
#include "ads/house_ads/MoreGamesHandler.h"

#include "ads/manager/AdManager.h"
#include "platform/core/SceneObject.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"

namespace game {

void MoreGamesHandler::OnCreated() {
    Instance = this;
    IsCreatedMGList = false;
    sceneObject()->Activate(false);
}

void MoreGamesHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void MoreGamesHandler::CreateMGList(int count) {
    MgListCount = count;
    IsCreatedMGList = true;
    const AdManager* ads = AdManager::Instance;
    if (!ads) return;
    // The shorter list sets the limit, and empty slots in the scene data are passed over.
    for (std::size_t i = 0; i < ads->MgImgList.size() && i < MGList.size(); ++i) {
        if (!MGList[i]) continue;
        if (auto* image = MGList[i]->Get<sluice::Image>()) image->sprite = ads->MgImgList[i];
    }
}

void MoreGamesHandler::Close() {
    sceneObject()->Activate(false);
}

void MoreGamesHandler::SetMGList() {
    if (MGList.empty() || MgListCount <= 0) return;
    int next = sluice::StoredSettings::GetInt(SaveKeys::lastShownMGIndex.name,
                                              SaveKeys::lastShownMGIndex.def) +
               1;
    // With 3 games, a stored 1 gives 2, and a stored 2 gives 3, which wraps to 0.
    if (next >= MgListCount || next < 0) next = 0;
    for (std::size_t i = 0; i < MGList.size(); ++i)
        if (MGList[i]) MGList[i]->Activate(static_cast<int>(i) == next);
    sluice::StoredSettings::SetInt(SaveKeys::lastShownMGIndex.name, next);
}

void MoreGamesHandler::MGBtnClick(int index) {
    const AdManager* ads = AdManager::Instance;
    if (ads && index >= 0 && index < static_cast<int>(ads->MgLinkToList.size()))
        sluice::LinkOpener::Open(ads->MgLinkToList[static_cast<std::size_t>(index)]);
}

}  // namespace game
