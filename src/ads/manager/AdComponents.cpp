#include "ads/manager/AdComponents.h"

#include "ads/config/XMLLoadHandler.h"
#include "ads/manager/AdManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterAdComponents(sluice::ComponentRegistry& registry) {
    registry.RegisterOperations<AdManager>("AdManager")
        .Action("OpenPrivacyPolicy", &AdManager::OpenPrivacyPolicy)
        .Action("OpenTermsOfService", &AdManager::OpenTermsOfService)
        .Action("GoToPush", &AdManager::GoToPush)
        .Action("LoadFirstScene", &AdManager::LoadFirstScene)
        .Action("HideLoading", &AdManager::HideLoading)
        .Action("RequestAd", &AdManager::RequestAd)
        .Action("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
        .Action("ShowAd", &AdManager::ShowAd)
        .Action("ShowAdOnPage", &AdManager::ShowAdOnPage)
        .Action("ShowRatePopUp", &AdManager::ShowRatePopUp)
        .Action("ShowSharePopUp", &AdManager::ShowSharePopUp)
        .Action("FacebookShare", &AdManager::FacebookShare)
        .Default(0)
        .Action("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
        .Default(0)
        .Action("TwitterFollow", &AdManager::TwitterFollow)
        .Default(0)
        .Action("FBLike", &AdManager::FBLike)
        .Default(0)
        .Action("InstagramFollow", &AdManager::InstagramFollow)
        .Default(0)
        .Action("ShowMoreGames", &AdManager::ShowMoreGames)
        .Action("ShowSocialBtns", &AdManager::ShowSocialBtns)
        .Action("HideSocialBtns", &AdManager::HideSocialBtns)
        .Action("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
        .Action("HideLCMoreGames", &AdManager::HideLCMoreGames)
        .Action("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
        .Action("ShowAchievements", &AdManager::ShowAchievements)
        .Action("CloseAllActivePopups", &AdManager::CloseAllActivePopups);

    registry.RegisterOperations<XMLLoadHandler>("XMLLoadHandler")
        .Sequence("LoadAllCommonXMLNew", &XMLLoadHandler::LoadAllCommonXMLNew)
        .Sequence("LoadMenuAdXML", &XMLLoadHandler::LoadMenuAdXML);
}

}  // namespace game
