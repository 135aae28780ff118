#pragma once
// The ad network adapter for Audience Network: a new interstitial or rewarded-video object
// for every load, a load failure retried once on AdMob when AdMob is in the interstitial
// rotation, and a rewarded video that reports rewarded whenever it closes.
#include <memory>

#include "platform/core/Component.h"

namespace sluice {
class AudienceAd;
}  // namespace sluice

namespace game {

class FacebookAdHandler : public sluice::ComponentOf<FacebookAdHandler> {
  public:
    static inline FacebookAdHandler* Instance = nullptr;

    std::shared_ptr<sluice::AudienceAd> interstitialAd;
    std::shared_ptr<sluice::AudienceAd> rewardedVideoAd;
    bool IsInterstitialLoaded = false;  // loaded and not yet shown
    bool IsRewardLoaded = false;

    FacebookAdHandler() = default;
    FacebookAdHandler(const FacebookAdHandler& o) : ComponentOf(o) {}

    void OnCreated() override;
    void OnDestroyed() override;

    void InitAdTypes();
    void LoadFBInterstitial();
    void ShowFBInterstitial();
    void LoadFBRewardedVideo();
    void ShowFBRewardBasedVideo();

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
