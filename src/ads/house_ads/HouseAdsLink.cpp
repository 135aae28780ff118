/*
 * Passes calls from the configuration loader, the ad manager and the adapters on to whichever
 * house-ad page exists at that moment. ResetProcessState clears the pages' static pointers, then
 * installs the link and the hooks. Pages are looked up at call time, so the hooks can be set
 * before a page is created, and a call for an absent page does nothing or returns a neutral value.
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

// Created on first use and kept for the rest of the process, which matters because HouseAdViews
// holds only a plain pointer to it.
HouseAdsLink& HouseAdsLink::Shared() {
    static HouseAdsLink link;
    return link;
}

// Running it again replaces the same hooks and does not add to them. It must come before the pages
// are created, as it would clear the pointers they set.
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
    AdRotation::loadGameAd = [] {
        if (VideoController::_instance) VideoController::_instance->LoadGameAd();
    };
    EngagementPrompts::socialPanel = [](bool open) {
        if (SocialBtnsController* panel = SocialBtnsController::Instance)
            open ? panel->Open() : panel->Close();
    };
    EngagementPrompts::moreGamesStrip = [](bool open) {
        if (MoreGamesHandler* strip = MoreGamesHandler::Instance)
            open ? strip->Open() : strip->Close();
    };
    // Without a page the index falls back to 0, the first video.
    AllAdsHandler::currentGameAdIndex = [] {
        return GameAdController::Instance ? GameAdController::Instance->CurrentGameAdIndex : 0;
    };
    AllAdsHandler::playGameAdVideo = [](const std::string& file) {
        const sluice::DataFolder* folder = sluice::DataFolder::Current();
        // No path comes back without a data folder, and then no video is started.
        const auto path = folder ? folder->PathOf(file) : std::nullopt;
        if (path && VideoController::_instance)
            VideoController::_instance->Start_VideoClip(path->string());
    };
}

void HouseAdsLink::ShowMenuAdPicture(const std::string& picture) {
    if (MenuAdPageHandler::Instance && MenuAdPageHandler::Instance->MenuAdImgNew)
        MenuAdPageHandler::Instance->MenuAdImgNew->texture = picture;
}

void HouseAdsLink::LoadDummyUrls() {
    if (WebViewController::Instance) WebViewController::Instance->LoadDummyUrls();
}

// With no strip this answers false, so the loader may go on to CreateMGList, which then does
// nothing.
bool HouseAdsLink::IsCreatedMGList() const {
    return MoreGamesHandler::Instance && MoreGamesHandler::Instance->IsCreatedMGList;
}

void HouseAdsLink::CreateMGList(int count) {
    if (MoreGamesHandler::Instance) MoreGamesHandler::Instance->CreateMGList(count);
}

}  // namespace game
