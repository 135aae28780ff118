#pragma once
// What the sandbox ad networks do in a run: per network, whether a load fills (always, never,
// a seeded rate, or a scripted sequence that repeats), how long a load takes (seconds of the
// sandbox clock, drawn evenly from a range), and how the simulated viewer treats a shown ad
// ("player": nobody acts, the person or a scripted session presses the controls).
//
// Plan file (JSON), every key optional; a missing network or key keeps the default:
//   { "seed": 1,
//     "AdMob":           { "fill": "always", "loadSeconds": [0.5, 1.5],
//                          "rewarded": "watch", "interstitial": "close" },
//     "AudienceNetwork": { "fill": { "rate": 0.5, "seed": 7 } },
//     "ThirdAds":        { "fill": [true, false, true], "loadSeconds": 1 } }
// fill: "always" | "never" | {"rate": 0..1, "seed": N} | [true/false, ...]
// rewarded: "player" | "watch" (to the end) | "skip" (after 1 s) | "close-early" (after 2.5 s)
// interstitial: "player" | "close" (as soon as it can be closed) | "visit" (visit, then close)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sluice {

enum class AdNetwork { AdMob, AudienceNetwork, ThirdAds };
// "AdMob", "Audience Network", "ThirdAds".
const char* AdNetworkName(AdNetwork network);

struct AdNetworkPlan {
    enum class Fill { Always, Never, Rate, Sequence };
    enum class RewardedViewer { Player, Watch, Skip, CloseEarly };
    enum class InterstitialViewer { Player, Close, Visit };

    Fill fill = Fill::Always;
    double rate = 1;             // Rate: share of loads that fill
    std::uint64_t rateSeed = 1;  // Rate: seed of the network's own draw
    std::vector<bool> sequence;  // Sequence: one entry per load, repeating
    double loadMinSeconds = 0.5;
    double loadMaxSeconds = 1.5;
    RewardedViewer rewarded = RewardedViewer::Player;
    InterstitialViewer interstitial = InterstitialViewer::Player;
};

struct AdSandboxPlan {
    static constexpr const char* kFileName = "ad_sandbox.json";  // in the data folder
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    std::uint64_t seed = 1;  // draws the load times
    AdNetworkPlan admob, audienceNetwork, thirdAds;

    AdNetworkPlan& For(AdNetwork network);
    const AdNetworkPlan& For(AdNetwork network) const;

    // Every network fills every load; nobody acts on a shown ad.
    static AdSandboxPlan FillEverything() { return {}; }
    // No network ever fills.
    static AdSandboxPlan NoFill();
    // The plan a JSON text gives; nothing (and *error says why) for a text that is not one:
    // broken JSON, an unknown key or network, a value of the wrong kind or out of range.
    static std::optional<AdSandboxPlan> Parse(std::string_view json, std::string* error);
};

}  // namespace sluice
