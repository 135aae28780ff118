#include "platform/ads/AdMob.h"

#include "platform/Log.h"
#include "platform/ads/AdSandbox.h"

namespace sluice {

namespace {
bool gInitialized = false;

template <typename F, typename... Args>
void Call(F f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);  // a copy: the handler may destroy its ad
}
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

AdMobInterstitial::~AdMobInterstitial() {
    Destroy();
}

void AdMobInterstitial::LoadAd(const AdMobRequest&) {
    AdSandbox* sandbox = AdSandbox::Current();
    if (!sandbox) return;
    if (!slot_)
        slot_ = sandbox->CreateSlot(AdNetwork::AdMob, AdFormat::Interstitial, unit_,
                                    [this](AdEvent e, const std::string& detail) {
                                        switch (e) {
                                            case AdEvent::Loaded:
                                                Call(OnAdLoaded);
                                                break;
                                            case AdEvent::FailedToLoad:
                                                Call(OnAdFailedToLoad, detail);
                                                break;
                                            case AdEvent::Opening:
                                                Call(OnAdOpening);
                                                break;
                                            case AdEvent::Clicked:
                                                Call(OnAdLeavingApplication);
                                                break;
                                            case AdEvent::Closed:
                                                Call(OnAdClosed);
                                                break;
                                            default:
                                                break;
                                        }
                                    });
    sandbox->Load(slot_);
}

bool AdMobInterstitial::IsLoaded() const {
    return slot_ && slot_->state == AdSlot::State::Loaded;
}

void AdMobInterstitial::Show() {
    if (AdSandbox* sandbox = AdSandbox::Current(); sandbox && slot_) sandbox->Show(slot_);
}

void AdMobInterstitial::Destroy() {
    if (!slot_) return;
    if (AdSandbox* sandbox = AdSandbox::Current())
        sandbox->Destroy(*slot_);
    else
        slot_->listener = nullptr;
    slot_.reset();
}

AdMobRewardedVideo& AdMobRewardedVideo::Instance() {
    static AdMobRewardedVideo video;
    return video;
}

void AdMobRewardedVideo::LoadAd(const AdMobRequest&, const std::string& adUnitId) {
    AdSandbox* sandbox = AdSandbox::Current();
    if (!sandbox) return;
    // One object for the whole run: a used video makes room for a new one of the unit asked.
    if (!slot_ || slot_->unit != adUnitId || slot_->state == AdSlot::State::Used) {
        if (slot_) sandbox->Destroy(*slot_);
        slot_ = sandbox->CreateSlot(AdNetwork::AdMob, AdFormat::RewardedVideo, adUnitId,
                                    [this](AdEvent e, const std::string& detail) {
                                        switch (e) {
                                            case AdEvent::Loaded:
                                                Call(OnAdLoaded);
                                                break;
                                            case AdEvent::FailedToLoad:
                                                Call(OnAdFailedToLoad, detail);
                                                break;
                                            case AdEvent::Opening:
                                                Call(OnAdOpening);
                                                break;
                                            case AdEvent::Started:
                                                Call(OnAdStarted);
                                                break;
                                            case AdEvent::Rewarded:
                                                Call(OnAdRewarded, std::string("coins"), 1.0);
                                                break;
                                            case AdEvent::Clicked:
                                                Call(OnAdLeavingApplication);
                                                break;
                                            case AdEvent::Closed:
                                                Call(OnAdClosed);
                                                break;
                                            default:
                                                break;
                                        }
                                    });
    }
    sandbox->Load(slot_);
}

bool AdMobRewardedVideo::IsLoaded() const {
    return slot_ && slot_->state == AdSlot::State::Loaded;
}

void AdMobRewardedVideo::Show() {
    if (AdSandbox* sandbox = AdSandbox::Current(); sandbox && slot_) sandbox->Show(slot_);
}

void AdMobRewardedVideo::Reset() {
    if (slot_) slot_->listener = nullptr;
    slot_.reset();
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdStarted = nullptr;
    OnAdRewarded = nullptr;
    OnAdClosed = nullptr;
    OnAdLeavingApplication = nullptr;
}

}  // namespace sluice
