#pragma once
// The ad network adapter for AdMob (interstitials and rewarded videos) and ThirdAds, which
// also plays the house game ad. Every show has a fixed fall-back order across the networks,
// an interstitial load may retry once on Audience Network, a failed AdMob rewarded load is
// retried once, and every rewarded video that shows ends in one VideoWatchedSuccessfully of
// the ad manager (through AdAdapterHost). SDK events arrive on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/config/AdNetworkSettings.h"
#include "platform/ads/ThirdAds.h"
#include "platform/core/Component.h"

namespace sluice {
class AdMobInterstitial;
class AdMobRewardedVideo;
struct AdMobRequest;
}  // namespace sluice

namespace game {

class AllAdsHandler : public sluice::ComponentOf<AllAdsHandler> {
  public:
    static inline AllAdsHandler* Instance = nullptr;

    // Scene data: the build's identifiers. builtIn is what the run's network settings start
    // from when created; AdmobAdUnitID initialises AdMob and is the interstitial unit.
    AdNetworkSettings builtIn;
    std::string AdmobAdUnitID;
    std::string AdmobRewardID;
    std::string ThirdAdsPlacementId;

    // Process-wide: the settings survive scene loads and start at the build's values
    // (IsFBAdsOn, FBInterstitialID, FBRewardedID, ThirdAdsGameID).
    static inline AdNetworkSettings settings;
    static inline bool IsEnableThirdAdsInterstitial = false;  // code 3 in the rotation
    static inline bool IsEnableThirdAdsReward = false;
    // How many times the networks named by the rotations were initialised in this run.
    static inline int initAdTypesCount = 0;
    // The house game ad (rotation code 5): the game-ad page's current index and its video
    // player, set by the house-ads pages; without them index 0 is used and nothing plays.
    static inline std::function<int()> currentGameAdIndex;
    static inline std::function<void(const std::string& file)> playGameAdVideo;

    std::shared_ptr<sluice::AdMobInterstitial> AdmobInterstitial;
    sluice::AdMobRewardedVideo* AdmobRewardBasedVideo = nullptr;
    bool IsThirdAdsVideoRequested = false;          // a ThirdAds rewarded video is on screen
    bool IsThirdAdsAdRequested = false;             // a ThirdAds interstitial is on screen
    bool IsRequestedAdmobRewardBasedVideo = false;  // requested, not yet used or failed
    bool IsRewardVideoRequested = false;            // some rewarded video shows: refuse more
    bool IsVideoRewarded = false;                   // the AdMob video showing earned its reward
    int RequestNextAdInFail = 0;                    // 1: the request's cross-network retry is used
    int RequestCount = 0;  // 1: the AdMob rewarded reload after a failure is used

    AllAdsHandler() = default;
    AllAdsHandler(const AllAdsHandler& o);

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void OnDestroyed() override;

    // Initialises the networks the settings and rotations name (on the current handler).
    static void InitAdTypes();
    void InitThirdAds();
    static sluice::AdMobRequest CreateAdRequest();

    void RequestAdmobInterstitial();
    void ShowAdmobInterstitial();
    void ShowThirdAdsAd();
    void ShowGameAd();
    void ShowOtherInterstitialAd();
    void RequestAdmobRewardBasedVideo();
    void ShowAdmobRewardBasedVideo();
    void ShowThirdAdsRewardedVideoAd();
    void ShowOtherRewardedAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoLeftApplication();
    void OnAdShown(sluice::ThirdAds::ShowResult result);
    void OnVideoAdShown(sluice::ThirdAds::ShowResult result);

    bool AdmobInterstitialLoaded() const;
    bool AdmobRewardedLoaded() const;

    // Back to a fresh run with the build's identifiers; the networks forget their ads.
    static void ResetStatics(const AdNetworkSettings& builtIn = {});

  private:
    void ShowLoadedAdmobRewarded();
};

}  // namespace game
