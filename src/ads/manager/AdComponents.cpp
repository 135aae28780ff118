/*
 * Ties operation names to code, so that an action held as text can reach the ad manager or the
 * configuration loader. The manager's own methods are given as member pointers; work done by its
 * rotation and prompts parts goes through small lambdas that pick the part from the manager they
 * receive. None of the operations runs here: they are called later, on the object addressed.
 */
#include "ads/manager/AdComponents.h"

#include "ads/config/XMLLoadHandler.h"
#include "ads/manager/AdManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace game {

void RegisterAdComponents(sluice::ComponentRegistry& registry) {
    // The strings are what callers hold: AdManager asks for "HideLoading" by name through
    // CallLater, so an entry renamed here must be renamed there and in the scene data too. The
    // five coin operations take a whole number, and the Default(0) after each gives the amount for
    // a caller that supplies none.
    registry.RegisterOperations<AdManager>("AdManager")
        .Action("OpenPrivacyPolicy", &AdManager::OpenPrivacyPolicy)
        .Action("OpenTermsOfService", &AdManager::OpenTermsOfService)
        .Action("GoToPush", &AdManager::GoToPush)
        .Action("LoadFirstScene", &AdManager::LoadFirstScene)
        .Action("HideLoading", &AdManager::HideLoading)
        .Action("RequestAd", [](AdManager& a) { a.rotation.RequestAd(); })
        .Action("RequestAdWithDelay", [](AdManager& a) { a.rotation.RequestAdWithDelay(); })
        .Action("ShowAd", [](AdManager& a) { a.rotation.ShowAd(); })
        .Action("ShowAdOnPage", [](AdManager& a) { a.rotation.ShowAdOnPage(); })
        .Action("ShowRatePopUp", [](AdManager& a) { a.prompts.ShowRatePopUp(); })
        .Action("ShowSharePopUp", [](AdManager& a) { a.prompts.ShowSharePopUp(); })
        .Action("FacebookShare", [](AdManager& a, int coins) { a.prompts.FacebookShare(coins); })
        .Default(0)
        .Action("YoutubeSubscribe",
                [](AdManager& a, int coins) { a.prompts.YoutubeSubscribe(coins); })
        .Default(0)
        .Action("TwitterFollow", [](AdManager& a, int coins) { a.prompts.TwitterFollow(coins); })
        .Default(0)
        .Action("FBLike", [](AdManager& a, int coins) { a.prompts.FBLike(coins); })
        .Default(0)
        .Action("InstagramFollow",
                [](AdManager& a, int coins) { a.prompts.InstagramFollow(coins); })
        .Default(0)
        .Action("ShowMoreGames", [](AdManager& a) { a.prompts.ShowMoreGames(); })
        .Action("ShowSocialBtns", [](AdManager& a) { a.prompts.ShowSocialBtns(); })
        .Action("HideSocialBtns", [](AdManager& a) { a.prompts.HideSocialBtns(); })
        .Action("ShowLCMoreGames", [](AdManager& a) { a.prompts.ShowLCMoreGames(); })
        .Action("HideLCMoreGames", [](AdManager& a) { a.prompts.HideLCMoreGames(); })
        .Action("ShowLeaderBoards", [](AdManager& a) { a.prompts.ShowLeaderBoards(); })
        .Action("ShowAchievements", [](AdManager& a) { a.prompts.ShowAchievements(); })
        .Action("CloseAllActivePopups", [](AdManager& a) { a.prompts.CloseAllActivePopups(); });

    // Sequences are registered apart from actions because they can run on over several frames.
    registry.RegisterOperations<XMLLoadHandler>("XMLLoadHandler")
        .Sequence("LoadAllCommonXMLNew", &XMLLoadHandler::LoadAllCommonXMLNew)
        .Sequence("LoadMenuAdXML", &XMLLoadHandler::LoadMenuAdXML);
}

}  // namespace game
