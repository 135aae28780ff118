#pragma once
// AdMob (Google Mobile Ads) as the game uses it: initialise with the app's id, interstitial
// objects made for an ad unit, and the SDK's single rewarded-video object. On this machine
// the ads come from the sandbox (AdSandbox.h); without a current sandbox nothing ever loads.
// Events are called on the main thread, from the sandbox's poll, after the call that caused
// them has returned.
#include <functional>
#include <string>

#include "platform/ads/SandboxAd.h"

namespace sluice {

// A plain ad request without targeting.
struct AdMobRequest {};

class AdMob {
  public:
    static void Initialize(const std::string& appId);
    static bool Initialized();
    static void ResetForTests();
};

class AdMobInterstitial {
  public:
    explicit AdMobInterstitial(std::string adUnitId);
    ~AdMobInterstitial();
    AdMobInterstitial(const AdMobInterstitial&) = delete;
    AdMobInterstitial& operator=(const AdMobInterstitial&) = delete;

    void LoadAd(const AdMobRequest& request);
    bool IsLoaded() const;
    void Show();
    // Releases the ad; no event is called after it.
    void Destroy();
    const std::string& adUnitId() const { return unit_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

  private:
    std::string unit_;
    SandboxAd ad_;
};

class AdMobRewardedVideo {
  public:
    // The SDK's single rewarded-video object.
    static AdMobRewardedVideo& Instance();

    void LoadAd(const AdMobRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdStarted;
    std::function<void(const std::string& type, double amount)> OnAdRewarded;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

    // Drops every handler and the loaded video (a fresh run in the same process).
    void Reset();

  private:
    SandboxAd ad_;
};

}  // namespace sluice
