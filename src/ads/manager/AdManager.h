#pragma once
// The ad and engagement framework's manager. On the first scene it runs the start-up: the
// splash movie, session counting, the welcome page on the first start, and opening the menu as
// soon as the configuration allows it or after a short fallback wait (game time). It owns the
// settings the configuration document fills, and offers the connectivity check, toasts and the
// privacy-policy and terms links. Every page change and level event comes to RunActions, which
// preloads and shows interstitials by rotation, gap and session rules, plays rewarded videos
// for the video buttons, writes first-occurrence markers and sends the level analytics event.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/adapters/AdAdapterHost.h"
#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"
#include "ads/config/ConfigurationOwner.h"
#include "ads/config/GamesList.h"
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
    enum PageType {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,
        LF = 5,
        PreLF = 6,
        PLFToLF = 7,
        PLFToGame = 8,
        PauseReset = 9,
        LCPage = 10,
        LFPage = 11,
    };
    using RewardType = game::RewardType;
    using RewardDescType = game::RewardDescType;
    enum class GameCategory {
        Driving = 0,
        Simulation = 1,
        Action = 2,
        Racing = 3,
        Casual = 4,
        Tapping = 5,
        Match3 = 6,
        Other = 7
    };
    enum class GameResolution { LandScape = 0, Portrait = 1 };

    static constexpr float kMenuFallbackSeconds = 4;

    // Null unless an ad manager exists. The screens use the second name.
    static inline AdManager* Instance = nullptr;

    // The configuration document's settings for the whole run.
    static inline AdSettings settings;

    // Scene data.
    bool runsStartUp = false;  // the first scene's manager; one placed elsewhere only answers
    sluice::Ref<sluice::SceneObject> Loading;
    GameCategory gameCategory = GameCategory::Casual;
    GameResolution Game_Resolution = GameResolution::Portrait;
    std::string configHostUrl;      // base address of the configuration host, ends with "/"
    std::string commonDocumentUrl;  // configHostUrl followed by "allcomman.xml"
    std::string MenuAdUrl;          // the category document, chosen when created
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    std::string shareUrl;     // the built-in share link the settings start from
    std::string splashMovie;  // file played full screen when created; empty: none
    sluice::Ref<sluice::SceneObject> Canvasobj;
    float PopUpDelayTime = 1.0f;
    int WelcomeGiftReward = 0;
    // Opens the welcome page; none: there is none and start-up goes on to the menu.
    std::function<void()> openWelcomePage;
    std::function<bool()> welcomePageShowing;

    int SessionCount = 0;
    bool IsMenuLoaded = false;  // the menu scene has been requested (once per run)
    bool menuAdLoaded = false;
    bool sessionPopupOpened = false;
    int CurrentMenuAdIndex = -1;
    std::vector<sluice::Ref<sluice::SceneObject>> Allpopups;
    int AdIndexAtRAdsList = -1;
    int AdIndexAtVideoRAdsList = -1;
    int GameAdIndex = -1;

    // Ad orchestration (game time for every delay and gap).
    using RewardVideoCallback = std::function<void(bool rewarded)>;
    std::string CurrentPageName;  // "LevelSelection", "Complete" or "Fail": the last reported
    bool IsMenuAdOpenedInMenu = false;
    bool IsMenuAdOpenedInLvlSelection = false;
    bool IsMenuAdOpenedInUpgrade = false;
    bool IsMenuAdOpenedInLC = false;
    bool IsMenuAdOpenedInLF = false;
    int VideoRewardCoins = 0;  // the pending video without callback pays these
    RewardType VideoRewardType = RewardType::WelcomeGift;
    RewardVideoCallback RewardSuccessEvent;  // the pending video's completion callback
    // The reward handler that pays a video without callback (rewarded, coins, kind); without
    // one the outcome is only logged.
    static inline std::function<void(bool, int, RewardType)> videoRewardHandler;
    // Opens the menu-ad page with the image at an index of MenuAdTextures; without one the
    // decision is only logged.
    std::function<void(int imageIndex)> openMenuAdPage;
    float menuAdDelay = 1.0f;  // seconds from opening the menu-ad page to showing it
    // Fetches the current house game-ad video (rotation code 5); set by the house ads.
    static inline std::function<void()> loadGameAd;
    // Open (true) or close the social follow panel and the more-games strip; set by the house
    // ads. Null: there is none.
    static inline std::function<void(bool open)> socialPanel;
    static inline std::function<void(bool open)> moreGamesStrip;
    // Replaces the platform's reachability answer (tests); null: ask the platform.
    static inline std::function<bool()> reachability;
    // True while a prompt must wait (a tutorial hint is on screen or due); set by the game.
    static inline std::function<bool()> promptsHeldBack;
    static constexpr float kHeldPromptRetry = 0.5f;

    // The category document's file name for a category; empty for one outside the list.
    static std::string CategoryFile(GameCategory category);
    static void ResetStatics();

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

    void SetInitialAdIndex(bool IsGotXmlData) override;
    bool MenuOpened() const override { return IsMenuLoaded; }
    void ContinueAdRotations() override;
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void setNextGameAdIndex() override;
    void SetCurrentMenuAdIndex() override;

    void RequestAd();
    void RequestAdWithDelay();
    void ShowAd();
    // The delayed interstitial of a page report: shown (as ShowAd) only while no later page
    // has been reported, so one due after the player moved on never covers the next page.
    void ShowAdOnPage();
    void RequestRewardVideo();
    void ShowRewardVideo(int coins, RewardType type);
    // AdAdapterHost.
    void VideoWatchedSuccessfully(bool isRewarded) override;
    std::string MarkerPageName() const override { return CurrentPageName; }
    const std::vector<int>& InterstitialRotation() const override {
        return settings.RotationAdsList;
    }

    virtual void RunActions(PageType page, int level, int score);

    // Prompt chaining, social links and delayed rewards. Prompts open PopUpDelayTime seconds
    // (game time) after their decision and only while the network is reachable; the rate
    // prompt appears after a listed level is completed (IsAppReviewOn 0) or when the player
    // leaves it (IsAppReviewOn 1: the in-app review), the share prompt when the player leaves
    // a listed level. At most one continuation of each kind waits; a new one replaces it
    // uncalled; each is called once.
    using RatePopupCallback = std::function<void()>;
    using UpgradeUnlockCallback = std::function<void()>;
    RatePopupCallback RateSuccessEvent;
    UpgradeUnlockCallback UpgradeSuccessEvent;
    // Scene data: the maker's pages (build settings).
    std::string developerPageUrl;
    std::string videoChannelUrl;
    std::string twitterPageUrl;
    std::string facebookPageUrl;
    std::string instagramPageUrl;
    static constexpr float kSocialGrantDelay = 2;

    // True when a prompt was scheduled (leaving a completed level).
    bool CheckAndDisplayPopUp(int LvlNo);
    // Calls cb once: at once when no rate prompt is due, else when the prompt closes.
    virtual void ShowRatePopWithCallback(int level, std::function<void()> cb);
    bool CheckAndDisplayRatePopUp(int LvlNo);
    void RatePopupCheckDone();
    void ShowRatePopUp();
    void ShowSharePopUp();
    void UpgradeUnlockPopupCheckDone();
    void FacebookShare(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void ShowMoreGames();
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int) {}
    void UnlockAchievements(int) {}
    // Pays coins through the reward sink after waitTime seconds of game time.
    sluice::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    // A follow's coins, kSocialGrantDelay later, with its own thanks on the claim popup.
    sluice::Routine AddFollowCoinsWithDelay(int coins);
    static constexpr const char* kFollowThanks = "Thank you for Following!";
    // Any popup of Allpopups is shown.
    bool AnyPopupActive() const;
    // Hides every shown popup; a rate prompt among them is closed (shown or not), which
    // releases a waiting rate continuation.
    void CloseAllActivePopups();
    // Shows a rewarded video of the current rewarded rotation entry (with its fall-backs);
    // cb is told later, once, whether the player earned the reward. When nothing could show,
    // cb is not called (it waits until the next video replaces it).
    virtual void ShowRewardVideoWithCallback(std::function<void(bool)> cb);
    // Calls cb at once: no upgrade-unlock offer opens from here.
    virtual void CheckUpgradeUnlockPopup(int level, std::function<void()> cb);
    // Asks the more-games strip to open; nothing visible in this game.
    virtual void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowSocialBtns();
    void HideSocialBtns();

    // ConfigurationOwner.
    std::string CommonDocumentUrl() const override { return commonDocumentUrl; }
    AdSettings& AdConfig() override { return settings; }
    AdNetworkSettings& NetworkConfig() override;
    void OpenMenuSceneFromXml() override;
    bool WelcomePageShowing() const override;
    std::string CategoryDocumentUrl() const override { return MenuAdUrl; }
    GamesList* Games() override { return this; }
    bool LandscapePictures() const override { return Game_Resolution == GameResolution::LandScape; }

  private:
    // Opens the menu ad on a page position when its switch, the image and the flag allow it.
    bool ShowMenuAdOn(int position, bool opened);
    void ShowInterstitialAfter(float seconds);
    // A prompt that must wait tries again shortly; true when it was held back.
    bool HoldPrompt(std::string_view operation);
    // The current rewarded rotation entry's network, with its fall-backs; the turn is used.
    void ShowCurrentRewardedVideo();
    static void Mark(const std::string& key);
    bool MenuAdImageReady() const;
    // Opens a maker's page, stores its flag, then pays rewardCoins 2 s later.
    void FollowPage(const std::string& url, std::string_view flag, int rewardCoins);
    int listener_ = 0;
    // Counts the page reports; each delayed interstitial keeps the count of its own report,
    // in the order they fall due.
    int pageReports_ = 0;
    double menuWaitStart_ = -1;  // game time the wait for the menu began; -1: not yet
    std::deque<std::pair<double, int>> interstitialsDue_;
};

}  // namespace game
