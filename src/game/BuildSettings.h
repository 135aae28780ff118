#pragma once
// The build's settings: the configuration hosts, the location service, the privacy-policy and
// terms pages, the application's identifier, category and orientation, and the built-in ad
// identifiers. They are read from assets/build_settings.json; the command line can replace the
// three addresses, so any build can be pointed at a test host.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/files/AssetReader.h"

namespace game {

struct BuildSettings {
    static constexpr const char* kFileName = "build_settings.json";
    static constexpr std::size_t kMaxFileBytes = 64 << 10;

    std::string configHost;    // base address of the configuration host, ends with "/"
    std::string overrideHost;  // base address of the per-application override host
    std::string locationUrl;   // the IP-location service
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    std::string applicationId;
    std::string gameCategory = "Casual";      // a category name: Driving ... Match3, Other
    std::string gameResolution = "Portrait";  // LandScape or Portrait
    std::string fbInterstitialId;
    std::string fbRewardedId;
    std::string thirdAdsGameId;
    std::string thirdAdsPlacementId;  // the ThirdAds rewarded placement's name
    std::string admobAdUnitId;        // AdMob: initialises the SDK, the interstitial unit
    std::string admobRewardId;        // AdMob: the rewarded-video unit
    std::string shareUrl;
    // The maker's pages: its developer page in the store, video channel and social pages.
    std::string developerPageUrl;
    std::string videoChannelUrl;
    std::string twitterPageUrl;
    std::string facebookPageUrl;
    std::string instagramPageUrl;
    int welcomeGiftReward = 0;

    // Reads the file; a missing or broken file, or a field of the wrong type, leaves the
    // fields concerned as they were and adds a line to errors.
    static BuildSettings Load(const sluice::AssetFile& file, std::vector<std::string>* errors);
};

// Replacements the command line gives; empty fields replace nothing.
struct BuildOverrides {
    std::string configHost;
    std::string overrideHost;
    std::string locationUrl;
    bool offline = false;  // treat the network as unreachable

    void ApplyTo(BuildSettings& settings) const;
};

}  // namespace game
