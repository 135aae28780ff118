/*
 * Connects both directions between the house-ad pages and the rest of the game. ResetProcessState
 * clears the pages' static pointers, installs the shared link and fills the hooks of AdManager and
 * AllAdsHandler. Each hook and each override looks up its page when it is called, so a call made
 * while that page does not exist does nothing or returns a neutral value.
 */
#include "ads/house_ads/HouseAdsLink.h"

#include "ads/adapters/AllAdsHandler.h"
#include "ads/house_ads/GameAdController.h"
#include "ads/house_ads/MenuAdPageHandler.h"
#include "ads/house_ads/MiniVideoAdController.h"
#include "ads/house_ads/MoreGamesHandler.h"
#include "ads/house_ads/SocialBtnsController.h"
#include "ads/house_ads/VideoController.h"
#include "ads/house_ads/WebViewController.h"
#include "ads/manager/AdManager.h"
#include "platform/device/WebViewPages.h"
#include "platform/files/DataFolder.h"
#include "platform/ui/Widgets.h"

namespace game {

// A function-local static is built on first use and lives until the program exits, so the pointer
// given to Install stays valid and repeated resets install the same object.
HouseAdsLink& HouseAdsLink::Shared() {
    static HouseAdsLink link;
    return link;
}

void HouseAdsLink::ResetProcessState() {
    MenuAdPageHandler::ResetStatics();
    GameAdController::ResetStatics();
    VideoController::ResetStatics();
    MiniVideoAdController::ResetStatics();
    MoreGamesHandler::ResetStatics();
    SocialBtnsController::ResetStatics();
    WebViewController::ResetStatics();
    sluice::WebViewPages::ResetStatics();
    HouseAdViews::Install(&Shared());
    // The hooks capture nothing and read the static pointer on each call, so they keep working
    // when a scene load replaces the page object.
    AdManager::loadGameAd = [] {
        if (VideoController::_instance) VideoController::_instance->LoadGameAd();
    };
    AdManager::socialPanel = [](bool open) {
        if (SocialBtnsController* panel = SocialBtnsController::instance)
            open ? panel->Open() : panel->Close();
    };
    AdManager::moreGamesStrip = [](bool open) {
        if (MoreGamesHandler* strip = MoreGamesHandler::instance)
            open ? strip->Open() : strip->Close();
    };
    // Without a page the index is 0, the same value a new GameAdController starts with.
    AllAdsHandler::currentGameAdIndex = [] {
        return GameAdController::Instance ? GameAdController::Instance->CurrentGameAdIndex : 0;
    };
    // The video starts only when there is a data folder, it yields a path for the file and the
    // player object exists.
    AllAdsHandler::playGameAdVideo = [](const std::string& file) {
        const sluice::DataFolder* folder = sluice::DataFolder::Current();
        const auto path = folder ? folder->PathOf(file) : std::nullopt;
        if (path && VideoController::_instance)
            VideoController::_instance->Start_VideoClip(path->string());
    };
}

void HouseAdsLink::ShowMenuAdPicture(const std::string& picture) {
    if (MenuAdPageHandler::instance && MenuAdPageHandler::instance->MenuAdImgNew)
        MenuAdPageHandler::instance->MenuAdImgNew->texture = picture;
}

void HouseAdsLink::LoadDummyUrls() {
    if (WebViewController::instance) WebViewController::instance->LoadDummyUrls();
}

// False covers both a strip whose list is not built yet and no strip at all.
bool HouseAdsLink::IsCreatedMGList() const {
    return MoreGamesHandler::instance && MoreGamesHandler::instance->IsCreatedMGList;
}

void HouseAdsLink::CreateMGList(int count) {
    if (MoreGamesHandler::instance) MoreGamesHandler::instance->CreateMGList(count);
}

}  // namespace game
