#pragma once
// Audience Network as the game uses it: initialise, then an interstitial or a rewarded-video
// object per placement id, made anew for every load. On this machine the ads come from the
// sandbox (AdSandbox.h). Events are called on the main thread from the sandbox's poll. A load
// before Initialize fails.
#include <functional>
#include <string>

#include "platform/ads/SandboxAd.h"

namespace sluice {

class AudienceNetwork {
  public:
    static void Initialize();
    static bool Initialized();
    static void ResetForTests();
};

// One ad object of a placement; Format is the interstitial or the rewarded video.
class AudienceAd {
  public:
    AudienceAd(AdFormat format, std::string placementId);
    ~AudienceAd();
    AudienceAd(const AudienceAd&) = delete;
    AudienceAd& operator=(const AudienceAd&) = delete;

    void LoadAd();
    bool IsValid() const;  // loaded and not yet shown
    bool Show();
    // Releases the ad; no event is called after it.
    void Dispose();
    const std::string& placementId() const { return placement_; }
    AdFormat format() const { return format_; }

    std::function<void()> AdDidLoad;
    std::function<void(const std::string& error)> AdDidFailWithError;
    std::function<void()> AdWillLogImpression;
    std::function<void()> AdDidClick;
    std::function<void()> AdDidClose;
    std::function<void()> RewardedVideoDidComplete;  // rewarded videos only

  private:
    AdFormat format_;
    std::string placement_;
    SandboxAd ad_;
};

}  // namespace sluice
