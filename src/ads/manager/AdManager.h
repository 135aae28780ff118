#pragma once
// The ad and engagement framework's manager: the one component the scene data places, and the
// name the configuration, the ad adapters and the screens reach. It runs the start-up on the
// first scene: the splash movie, session counting, the welcome page on the first start, and
// opening the menu as soon as the configuration allows it or after a short fallback wait (game
// time). It offers the connectivity check, toasts and the privacy-policy and terms links. Page
// reports and ads go to `rotation`, rewarded videos to `videos`, rate/share prompts and social
// follows to `prompts`; the named operations of the scene data forward to them.
#include <functional>
#include <memory>
#include <string>

#include "ads/adapters/AdAdapterHost.h"
#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"
#include "ads/config/ConfigurationOwner.h"
#include "ads/config/GamesList.h"
#include "ads/manager/AdBuildSettings.h"
#include "ads/manager/AdRotation.h"
#include "ads/manager/EngagementPrompts.h"
#include "ads/manager/RewardedVideos.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progression/RewardKinds.h"

namespace sluice {
class Scene;
class SceneObject;
}  // namespace sluice

namespace game {

class AdManager : public sluice::ComponentOf<AdManager>,
                  public ConfigurationOwner,
                  public AdAdapterHost,
                  public GamesList {
  public:
    using PageType = AdRotation::PageType;
    using enum AdRotation::PageType;
    using RewardType = game::RewardType;
    using RewardDescType = game::RewardDescType;
    using GameCategory = game::GameCategory;
    using GameResolution = game::GameResolution;

    static constexpr float kMenuFallbackSeconds = 4;

    // Null unless an ad manager exists. The screens use the second name.
    static inline AdManager* Instance = nullptr;

    // The configuration document's settings for the whole run.
    static inline AdSettings settings;
    // Replaces the platform's reachability answer (tests); null: ask the platform.
    static inline std::function<bool()> reachability;

    // Scene data.
    AdBuildSettings build;
    bool runsStartUp = false;  // the first scene's manager; one placed elsewhere only answers
    sluice::Ref<sluice::SceneObject> Loading;
    sluice::Ref<sluice::SceneObject> canvasObject;
    int WelcomeGiftReward = 0;
    // Opens the welcome page; none: there is none and start-up goes on to the menu.
    std::function<void()> openWelcomePage;
    std::function<bool()> welcomePageShowing;

    int SessionCount = 0;
    bool IsMenuLoaded = false;  // the menu scene has been requested (once per run)
    bool menuAdLoaded = false;
    bool sessionPopupOpened = false;

    AdRotation rotation{*this};
    RewardedVideos videos;
    EngagementPrompts prompts{*this};

    // The category document's file name for a category; empty for one outside the list.
    static std::string CategoryFile(GameCategory category);
    static void ResetStatics();

    // A copy whose parts answer to the copy.
    std::unique_ptr<sluice::Component> Clone() const override;
    void OnCreated() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;
    void BeforeFirstFrame() override;
    void OnDestroyed() override;

    void LoadFirstScene();
    sluice::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    // How far the wait for the menu has come, 0..1 of its longest wait; 1 once the menu is on
    // its way. The loading overlay's bar shows it.
    float MenuWaitProgress() const;
    // The overlay stays this long over the new menu, its bar full, before it goes.
    static constexpr float kLoadingFullHold = 0.25f;
    void HideLoading();
    void OnSceneLoaded(sluice::Scene& scene, bool async);
    void SetInitialValues();
    bool IsNetworkAvailable() const;
    void ShowToast(const std::string& msg) override;
    void OpenPrivacyPolicy();
    void OpenTermsOfService();
    void GoToPush();

    // AdAdapterHost.
    void SetInitialAdIndex(bool IsGotXmlData) override { rotation.SetInitialAdIndex(IsGotXmlData); }
    bool MenuOpened() const override { return IsMenuLoaded; }
    void ContinueAdRotations() override { rotation.ContinueAdRotations(); }
    void setNextGameAdIndex() override { rotation.setNextGameAdIndex(); }
    void SetCurrentMenuAdIndex() override { rotation.SetCurrentMenuAdIndex(); }
    void VideoWatchedSuccessfully(bool isRewarded) override {
        videos.VideoWatchedSuccessfully(isRewarded);
    }
    std::string MarkerPageName() const override { return rotation.CurrentPageName; }
    const std::vector<int>& InterstitialRotation() const override {
        return settings.RotationAdsList;
    }

    // Every page change and level event: the ads and prompts it calls for, then the level
    // analytics event.
    virtual void RunActions(PageType page, int level, int score);
    // Calls cb once: at once when no rate prompt is due, else when the prompt closes.
    virtual void ShowRatePopWithCallback(int level, std::function<void()> cb) {
        prompts.ShowRatePopWithCallback(level, std::move(cb));
    }
    // See RewardedVideos::ShowRewardVideoWithCallback.
    virtual void ShowRewardVideoWithCallback(std::function<void(bool)> cb) {
        videos.ShowRewardVideoWithCallback(std::move(cb));
    }
    virtual void CheckUpgradeUnlockPopup(int level, std::function<void()> cb) {
        prompts.CheckUpgradeUnlockPopup(level, std::move(cb));
    }
    // Asks the more-games strip to open; nothing visible in this game.
    virtual void ShowLCMoreGames() { prompts.ShowLCMoreGames(); }

    // ConfigurationOwner.
    std::string CommonDocumentUrl() const override { return build.commonDocumentUrl; }
    AdSettings& AdConfig() override { return settings; }
    AdNetworkSettings& NetworkConfig() override;
    void OpenMenuSceneFromXml() override;
    bool WelcomePageShowing() const override;
    std::string CategoryDocumentUrl() const override { return build.MenuAdUrl; }
    GamesList* Games() override { return this; }
    bool LandscapePictures() const override {
        return build.Game_Resolution == GameResolution::LandScape;
    }

  private:
    int listener_ = 0;
    double menuWaitStart_ = -1;  // game time the wait for the menu began; -1: not yet
};

}  // namespace game
