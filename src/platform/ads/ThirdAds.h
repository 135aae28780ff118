#pragma once
// The third ad network, ThirdAds, as the game uses it: a support check, initialise with the
// game id, then placements that load on their own ("video" for interstitials and the game's
// rewarded placement), a readiness check per placement and a show with a result handler
// (failed, skipped or finished). A placement loads again after each show and after a failed
// load (the sandbox's load time later). On this machine the ads come from the sandbox
// (AdSandbox.h); results are called on the main thread from its poll.
#include <functional>
#include <string>

namespace sluice {

class ThirdAds {
  public:
    enum class ShowResult { Failed, Skipped, Finished };
    static constexpr const char* kDefaultPlacement = "video";

    // False on a platform the network does not run on.
    static bool IsSupported();
    // Starts loading the default placement and the rewarded one.
    static void Initialize(const std::string& gameId, const std::string& rewardedPlacement);
    static bool Initialized();
    static bool IsReady(const std::string& placement = kDefaultPlacement);
    // Shows the placement; the handler is told the result once (Failed when nothing is
    // ready or another ad is on screen).
    static void Show(const std::string& placement, std::function<void(ShowResult)> onResult);
    // Back to an uninitialised network (a fresh run in the same process).
    static void Reset();
};

}  // namespace sluice
