#include "ads/manager/AdManager.h"

#include <algorithm>

#include "ads/adapters/AllAdsHandler.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "ads/config/XMLLoadHandler.h"
#include "ads/manager/AnalyticsSetup.h"
#include "engagement/RatePopHandler.h"
#include "engagement/SharePopHandler.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/WebViewPlugin.h"
#include "platform/links/LinkOpener.h"
#include "platform/net/Reachability.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "platform/video/FullScreenMovie.h"
#include "progression/CoinsClaimPopHandler.h"
#include "progression/IAPCallbacksHandler.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::Engine;
using sluice::StoredSettings;

namespace {
constexpr int kMenuSceneIndex = 1;
constexpr const char* kPushSceneName = "PushController";
double GameTime() {
    return sluice::GameClock::time();
}
}  // namespace

std::string AdManager::CategoryFile(GameCategory category) {
    switch (category) {
        case GameCategory::Driving:
            return "Driving.xml";
        case GameCategory::Simulation:
            return "Simulation.xml";
        case GameCategory::Action:
            return "Action.xml";
        case GameCategory::Racing:
            return "Racing.xml";
        case GameCategory::Casual:
            return "Casual.xml";
        case GameCategory::Tapping:
            return "Tapping.xml";
        case GameCategory::Match3:
            return "Match3.xml";
        case GameCategory::Other:
            return "Innovative.xml";
    }
    return {};
}

void AdManager::ResetStatics() {
    Instance = nullptr;
    settings = AdSettings{};
    videoRewardHandler = nullptr;
    loadGameAd = nullptr;
    socialPanel = nullptr;
    moreGamesStrip = nullptr;
    reachability = nullptr;
    promptsHeldBack = nullptr;
    AdAdapterHost::ResetStatics();
}

void AdManager::OnCreated() {
    Instance = this;
    ConfigurationOwner::SetCurrent(this);
    AdAdapterHost::SetCurrent(this);
    if (runsStartUp) {
        // A new run: the document's settings start from the build's.
        settings = AdSettings{};
        settings.ShareUrl = shareUrl;
    }
    CurrentMenuAdIndex = -1;
    settings.IsMoreGamesOn = 0;
    sessionPopupOpened = false;
    settings.LastAdShownTime = -static_cast<float>(settings.AdDelay);
    const std::string file = CategoryFile(gameCategory);
    MenuAdUrl = file.empty() ? std::string() : configHostUrl + file;
    if (!runsStartUp) return;
    if (!splashMovie.empty()) sluice::FullScreenMovie::Play(splashMovie);
    sluice::ScreenSleep::SetNeverSleep(true);
}

void AdManager::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
    if (ConfigurationOwner::Current() == this) ConfigurationOwner::SetCurrent(nullptr);
    if (AdAdapterHost::Current() == this) AdAdapterHost::SetCurrent(nullptr);
}

void AdManager::OnBecameActive() {
    listener_ = Engine::Current().scenes().AddLoadedListener(
        [this](sluice::Scene& scene, bool async) { OnSceneLoaded(scene, async); });
}

void AdManager::OnBecameInactive() {
    if (listener_) Engine::Current().scenes().RemoveLoadedListener(listener_);
    listener_ = 0;
}

void AdManager::BeforeFirstFrame() {
    if (!runsStartUp) return;
    if (Loading) Loading->Activate(true);
    LoadFirstScene();
    SessionCount =
        StoredSettings::GetInt(SaveKeys::sessionCount.name, SaveKeys::sessionCount.def) + 1;
    StoredSettings::SetInt(SaveKeys::sessionCount.name, SessionCount);
    sceneObject()->name = "AdManager";
    SetInitialAdIndex(false);
    SetInitialValues();
    if (Canvasobj) {
        const auto& children = Canvasobj->children();
        for (std::size_t i = 0; i + 3 < children.size(); ++i)
            Allpopups.emplace_back(children[i].get());
    }
    StoredSettings::SetInt(SaveKeys::levelsPageNavigationCount.name, 0);
    StoredSettings::SetInt(SaveKeys::upgradePageNavigationCount.name, 0);
}

void AdManager::LoadFirstScene() {
    if (Loading) Loading->Activate(false);
    // While the saved progress waits to open, a missing key is no sign of a first start.
    if (!StoredSettings::HasKey(SaveKeys::isGotWelcomeGift.name) &&
        !StoredSettings::IsWaitingToOpen() && openWelcomePage) {
        openWelcomePage();
        return;
    }
    if (IsMenuLoaded) return;
    if (Loading) Loading->Activate(true);
    menuWaitStart_ = GameTime();
    const XMLLoadHandler* loader = XMLLoadHandler::Instance;
    const bool read = loader && loader->IsXmlDataLoaded;
    float wait = MenuAdImageReady() ? 0 : kMenuFallbackSeconds;
    if (read && settings.MenuAdInPages[0] == 0) wait = 0;
    StartRoutine(OpenMenuScene(wait, false), "OpenMenuScene");
}

sluice::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await sluice::WaitSeconds(waitTime);
    if (IsMenuLoaded) co_return;
    CancelCall("OpenMenuScene");
    sluice::Log::Debug("start-up: opening the menu", IsFromXml ? " (configuration)" : "");
    Engine::Current().scenes().Load(kMenuSceneIndex);
    IsMenuLoaded = true;
}

void AdManager::OpenMenuSceneFromXml() {
    StartRoutine(OpenMenuScene(0, true), "OpenMenuScene");
}

void AdManager::OnSceneLoaded(sluice::Scene& scene, bool) {
    if (scene.buildIndex() != kMenuSceneIndex || !Loading || !Loading->activeOwn()) return;
    // Seen full for a moment, over the menu's first frames, rather than never.
    CallLater("HideLoading", kLoadingFullHold);
}

void AdManager::HideLoading() {
    if (Loading) Loading->Activate(false);
}

float AdManager::MenuWaitProgress() const {
    if (IsMenuLoaded) return 1;
    if (menuWaitStart_ < 0) return 0;
    return sluice::Clamp(static_cast<float>((GameTime() - menuWaitStart_) / kMenuFallbackSeconds),
                         0.0f, 1.0f);
}

void AdManager::SetInitialValues() {
    AllAdsHandler::settings.IsFBAdsOn = 0;
}

bool AdManager::IsNetworkAvailable() const {
    return reachability ? reachability() : sluice::Reachability::NetworkReachable();
}

void AdManager::ShowToast(const std::string& msg) {
    sluice::Toast::Show(msg);
}

void AdManager::OpenPrivacyPolicy() {
    sluice::LinkOpener::Open(privacyPolicyUrl);
}

void AdManager::OpenTermsOfService() {
    sluice::LinkOpener::Open(termsOfServiceUrl);
}

void AdManager::GoToPush() {
    Engine::Current().scenes().Load(kPushSceneName);
}

namespace {
// The rotation list names the third ad network (code 3).
bool NamesThirdAds(const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), 3) != list.end();
}
}  // namespace

void AdManager::ContinueAdRotations() {
    auto within = [](int& index, std::size_t size) {
        if (index < 0 || index >= static_cast<int>(size)) index = 0;
    };
    within(AdIndexAtRAdsList, settings.RotationAdsList.size());
    within(AdIndexAtVideoRAdsList, settings.RotationVideoAdsList.size());
    within(GameAdIndex, settings.GameAdsVidoLinkList.size());
    AllAdsHandler::IsEnableThirdAdsInterstital = NamesThirdAds(settings.RotationAdsList);
    AllAdsHandler::IsEnableThirdAdsReward = NamesThirdAds(settings.RotationVideoAdsList);
    AllAdsHandler::InitAdTypes();
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
    AdIndexAtRAdsList = -1;
    setNextInterstitialAdIndex();
    AdIndexAtVideoRAdsList = -1;
    setNextVideoAdIndex();
    GameAdIndex = -1;
    setNextGameAdIndex();
    AllAdsHandler::IsEnableThirdAdsInterstital = NamesThirdAds(settings.RotationAdsList);
    AllAdsHandler::IsEnableThirdAdsReward = NamesThirdAds(settings.RotationVideoAdsList);
    if (IsGotXmlData) AllAdsHandler::InitAdTypes();
}

namespace {
int Next(int index, std::size_t size) {
    return (size == 0 || index + 1 >= static_cast<int>(size)) ? 0 : index + 1;
}
}  // namespace

void AdManager::setNextInterstitialAdIndex() {
    AdIndexAtRAdsList = Next(AdIndexAtRAdsList, settings.RotationAdsList.size());
}
void AdManager::setNextVideoAdIndex() {
    AdIndexAtVideoRAdsList = Next(AdIndexAtVideoRAdsList, settings.RotationVideoAdsList.size());
}
void AdManager::setNextGameAdIndex() {
    GameAdIndex = Next(GameAdIndex, settings.GameAdsVidoLinkList.size());
}

AdNetworkSettings& AdManager::NetworkConfig() {
    return AllAdsHandler::settings;
}

bool AdManager::WelcomePageShowing() const {
    return welcomePageShowing && welcomePageShowing();
}

bool AdManager::MenuAdImageReady() const {
    for (const auto& picture : MenuAdTextures)
        if (!picture.empty()) return true;
    return false;
}

void AdManager::ShowLCMoreGames() {
    if (moreGamesStrip) moreGamesStrip(true);
}

void AdManager::HideLCMoreGames() {
    if (moreGamesStrip) moreGamesStrip(false);
}

void AdManager::ShowSocialBtns() {
    if (socialPanel) socialPanel(true);
}

void AdManager::HideSocialBtns() {
    if (socialPanel) socialPanel(false);
}

// --- Ad orchestration ---

namespace {

int StoredSessionCount() {
    return StoredSettings::GetInt(SaveKeys::sessionCount.name, 1);
}

// "9_Start" for levels up to 9, the generic key above.
std::string LevelMarker(int level, const char* suffix, const char* generic) {
    return level <= 9 ? std::to_string(level) + suffix : std::string(generic);
}

}  // namespace

void AdManager::Mark(const std::string& key) {
    if (!StoredSettings::HasKey(key)) StoredSettings::SetInt(key, 1);
}

bool AdManager::ShowMenuAdOn(int position, bool opened) {
    const auto p = static_cast<std::size_t>(position);
    if (settings.MenuAdInPages[p] != 1 || opened || CurrentMenuAdIndex < 0 ||
        CurrentMenuAdIndex >= static_cast<int>(MenuAdTextures.size()) ||
        MenuAdTextures[static_cast<std::size_t>(CurrentMenuAdIndex)].empty())
        return false;
    if (openMenuAdPage)
        openMenuAdPage(CurrentMenuAdIndex);
    else
        sluice::Log::Info("menu ad: image ", CurrentMenuAdIndex, " would open on page position ",
                          position);
    return true;
}

void AdManager::ShowInterstitialAfter(float seconds) {
    // With no delay it shows before the page changes (a delayed call would come a frame late,
    // when the next page has been reported).
    if (seconds <= 0) {
        ShowAd();
        return;
    }
    const double due = GameTime() + seconds;
    auto at = std::upper_bound(interstitialsDue_.begin(), interstitialsDue_.end(), due,
                               [](double d, const auto& entry) { return d < entry.first; });
    interstitialsDue_.insert(at, {due, pageReports_});
    CallLater("ShowAdOnPage", seconds);
}

void AdManager::ShowAdOnPage() {
    if (interstitialsDue_.empty()) return;
    const int report = interstitialsDue_.front().second;
    interstitialsDue_.pop_front();
    if (report != pageReports_) {
        sluice::Log::Info("interstitial dropped: its page was left before it was due");
        return;
    }
    ShowAd();
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int) {
    ++pageReports_;
    const auto& pages = settings.AdInPages;
    const bool onlyOnce = settings.IsMenuAdOnlyOnce == 1;
    switch (CurrentPage) {
        case Menu:
            if (ShowMenuAdOn(0, IsMenuAdOpenedInMenu) && onlyOnce) IsMenuAdOpenedInMenu = true;
            if (pages[1] == 2 || pages[2] == 3) RequestAd();
            RequestRewardVideo();
            Mark("MenuEvent");
            break;
        case LvlSelection:
            CurrentPageName = "LevelSelection";
            RequestRewardVideo();
            if (pages[1] == 2) ShowInterstitialAfter(settings.LsAdDelay);
            if (ShowMenuAdOn(1, IsMenuAdOpenedInLvlSelection) && onlyOnce)
                IsMenuAdOpenedInLvlSelection = true;
            Mark("LevelSelectionEvent");
            break;
        case Upgrade:
            RequestRewardVideo();
            if (pages[2] == 3) ShowInterstitialAfter(settings.LsAdDelay);
            if (ShowMenuAdOn(2, IsMenuAdOpenedInUpgrade) && onlyOnce)
                IsMenuAdOpenedInUpgrade = true;
            Mark("UpgradeEvent");
            break;
        case InGame:
            RequestRewardVideo();
            if (pages[3] == 4 || pages[4] == 5 || pages[5] == 6)
                CallLater("RequestAd", settings.AdCallDelay);
            Mark(LevelMarker(LvlNo, "_Start", "StartEvent"));
            break;
        case LC:
            CurrentPageName = "Complete";
            CheckAndDisplayPopUp(LvlNo);
            if (pages[3] == 4) ShowInterstitialAfter(settings.LcAdDelay);
            break;
        case LF:
            CurrentPageName = "Fail";
            if (pages[5] == 6) ShowInterstitialAfter(settings.LfAdDelay);
            break;
        case PreLF:
            if (pages[4] == 5) ShowInterstitialAfter(settings.PreLfAdDelay);
            break;
        case LCPage:
            CurrentPageName = "Complete";
            Mark(LevelMarker(LvlNo, "_Complete", "CompleteEvent"));
            if (ShowMenuAdOn(3, IsMenuAdOpenedInLC)) IsMenuAdOpenedInLC = true;
            break;
        case LFPage:
            CurrentPageName = "Fail";
            Mark(LevelMarker(LvlNo, "_Fail", "FailEvent"));
            if (ShowMenuAdOn(4, IsMenuAdOpenedInLF)) IsMenuAdOpenedInLF = true;
            break;
        default:
            break;
    }
    if (AnalyticsSetup::Instance)
        AnalyticsSetup::Instance->SetGameAnalyticsEvent(CurrentPage, LvlNo);
}

void AdManager::RequestAd() {
    if (!IsNetworkAvailable()) return;
    CancelCall("RequestAdWithDelay");
    const double due = settings.LastAdShownTime + settings.AdDelay;
    const double now = GameTime();
    if (now < due)
        CallLater("RequestAdWithDelay", static_cast<float>((due - now) * 0.5));
    else
        RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
    try {
        SessionCount = StoredSessionCount();
        if (SessionCount < settings.AdsStartFromSession) return;
        AllAdsHandler* all = AllAdsHandler::Instance;
        if (all) all->RequestNextAdInFail = 0;
        const auto& list = settings.RotationAdsList;
        if (list.empty() || AdIndexAtRAdsList < 0 ||
            AdIndexAtRAdsList >= static_cast<int>(list.size()))
            return;
        switch (list[static_cast<std::size_t>(AdIndexAtRAdsList)]) {
            case 2:
                if (all) all->RequestAdmobInterstitial();
                break;
            case 4:
                if (FacebookAdHandler::Instance) FacebookAdHandler::Instance->LoadFBInterstitial();
                break;
            case 5:
                if (!settings.GameAdsVidoLinkList.empty() && loadGameAd) loadGameAd();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        sluice::Log::Error("interstitial request failed: ", e.what());
    }
}

void AdManager::ShowAd() {
    SessionCount = StoredSessionCount();
    if (SessionCount < settings.AdsStartFromSession) return;
    const double now = GameTime();
    if (SessionCount == 1 && now < settings.AdStartdelay) return;
    const auto& list = settings.RotationAdsList;
    if (AdIndexAtRAdsList < 0 || list.empty() ||
        AdIndexAtRAdsList >= static_cast<int>(list.size()) ||
        now < settings.LastAdShownTime + settings.AdDelay)
        return;
    AllAdsHandler* all = AllAdsHandler::Instance;
    switch (list[static_cast<std::size_t>(AdIndexAtRAdsList)]) {
        case 2:
            if (all) all->ShowAdmobInterstitial();
            break;
        case 3:
            if (all) all->ShowThirdAdsAd();
            break;
        case 4:
            if (FacebookAdHandler::Instance) FacebookAdHandler::Instance->ShowFBInterstitial();
            break;
        case 5:
            if (all) all->ShowGameAd();
            break;
        default:
            break;
    }
    // Every turn, one that showed nothing included, restarts the gap and moves the rotation.
    settings.LastAdShownTime = static_cast<float>(now);
    setNextInterstitialAdIndex();
}

void AdManager::RequestRewardVideo() {
    try {
        for (int code : settings.RotationVideoAdsList) {
            if (code == 2 && AllAdsHandler::Instance)
                AllAdsHandler::Instance->RequestAdmobRewardBasedVideo();
            else if (code == 4 && FacebookAdHandler::Instance)
                FacebookAdHandler::Instance->LoadFBRewardedVideo();
        }
    } catch (const std::exception& e) {
        sluice::Log::Error("rewarded video request failed: ", e.what());
    }
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    VideoRewardCoins = coins;
    VideoRewardType = type;
    ShowCurrentRewardedVideo();
}

void AdManager::ShowRewardVideoWithCallback(std::function<void(bool)> cb) {
    RewardSuccessEvent = std::move(cb);
    ShowCurrentRewardedVideo();
}

void AdManager::ShowCurrentRewardedVideo() {
    const auto& list = settings.RotationVideoAdsList;
    if (AdIndexAtVideoRAdsList < 0 || list.empty() ||
        AdIndexAtVideoRAdsList >= static_cast<int>(list.size()))
        return;
    AllAdsHandler* all = AllAdsHandler::Instance;
    switch (list[static_cast<std::size_t>(AdIndexAtVideoRAdsList)]) {
        case 2:
            if (all) all->ShowAdmobRewardBasedVideo();
            break;
        case 3:
            if (all) all->ShowThirdAdsRewardedVideoAd();
            break;
        case 4:
            if (FacebookAdHandler::Instance) FacebookAdHandler::Instance->ShowFBRewardBasedVideo();
            break;
        default:
            break;
    }
    setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        RewardVideoCallback callback = std::move(RewardSuccessEvent);
        RewardSuccessEvent = nullptr;
        callback(isRewarded);
        return;
    }
    if (videoRewardHandler)
        videoRewardHandler(isRewarded, VideoRewardCoins, VideoRewardType);
    else
        sluice::Log::Info("rewarded video ended (", isRewarded ? "rewarded" : "not rewarded",
                          ") with no reward handler for ", VideoRewardCoins, " coins");
}

void AdManager::SetCurrentMenuAdIndex() {
    if (!MenuAdImageReady()) return;
    const int size = static_cast<int>(MenuAdTextures.size());
    do {
        CurrentMenuAdIndex = CurrentMenuAdIndex + 1 >= size ? 0 : CurrentMenuAdIndex + 1;
    } while (MenuAdTextures[static_cast<std::size_t>(CurrentMenuAdIndex)].empty());
}

// --- Prompt chaining, social links and delayed rewards ---

namespace {

bool Listed(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool FlagIsFalse(std::string_view key) {
    return StoredSettings::GetString(key, "false") == "false";
}

}  // namespace

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    const bool online = IsNetworkAvailable();
    if (settings.IsAppReviewOn == 1 && online && Listed(settings.RatingPopInLevels, LvlNo) &&
        FlagIsFalse(SaveKeys::isRated.name)) {
        CallLater("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && Listed(settings.SharingPopInLevels, LvlNo) &&
        FlagIsFalse(SaveKeys::isFBShared.name)) {
        CallLater("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::ShowRatePopWithCallback(int LvlNo, std::function<void()> SuccessCallback) {
    RateSuccessEvent = std::move(SuccessCallback);
    CheckAndDisplayRatePopUp(LvlNo);
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
    if (IsNetworkAvailable() && Listed(settings.RatingPopInLevels, LvlNo) &&
        FlagIsFalse(SaveKeys::isRated.name) && settings.IsAppReviewOn == 0) {
        CallLater("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    RatePopupCheckDone();
    return false;
}

void AdManager::RatePopupCheckDone() {
    if (!RateSuccessEvent) return;
    RatePopupCallback callback = std::move(RateSuccessEvent);
    RateSuccessEvent = nullptr;
    callback();
}

bool AdManager::HoldPrompt(std::string_view operation) {
    if (!promptsHeldBack || !promptsHeldBack()) return false;
    CallLater(operation, kHeldPromptRetry);
    return true;
}

void AdManager::ShowRatePopUp() {
    if (HoldPrompt("ShowRatePopUp")) return;
    if (RatePopHandler::Instance) {
        RatePopHandler::Instance->Open();
        return;
    }
    // No prompt to wait for: the level goes on.
    sluice::Log::Warning("prompts: no rate popup in this scene");
    RatePopupCheckDone();
}

void AdManager::ShowSharePopUp() {
    if (HoldPrompt("ShowSharePopUp")) return;
    if (SharePopHandler::Instance)
        SharePopHandler::Instance->Open();
    else
        sluice::Log::Warning("prompts: no share popup in this scene");
}

void AdManager::CheckUpgradeUnlockPopup(int, std::function<void()> SuccessCallback) {
    UpgradeSuccessEvent = std::move(SuccessCallback);
    UpgradeUnlockPopupCheckDone();
}

void AdManager::UpgradeUnlockPopupCheckDone() {
    if (!UpgradeSuccessEvent) return;
    UpgradeUnlockCallback callback = std::move(UpgradeSuccessEvent);
    UpgradeSuccessEvent = nullptr;
    callback();
}

void AdManager::FacebookShare(int rewardCoins) {
    const bool shared = sluice::WebViewPlugin::CallStatic(sluice::WebViewPlugin::kClassName,
                                                          "FBShare", {settings.ShareUrl});
    if (!shared) {
        sluice::Log::Warning("prompts: the share call failed; no coins");
        return;
    }
    // A share pays its coins once: the game counts as shared from then on, as after the prompt.
    const bool sharedBefore =
        StoredSettings::GetString(SaveKeys::isFBShared.name, "false") == "true";
    if (rewardCoins <= 0 || sharedBefore) return;
    StoredSettings::SetString(SaveKeys::isFBShared.name, "true");
    StartRoutine(AddCoinsWithDelay(kSocialGrantDelay, rewardCoins, RewardDescType::Sharing));
}

void AdManager::FollowPage(const std::string& url, std::string_view flag, int rewardCoins) {
    // Each follow pays once: a press with its flag already stored only opens the page.
    const bool usedBefore = StoredSettings::GetString(flag, "false") == "true";
    sluice::LinkOpener::Open(url);
    StoredSettings::SetString(flag, "true");
    if (rewardCoins > 0 && !usedBefore) StartRoutine(AddFollowCoinsWithDelay(rewardCoins));
}

sluice::Routine AdManager::AddFollowCoinsWithDelay(int coins) {
    co_await sluice::WaitSeconds(kSocialGrantDelay);
    if (!IAPCallbacksHandler::Instance) {
        sluice::Log::Warning("prompts: no reward handler for ", coins, " coins");
        co_return;
    }
    IAPCallbacksHandler::Instance->AddCoins(coins, RewardDescType::Other, game::RewardType::Coins);
    // The popup thanks the player for what they did: a follow is not a share.
    if (CoinsClaimPopHandler* claim = CoinsClaimPopHandler::Instance; claim && claim->Desc)
        claim->Desc->text = kFollowThanks;
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
    FollowPage(videoChannelUrl, SaveKeys::youtubeUsed.name, rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
    FollowPage(twitterPageUrl, SaveKeys::twitterUsed.name, rewardCoins);
}

void AdManager::FBLike(int rewardCoins) {
    FollowPage(facebookPageUrl, SaveKeys::facebookUsed.name, rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
    FollowPage(instagramPageUrl, SaveKeys::instagramUsed.name, rewardCoins);
}

void AdManager::ShowMoreGames() {
    sluice::LinkOpener::Open(developerPageUrl);
}

sluice::Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    co_await sluice::WaitSeconds(waitTime);
    if (IAPCallbacksHandler::Instance)
        IAPCallbacksHandler::Instance->AddCoins(coins, TypeofDesc, game::RewardType::Coins);
    else
        sluice::Log::Warning("prompts: no reward handler for ", coins, " coins");
}

bool AdManager::AnyPopupActive() const {
    for (const auto& popup : Allpopups)
        if (popup && popup->activeOwn()) return true;
    return false;
}

void AdManager::CloseAllActivePopups() {
    for (const auto& popup : Allpopups) {
        if (!popup) continue;
        if (popup->activeOwn()) popup->Activate(false);
        if (auto* rate = popup->Get<RatePopHandler>()) rate->Close();
    }
}

}  // namespace game
