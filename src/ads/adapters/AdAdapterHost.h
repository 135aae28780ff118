#pragma once
// What the ad network adapters ask of the ad manager: the page name their first-show markers
// carry, the interstitial rotation their retries look at, the end of a rewarded video, toasts
// and the house-ad position. The ad manager registers itself as the current host while it
// exists; without one the adapters still run and report to nobody.
#include <string>
#include <vector>

namespace game {

class AdAdapterHost {
  public:
    virtual ~AdAdapterHost() = default;

    // "LevelSelection", "Complete" or "Fail": the last of these pages reported; may be empty.
    virtual std::string MarkerPageName() const = 0;
    virtual const std::vector<int>& InterstitialRotation() const = 0;
    // A rewarded video has ended; isRewarded: the player earned its reward.
    virtual void VideoWatchedSuccessfully(bool isRewarded) = 0;
    virtual void ShowToast(const std::string& msg) = 0;
    virtual void setNextGameAdIndex() = 0;

    static AdAdapterHost* Current() { return current_; }
    static void SetCurrent(AdAdapterHost* host) { current_ = host; }
    static void ResetStatics() { current_ = nullptr; }

  private:
    static inline AdAdapterHost* current_ = nullptr;
};

}  // namespace game
