/*
 * Runs start-up, holds the ad rotation and the prompts, and opens the menu scene. OnCreated
 * prepares the settings and registers this object; BeforeFirstFrame then calls LoadFirstScene,
 * which opens the welcome page or starts a wait for the menu ad. Either the end of that wait or
 * OpenMenuSceneFromXml loads the menu, and IsMenuLoaded stops the one that comes second. Once the
 * menu has loaded, OnSceneLoaded has the loading page taken away. The settings are static, so they
 * outlast a single manager.
 */
#include "ads/manager/AdManager.h"

#include "ads/adapters/AllAdsHandler.h"
#include "ads/config/XMLLoadHandler.h"
#include "ads/manager/AnalyticsSetup.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/device/ScreenSleep.h"
#include "platform/links/LinkOpener.h"
#include "platform/net/Reachability.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Toast.h"
#include "platform/video/FullScreenMovie.h"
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

// A value outside the enumeration gives an empty name, and OnCreated then leaves MenuAdUrl empty
// instead of pointing it at the bare host.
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

// Besides its own statics this clears hooks held by the reward, rotation, prompt and adapter
// types, so that callbacks from an earlier run do not linger.
void AdManager::ResetStatics() {
    Instance = nullptr;
    settings = AdSettings{};
    reachability = nullptr;
    RewardedVideos::videoRewardHandler = nullptr;
    AdRotation::loadGameAd = nullptr;
    EngagementPrompts::ResetStatics();
    AdAdapterHost::ResetStatics();
}

std::unique_ptr<sluice::Component> AdManager::Clone() const {
    auto copy = std::make_unique<AdManager>(*this);
    // The copied parts would otherwise still have the original manager as their owner.
    copy->rotation.SetOwner(*copy);
    copy->prompts.SetOwner(*copy);
    return copy;
}

void AdManager::OnCreated() {
    Instance = this;
    ConfigurationOwner::SetCurrent(this);
    AdAdapterHost::SetCurrent(this);
    if (runsStartUp) {
        // A new run: the document's settings start from the build's.
        settings = AdSettings{};
        settings.ShareUrl = build.shareUrl;
    }
    rotation.CurrentMenuAdIndex = -1;
    // Cleared even without start-up, when the settings are not reset: the more-games switch has to
    // be turned on anew.
    settings.IsMoreGamesOn = 0;
    sessionPopupOpened = false;
    // Placed one full delay in the past: a delay of 30 gives -30, so at clock time 0 the gap is
    // already 30. This must follow the reset above, which sets AdDelay.
    settings.LastAdShownTime = -static_cast<float>(settings.AdDelay);
    const std::string file = CategoryFile(build.gameCategory);
    build.MenuAdUrl = file.empty() ? std::string() : build.configHostUrl + file;
    if (!runsStartUp) return;
    if (!build.splashMovie.empty()) sluice::FullScreenMovie::PlayAsset(build.splashMovie);
    sluice::ScreenSleep::SetNeverSleep(true);
}

void AdManager::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
    if (ConfigurationOwner::Current() == this) ConfigurationOwner::SetCurrent(nullptr);
    if (AdAdapterHost::Current() == this) AdAdapterHost::SetCurrent(nullptr);
}

void AdManager::OnBecameActive() {
    // The listener captures this object, so it has to be removed when the object goes inactive; 0
    // marks that none is registered.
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
    if (canvasObject) {
        const auto& children = canvasObject->children();
        // Takes the children except the last three: with 8, indexes 0 to 4; with 3 or fewer, none.
        // Adding 3 to i, rather than subtracting it from the unsigned size, avoids wrapping below
        // zero.
        for (std::size_t i = 0; i + 3 < children.size(); ++i)
            prompts.allPopups.emplace_back(children[i].get());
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
        // No menu wait is started on this path; LoadFirstScene has to be called again for that.
        return;
    }
    if (IsMenuLoaded) return;
    if (Loading) Loading->Activate(true);
    menuWaitStart_ = GameTime();
    const XMLLoadHandler* loader = XMLLoadHandler::Instance;
    const bool read = loader && loader->IsXmlDataLoaded;
    // The wait gives the menu ad's image time to arrive. It is dropped when the image is ready, or
    // when the configuration has been read and its first page entry is 0.
    float wait = rotation.MenuAdImageReady() ? 0 : kMenuFallbackSeconds;
    if (read && settings.MenuAdInPages[0] == 0) wait = 0;
    StartRoutine(OpenMenuScene(wait, false), "OpenMenuScene");
}

sluice::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await sluice::WaitSeconds(waitTime);
    // Checked after the wait, because another run of this routine may have opened the menu
    // meanwhile; without it the scene would load twice.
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
    // A negative start means the wait has not begun. Halfway through the fallback time the result
    // is 0.5, and the clamp holds it at 1 if the menu is late.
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
    sluice::LinkOpener::Open(build.privacyPolicyUrl);
}

void AdManager::OpenTermsOfService() {
    sluice::LinkOpener::Open(build.termsOfServiceUrl);
}

void AdManager::GoToPush() {
    Engine::Current().scenes().Load(kPushSceneName);
}

AdNetworkSettings& AdManager::NetworkConfig() {
    return AllAdsHandler::settings;
}

bool AdManager::WelcomePageShowing() const {
    // An unset hook counts as not showing.
    return welcomePageShowing && welcomePageShowing();
}

void AdManager::RunActions(PageType page, int level, int) {
    rotation.RunActions(page, level);
    if (AnalyticsSetup::Instance) AnalyticsSetup::Instance->SetGameAnalyticsEvent(page, level);
}

}  // namespace game
