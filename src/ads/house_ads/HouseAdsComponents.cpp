/*
 * Binds text names to member functions of the house-ad components, so that buttons, delayed calls
 * and plug-in messages can reach them by name. Each block covers one class and has to name it as
 * the callers do. The strings are the contract: a method can be renamed freely while its string
 * stays, but a changed string cuts off whatever still uses the old one.
 */
#include "ads/house_ads/HouseAdsComponents.h"

#include "ads/house_ads/GameAdController.h"
#include "ads/house_ads/InternalAdvertisement.h"
#include "ads/house_ads/MenuAdPageHandler.h"
#include "ads/house_ads/MiniVideoAdController.h"
#include "ads/house_ads/MoreGamesHandler.h"
#include "ads/house_ads/PluginPages.h"
#include "ads/house_ads/SocialBtnsController.h"
#include "ads/house_ads/VideoController.h"
#include "ads/house_ads/WebViewController.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterHouseAdsComponents(sluice::ComponentRegistry& registry) {
    // showMenuAd and ShowCloseButton are also the strings MenuAdPageHandler passes to CallLater,
    // so they must be changed in both places together.
    registry.RegisterOperations<MenuAdPageHandler>("MenuAdPageHandler")
        .Action("Open", &MenuAdPageHandler::Open)
        .Action("showMenuAd", &MenuAdPageHandler::showMenuAd)
        .Action("ShowCloseButton", &MenuAdPageHandler::ShowCloseButton)
        .Action("Close", &MenuAdPageHandler::Close)
        .Action("MenuAdClick", &MenuAdPageHandler::MenuAdClick);
    // FillCloseButton is not bound here; it takes the ring's value as an argument, while the three
    // bound operations take none.
    registry.RegisterOperations<GameAdController>("GameAdController")
        .Action("Open", &GameAdController::Open)
        .Action("Close", &GameAdController::Close)
        .Action("GameAdClick", &GameAdController::GameAdClick);
    // Start_VideoClip is left out because HouseAdsLink calls it directly with a file path.
    registry.RegisterOperations<VideoController>("VideoController")
        .Action("LoadGameAd", &VideoController::LoadGameAd)
        .Action("StopVideo", &VideoController::StopVideo);
    registry.RegisterOperations<MiniVideoAdController>("MiniVideoAdController")
        .Action("OpenAdvertisedGame", &MiniVideoAdController::OpenAdvertisedGame);
    registry.RegisterOperations<InternalAdvertisement>("InternalAdvertisement")
        .Action("OpenAdvertisedGame", &InternalAdvertisement::OpenAdvertisedGame);
    // CreateMGList needs an icon count and is reached through HouseAdsLink, not by name.
    registry.RegisterOperations<MoreGamesHandler>("MoreGamesHandler")
        .Action("Open", &MoreGamesHandler::Open)
        .Action("Close", &MoreGamesHandler::Close)
        .Action("SetMGList", &MoreGamesHandler::SetMGList)
        .Action("MGBtnClick", &MoreGamesHandler::MGBtnClick);
    // Open and Close are also called directly by the socialPanel hook, so a change to either
    // affects both routes.
    registry.RegisterOperations<SocialBtnsController>("SocialBtnsController")
        .Action("Open", &SocialBtnsController::Open)
        .Action("Close", &SocialBtnsController::Close)
        .Action("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
        .Action("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
        .Action("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
        .Action("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
    // The last name here differs from its method: "gamehideWebView" runs HideWebView. Callers must
    // use the string as written.
    registry.RegisterOperations<WebViewController>("WebViewController")
        .Action("ShowMoreGames", &WebViewController::ShowMoreGames)
        .Action("BackPressedAction", &WebViewController::BackPressedAction)
        .Action("OpenLink", &WebViewController::OpenLink)
        .Action("ExitApp", &WebViewController::ExitApp)
        .Action("gamehideWebView", &WebViewController::HideWebView);
    registry.RegisterOperations<PluginPages>("PluginPages")
        .Action("IconClicked", &PluginPages::IconClicked)
        .Action("CloseMoreGames", &PluginPages::CloseMoreGames)
        .Action("ExitYes", &PluginPages::ExitYes)
        .Action("ExitNo", &PluginPages::ExitNo);
}

}  // namespace game
