/*
 * Gives the game AdMob-shaped interstitials and one rewarded video, backed by slots of the current
 * AdSandbox. LoadAd has ad_ prepare a slot wired to the object's handlers, then starts the load on
 * the sandbox; Show and IsLoaded go through ad_ alone. Results come back later through the OnAd
 * functions. The initialised flag and the single video last as long as the process, so
 * ResetForTests clears both.
 */
#include "platform/ads/AdMob.h"

#include "platform/Log.h"
#include "platform/ads/AdSandbox.h"

namespace sluice {

namespace {
bool gInitialized = false;
}  // namespace

void AdMob::Initialize(const std::string& appId) {
    gInitialized = true;
    Log::Info("AdMob: initialised with ", appId.empty() ? "(no id)" : appId);
}

bool AdMob::Initialized() {
    return gInitialized;
}

void AdMob::ResetForTests() {
    gInitialized = false;
    AdMobRewardedVideo::Instance().Reset();
}

AdMobInterstitial::AdMobInterstitial(std::string adUnitId) : unit_(std::move(adUnitId)) {}

// The lambda handed over in LoadAd holds this, so the ad must be released before the object goes
// away.
AdMobInterstitial::~AdMobInterstitial() {
    Destroy();
}

void AdMobInterstitial::LoadAd(const AdMobRequest&) {
    AdSandbox* sandbox =
        ad_.Prepare(AdNetwork::AdMob, AdFormat::Interstitial, unit_, SandboxAd::Dispatch([this] {
                        // The handlers are copied when this lambda runs, not when LoadAd is
                        // called.
                        return SandboxAd::Handlers{.loaded = OnAdLoaded,
                                                   .failedToLoad = OnAdFailedToLoad,
                                                   .opening = OnAdOpening,
                                                   .clicked = OnAdLeavingApplication,
                                                   .closed = OnAdClosed};
                    }));
    if (sandbox) sandbox->Load(ad_.slot());
}

bool AdMobInterstitial::IsLoaded() const {
    return ad_.Loaded();
}

void AdMobInterstitial::Show() {
    ad_.Show();
}

void AdMobInterstitial::Destroy() {
    ad_.Release();
}

AdMobRewardedVideo& AdMobRewardedVideo::Instance() {
    static AdMobRewardedVideo video;
    return video;
}

void AdMobRewardedVideo::LoadAd(const AdMobRequest&, const std::string& adUnitId) {
    // Returning before the release below leaves the held video as it is when no sandbox could load
    // another.
    if (!AdSandbox::Current()) return;
    // One object for the whole run: a used video makes room for a new one of the unit asked.
    if (const auto& slot = ad_.slot();
        slot && (slot->unit != adUnitId || slot->state == AdSlot::State::Used))
        ad_.Release();
    AdSandbox* sandbox = ad_.Prepare(
        AdNetwork::AdMob, AdFormat::RewardedVideo, adUnitId, SandboxAd::Dispatch([this] {
            return SandboxAd::Handlers{.loaded = OnAdLoaded,
                                       .failedToLoad = OnAdFailedToLoad,
                                       .opening = OnAdOpening,
                                       .started = OnAdStarted,
                                       .rewarded =
                                           [rewarded = OnAdRewarded] {
                                               // Calling an empty std::function throws, hence the
                                               // test. Every reward is reported as 1 of "coins".
                                               if (rewarded) rewarded("coins", 1.0);
                                           },
                                       .clicked = OnAdLeavingApplication,
                                       .closed = OnAdClosed};
        }));
    sandbox->Load(ad_.slot());
}

bool AdMobRewardedVideo::IsLoaded() const {
    return ad_.Loaded();
}

void AdMobRewardedVideo::Show() {
    ad_.Show();
}

// The object is static and can outlive whatever its handlers refer to, so they are cleared along
// with the ad.
void AdMobRewardedVideo::Reset() {
    ad_.Forget();
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdStarted = nullptr;
    OnAdRewarded = nullptr;
    OnAdClosed = nullptr;
    OnAdLeavingApplication = nullptr;
}

}  // namespace sluice
