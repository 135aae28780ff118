/*
 * Loads and shows Audience Network interstitials and rewarded videos, one ad object per load. A
 * load creates the object, its events set the loaded flag, and a show clears that flag while the
 * object lives on until it closes. When nothing is loaded the show methods hand over to
 * AllAdsHandler, whose RequestNextAdInFail and IsRewardVideoRequested they share, so both adapters
 * keep to one retry and one rewarded video. The placement ids are read from
 * AllAdsHandler::settings at each load.
 */
#include "ads/adapters/FacebookAdHandler.h"

#include <algorithm>

#include "ads/adapters/AdAdapterHost.h"
#include "ads/adapters/AllAdsHandler.h"
#include "platform/Log.h"
#include "platform/ads/AudienceNetwork.h"
#include "platform/settings/StoredSettings.h"

namespace game {

using sluice::Log;

namespace {

void Mark(const std::string& key) {
    if (!sluice::StoredSettings::HasKey(key)) sluice::StoredSettings::SetInt(key, 1);
}

bool RotationHas(int code) {
    AdAdapterHost* host = AdAdapterHost::Current();
    if (!host) return false;
    const auto& list = host->InterstitialRotation();
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

void FacebookAdHandler::OnCreated() {
    Instance = this;
}

void FacebookAdHandler::OnDestroyed() {
    // A newer handler that has already registered itself stays registered.
    if (Instance == this) Instance = nullptr;
    interstitialAd.reset();
    rewardedVideoAd.reset();
}

void FacebookAdHandler::InitAdTypes() {
    sluice::AudienceNetwork::Initialize();
}

void FacebookAdHandler::LoadFBInterstitial() {
    if (IsInterstitialLoaded) return;
    interstitialAd = std::make_shared<sluice::AudienceAd>(sluice::AdFormat::Interstitial,
                                                          AllAdsHandler::settings.FBInterstitialID);
    sluice::Ref<FacebookAdHandler> self(this);
    auto& ad = *interstitialAd;
    ad.AdDidLoad = [self] {
        if (auto* s = self.Get()) s->IsInterstitialLoaded = true;
    };
    ad.AdDidFailWithError = [](const std::string& error) {
        Log::Debug("Audience Network interstitial failed to load: ", error);
        AllAdsHandler* all = AllAdsHandler::Instance;
        // The same flag guards AdMob's failure handler, so one request changes network once and
        // then gives up. It is used up even when AdMob, code 2, is not in the rotation.
        if (!all || all->RequestNextAdInFail != 0) return;
        all->RequestNextAdInFail = 1;
        if (RotationHas(2)) all->RequestAdmobInterstitial();
    };
    ad.AdDidClose = [self] {
        if (auto* s = self.Get()) s->interstitialAd.reset();
    };
    ad.AdWillLogImpression = [] { Log::Debug("Audience Network interstitial impression"); };
    ad.AdDidClick = [] { Log::Debug("Audience Network interstitial clicked"); };
    ad.LoadAd();
}

void FacebookAdHandler::ShowFBInterstitial() {
    // The other networks get the turn through a method that does not try Audience Network first,
    // so the call is not simply sent back here.
    if (!IsInterstitialLoaded || !interstitialAd) {
        if (AllAdsHandler::Instance) AllAdsHandler::Instance->ShowOtherInterstitialAd();
        return;
    }
    interstitialAd->Show();
    // Prevents a second show of the same ad and lets the next load through; the object itself must
    // stay until AdDidClose.
    IsInterstitialLoaded = false;
    AdAdapterHost* host = AdAdapterHost::Current();
    Mark("FB_Normal_" + (host ? host->MarkerPageName() : std::string()));
}

void FacebookAdHandler::LoadFBRewardedVideo() {
    if (IsRewardLoaded) return;
    rewardedVideoAd = std::make_shared<sluice::AudienceAd>(sluice::AdFormat::RewardedVideo,
                                                           AllAdsHandler::settings.FBRewardedID);
    sluice::Ref<FacebookAdHandler> self(this);
    auto& ad = *rewardedVideoAd;
    ad.AdDidLoad = [self] {
        if (auto* s = self.Get()) s->IsRewardLoaded = true;
    };
    ad.AdDidClose = [self] {
        // The flag is cleared before the ad manager is told, so it can start another video from
        // that call. Both steps run even if this adapter is gone; only dropping the ad needs it
        // alive.
        if (AllAdsHandler::Instance) AllAdsHandler::Instance->IsRewardVideoRequested = false;
        if (AdAdapterHost* host = AdAdapterHost::Current()) host->VideoWatchedSuccessfully(true);
        if (auto* s = self.Get()) s->rewardedVideoAd.reset();
    };
    ad.AdDidFailWithError = [](const std::string& error) {
        Log::Debug("Audience Network rewarded video failed to load: ", error);
    };
    ad.AdWillLogImpression = [] { Log::Debug("Audience Network rewarded video impression"); };
    ad.AdDidClick = [] { Log::Debug("Audience Network rewarded video clicked"); };
    ad.RewardedVideoDidComplete = [] { Log::Debug("Audience Network rewarded video completed"); };
    ad.LoadAd();
}

void FacebookAdHandler::ShowFBRewardBasedVideo() {
    AllAdsHandler* all = AllAdsHandler::Instance;
    // Another rewarded video, from whichever network, is already showing.
    if (all && all->IsRewardVideoRequested) return;
    if (!IsRewardLoaded || !rewardedVideoAd) {
        if (all) all->ShowOtherRewardedAd();
        return;
    }
    // Set only after the fall-back above, because ShowThirdAdsRewardedVideoAd would refuse to run
    // if it were already set.
    if (all) all->IsRewardVideoRequested = true;
    rewardedVideoAd->Show();
    IsRewardLoaded = false;
    Mark("FB_Reward");
}

}  // namespace game
