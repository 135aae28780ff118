/*
 * Requests and shows AdMob interstitials and rewarded videos, shows ThirdAds ads and the house ad,
 * and falls back across the networks when one has nothing to show. Loads start in the Request
 * methods; the SDK's events return through WhileAlive to the Handle methods, which drop used ads,
 * clear the request flags and start a reload or retry. IsRewardVideoRequested and
 * RequestNextAdInFail are shared with FacebookAdHandler, which reads and writes them and calls
 * back into this class when it has no ad of its own. BeforeFirstFrame must run before a rewarded
 * video can be requested.
 */
#include "ads/adapters/AllAdsHandler.h"

#include <algorithm>

#include "ads/adapters/AdAdapterHost.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "platform/Log.h"
#include "platform/ads/AdMob.h"
#include "platform/ads/AudienceNetwork.h"
#include "platform/files/DataFolder.h"
#include "platform/settings/StoredSettings.h"

namespace game {

using sluice::Log;
using sluice::StoredSettings;
using sluice::ThirdAds;

namespace {

// What the player reads when a video was asked for and none can be shown.
constexpr const char* kNotReady = "No video is ready yet. Please try again soon.";

// First-occurrence marker: written once, when absent.
void Mark(const std::string& key) {
    if (!StoredSettings::HasKey(key)) StoredSettings::SetInt(key, 1);
}

// An event handler that runs method on the adapter only while it lives: an ad's events may
// come after the adapter is gone.
template <typename... Args>
auto WhileAlive(sluice::Ref<AllAdsHandler> self, void (AllAdsHandler::*method)(Args...)) {
    // Args come from the method's own signature, so the handler for OnAdShown takes a ShowResult
    // and the one for HandleOnAdLoaded takes nothing. The weak reference is looked up again at
    // each event, not once when the handler is made.
    return [self, method](Args... args) {
        if (AllAdsHandler* s = self.Get()) (s->*method)(args...);
    };
}

std::string PageName() {
    AdAdapterHost* host = AdAdapterHost::Current();
    // Without a host the name is empty, and the interstitial marker is then plain "Admob_Normal_".
    return host ? host->MarkerPageName() : std::string();
}

// Looks at the interstitial rotation only, not the rewarded one. Without a host no code is found,
// so a failed load gets no retry on the other network.
bool RotationHas(int code) {
    AdAdapterHost* host = AdAdapterHost::Current();
    if (!host) return false;
    const auto& list = host->InterstitialRotation();
    return std::find(list.begin(), list.end(), code) != list.end();
}

void VideoEnded(bool rewarded) {
    if (AdAdapterHost* host = AdAdapterHost::Current()) host->VideoWatchedSuccessfully(rewarded);
}

void Toast(const char* msg) {
    if (AdAdapterHost* host = AdAdapterHost::Current()) host->ShowToast(msg);
}

FacebookAdHandler* Facebook() {
    return FacebookAdHandler::Instance;
}

}  // namespace

// A copy (a clone of the object) shares no ad with the original.
AllAdsHandler::AllAdsHandler(const AllAdsHandler& o)
    : ComponentOf(o),
      builtIn(o.builtIn),
      AdmobAdUnitID(o.AdmobAdUnitID),
      AdmobRewardID(o.AdmobRewardID),
      ThirdAdsPlacementId(o.ThirdAdsPlacementId) {}

// Unlike OnCreated, this keeps the IsFBAdsOn it is given, and it also drops the house-ad
// callbacks. It changes static state only: the request flags of a handler that still exists stay
// as they are.
void AllAdsHandler::ResetStatics(const AdNetworkSettings& builtInSettings) {
    Instance = nullptr;
    settings = builtInSettings;
    IsEnableThirdAdsInterstitial = false;
    IsEnableThirdAdsReward = false;
    initAdTypesCount = 0;
    currentGameAdIndex = nullptr;
    playGameAdVideo = nullptr;
    sluice::AdMob::ResetForTests();
    sluice::AudienceNetwork::ResetForTests();
    ThirdAds::Reset();
}

// The newest handler becomes the current one. Audience Network starts off whatever builtIn says,
// and both ThirdAds switches start off, so settings read from a configuration must be applied
// after this.
void AllAdsHandler::OnCreated() {
    Instance = this;
    settings = builtIn;
    settings.IsFBAdsOn = 0;
    IsEnableThirdAdsInterstitial = false;
    IsEnableThirdAdsReward = false;
}

void AllAdsHandler::OnDestroyed() {
    // A newer handler may already have taken over Instance; it must not be unregistered by the old
    // one.
    if (Instance == this) Instance = nullptr;
    // The rewarded video is one shared SDK object, so it is reset, not released. The pointer is
    // still null if BeforeFirstFrame never ran.
    if (AdmobRewardBasedVideo) AdmobRewardBasedVideo->Reset();
    AdmobInterstitial.reset();
}

void AllAdsHandler::BeforeFirstFrame() {
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    sluice::AdMob::Initialize(AdmobAdUnitID);
    // Until this assignment RequestAdmobRewardBasedVideo returns at once and AdmobRewardedLoaded
    // is false. The events are connected right after it, before any load this handler can start.
    AdmobRewardBasedVideo = &sluice::AdMobRewardedVideo::Instance();
    sluice::Ref<AllAdsHandler> self(this);
    auto& v = *AdmobRewardBasedVideo;
    v.OnAdLoaded = WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoLoaded);
    v.OnAdFailedToLoad = WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoFailedToLoad);
    v.OnAdOpening = WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoOpened);
    v.OnAdStarted = WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoStarted);
    v.OnAdRewarded = WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoRewarded);
    v.OnAdClosed = WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoClosed);
    v.OnAdLeavingApplication =
        WhileAlive(self, &AllAdsHandler::HandleRewardBasedVideoLeftApplication);
}

// Reads the switches as they stand now, so the settings and rotations must be applied first. The
// count goes up even when no network qualifies; Audience Network needs IsFBAdsOn to be exactly 1,
// and ThirdAds needs either of its two switches.
void AllAdsHandler::InitAdTypes() {
    ++initAdTypesCount;
    if (settings.IsFBAdsOn == 1 && Facebook()) Facebook()->InitAdTypes();
    if ((IsEnableThirdAdsInterstitial || IsEnableThirdAdsReward) && Instance)
        Instance->InitThirdAds();
}

void AllAdsHandler::InitThirdAds() {
    if (ThirdAds::IsSupported()) ThirdAds::Initialize(settings.ThirdAdsGameID, ThirdAdsPlacementId);
}

sluice::AdMobRequest AllAdsHandler::CreateAdRequest() {
    return {};
}

bool AllAdsHandler::AdmobInterstitialLoaded() const {
    return AdmobInterstitial && AdmobInterstitial->IsLoaded();
}

bool AllAdsHandler::AdmobRewardedLoaded() const {
    return AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded();
}

// --- Interstitials, loading ---

void AllAdsHandler::RequestAdmobInterstitial() {
    // Only a finished load is kept. An ad that is still loading counts as not loaded, and a new
    // request replaces it.
    if (AdmobInterstitialLoaded()) return;
    AdmobInterstitial = std::make_shared<sluice::AdMobInterstitial>(AdmobAdUnitID);
    sluice::Ref<AllAdsHandler> self(this);
    auto& ad = *AdmobInterstitial;
    ad.OnAdLoaded = WhileAlive(self, &AllAdsHandler::HandleOnAdLoaded);
    ad.OnAdFailedToLoad = WhileAlive(self, &AllAdsHandler::HandleOnAdFailedToLoad);
    ad.OnAdOpening = WhileAlive(self, &AllAdsHandler::HandleOnAdOpened);
    ad.OnAdClosed = WhileAlive(self, &AllAdsHandler::HandleOnAdClosed);
    ad.OnAdLeavingApplication = WhileAlive(self, &AllAdsHandler::HandleOnAdLeftApplication);
    ad.LoadAd(CreateAdRequest());
}

void AllAdsHandler::HandleOnAdLoaded() {
    Log::Debug("AdMob interstitial loaded");
}

// Drops the failed ad and hands the load to Audience Network at most once while
// RequestNextAdInFail is set. Example: AdMob fails, the flag goes from 0 to 1 and, with code 4 in
// the rotation, Audience Network loads; if that fails too, its handler finds 1 and stops. Without
// the shared flag two failing networks would call each other without end.
void AllAdsHandler::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Debug("AdMob interstitial failed to load: ", message);
    if (!AdmobInterstitial) return;
    AdmobInterstitial.reset();
    if (RequestNextAdInFail != 0) return;
    RequestNextAdInFail = 1;
    if (RotationHas(4) && Facebook()) Facebook()->LoadFBInterstitial();
}

void AllAdsHandler::HandleOnAdOpened() {
    Log::Debug("AdMob interstitial opened");
}

void AllAdsHandler::HandleOnAdClosed() {
    // A shown ad is used up. Nothing is reloaded here, unlike for rewarded videos; the next
    // RequestAdmobInterstitial makes a new object.
    AdmobInterstitial.reset();
}

void AllAdsHandler::HandleOnAdLeftApplication() {
    Log::Debug("AdMob interstitial left the application");
}

// --- Interstitials, showing ---

void AllAdsHandler::ShowAdmobInterstitial() {
    // Tries AdMob, then ThirdAds, then Audience Network. The ThirdAds branch is chosen by its
    // switch alone, so while it is on, Audience Network gets its turn through a Failed result in
    // OnAdShown. The marker is written for the AdMob case, for example "Admob_Normal_Complete".
    if (AdmobInterstitialLoaded()) {
        AdmobInterstitial->Show();
        Mark("Admob_Normal_" + PageName());
    } else if (IsEnableThirdAdsInterstitial) {
        ShowThirdAdsAd();
    } else if (Facebook() && Facebook()->IsInterstitialLoaded) {
        Facebook()->ShowFBInterstitial();
    }
}

void AllAdsHandler::ShowThirdAdsAd() {
    if (IsThirdAdsAdRequested || !ThirdAds::IsReady(ThirdAds::kDefaultPlacement)) return;
    sluice::Ref<AllAdsHandler> self(this);
    // Set before Show because OnAdShown clears it: a result delivered inside Show would otherwise
    // leave the flag stuck at true and block later ThirdAds interstitials.
    IsThirdAdsAdRequested = true;
    ThirdAds::Show(ThirdAds::kDefaultPlacement, WhileAlive(self, &AllAdsHandler::OnAdShown));
}

void AllAdsHandler::OnAdShown(ThirdAds::ShowResult result) {
    IsThirdAdsAdRequested = false;
    // Finished and skipped interstitials need nothing more; only a failure passes the turn on, to
    // an ad that is already loaded.
    if (result != ThirdAds::ShowResult::Failed) return;
    if (AdmobInterstitialLoaded())
        AdmobInterstitial->Show();
    else if (Facebook() && Facebook()->IsInterstitialLoaded)
        Facebook()->ShowFBInterstitial();
}

// The fall-back for FacebookAdHandler::ShowFBInterstitial when it has no ad, which is why Audience
// Network is not tried here.
void AllAdsHandler::ShowOtherInterstitialAd() {
    if (AdmobInterstitialLoaded())
        AdmobInterstitial->Show();
    else if (IsEnableThirdAdsInterstitial)
        ShowThirdAdsAd();
}

void AllAdsHandler::ShowGameAd() {
    // The index counts from 0 and the stored names from 1: index 0 reads "GameVideoFileName_1".
    const int index = currentGameAdIndex ? currentGameAdIndex() : 0;
    const std::string name =
        StoredSettings::GetString("GameVideoFileName_" + std::to_string(index + 1), "");
    const sluice::DataFolder* folder = sluice::DataFolder::Current();
    // The house ad needs a data folder, a stored name and the file itself. If one is missing, the
    // networks take the turn and the house-ad position does not move.
    if (folder && !name.empty() && folder->Exists(name)) {
        if (playGameAdVideo)
            playGameAdVideo(name);
        else
            Log::Info("house game ad: ", name, " would play here");
        if (AdAdapterHost* host = AdAdapterHost::Current()) host->setNextGameAdIndex();
        return;
    }
    if (AdmobInterstitialLoaded())
        AdmobInterstitial->Show();
    else if (IsEnableThirdAdsInterstitial)
        ShowThirdAdsAd();
    else if (Facebook() && Facebook()->IsInterstitialLoaded)
        Facebook()->ShowFBInterstitial();
}

// --- Rewarded videos ---

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
    if (IsRequestedAdmobRewardBasedVideo || !AdmobRewardBasedVideo) return;
    // Stays set after a successful load and is cleared when the load fails, the reward is earned
    // or the video closes, so repeated requests cause one load.
    IsRequestedAdmobRewardBasedVideo = true;
    AdmobRewardBasedVideo->LoadAd(CreateAdRequest(), AdmobRewardID);
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() {
    Log::Debug("AdMob rewarded video loaded");
}

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Debug("AdMob rewarded video failed to load: ", message);
    // Must be cleared before the retry, since RequestAdmobRewardBasedVideo returns at once while
    // it is set. RequestCount goes back to 0 when a video is rewarded or closed, which allows one
    // retry again.
    IsRequestedAdmobRewardBasedVideo = false;
    if (RequestCount != 0) return;
    RequestAdmobRewardBasedVideo();
    RequestCount = 1;
}

// The caller must have checked AdmobRewardedLoaded, which also rules out a null pointer. The flag
// goes up before Show so that the video's own events can clear it.
void AllAdsHandler::ShowLoadedAdmobRewarded() {
    IsRewardVideoRequested = true;
    AdmobRewardBasedVideo->Show();
}

void AllAdsHandler::ShowAdmobRewardBasedVideo() {
    // One rewarded video at a time: a second tap while a video shows is ignored without a toast.
    if (IsRewardVideoRequested) return;
    if (AdmobRewardedLoaded()) {
        ShowLoadedAdmobRewarded();
        Mark("Admob_Reward");
    } else if (IsEnableThirdAdsReward) {
        ShowThirdAdsRewardedVideoAd();
    } else if (Facebook() && Facebook()->IsRewardLoaded) {
        Facebook()->ShowFBRewardBasedVideo();
    } else {
        Toast(kNotReady);
    }
}

void AllAdsHandler::ShowThirdAdsRewardedVideoAd() {
    if (IsRewardVideoRequested || IsThirdAdsVideoRequested) return;
    IsThirdAdsVideoRequested = true;
    // Both flags are set before Show, as OnVideoAdShown clears both whenever the result comes.
    IsRewardVideoRequested = true;
    sluice::Ref<AllAdsHandler> self(this);
    ThirdAds::Show(ThirdAdsPlacementId, WhileAlive(self, &AllAdsHandler::OnVideoAdShown));
}

void AllAdsHandler::OnVideoAdShown(ThirdAds::ShowResult result) {
    IsThirdAdsVideoRequested = false;
    // Cleared before the switch because ShowFBRewardBasedVideo refuses to run while it is set,
    // which would end the fall-back after a failure. A finished video earns the reward and a
    // skipped one does not; a failed one reports nothing itself.
    IsRewardVideoRequested = false;
    switch (result) {
        case ThirdAds::ShowResult::Finished:
            VideoEnded(true);
            break;
        case ThirdAds::ShowResult::Skipped:
            VideoEnded(false);
            break;
        case ThirdAds::ShowResult::Failed:
            if (AdmobRewardedLoaded())
                ShowLoadedAdmobRewarded();
            else if (Facebook() && Facebook()->IsRewardLoaded)
                Facebook()->ShowFBRewardBasedVideo();
            else
                Toast(kNotReady);
            break;
    }
}

// Called by FacebookAdHandler::ShowFBRewardBasedVideo when it has no video. That caller has
// already refused while another video shows, so the AdMob branch does not test the flag again.
void AllAdsHandler::ShowOtherRewardedAd() {
    if (AdmobRewardedLoaded())
        ShowLoadedAdmobRewarded();
    else if (IsEnableThirdAdsReward)
        ShowThirdAdsRewardedVideoAd();
    else
        Toast(kNotReady);
}

void AllAdsHandler::HandleRewardBasedVideoOpened() {
    // Forgets the last video's reward, so a video closed early reports false.
    IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoStarted() {
    IsVideoRewarded = false;
}

// Only notes the reward, whatever its type and amount. The ad manager hears of it when the video
// closes, so it gets one report per video, not two.
void AllAdsHandler::HandleRewardBasedVideoRewarded(const std::string&, double) {
    IsVideoRewarded = true;
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
    VideoEnded(IsVideoRewarded);
    RequestCount = 0;
    IsRequestedAdmobRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    // Loads the next video at once. This works only after the request flag above has been cleared.
    RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() {
    Log::Debug("AdMob rewarded video left the application");
}

}  // namespace game
