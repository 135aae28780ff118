#pragma once
// The build's addresses and choices the scene data gives the ad manager: where the
// configuration lives, the player-facing links and the maker's pages.
#include <string>

namespace game {

enum class GameCategory {
    Driving = 0,
    Simulation = 1,
    Action = 2,
    Racing = 3,
    Casual = 4,
    Tapping = 5,
    Match3 = 6,
    Other = 7
};
enum class GameResolution { LandScape = 0, Portrait = 1 };

struct AdBuildSettings {
    GameCategory gameCategory = GameCategory::Casual;
    GameResolution Game_Resolution = GameResolution::Portrait;
    std::string configHostUrl;      // base address of the configuration host, ends with "/"
    std::string commonDocumentUrl;  // configHostUrl followed by "allcomman.xml"
    std::string MenuAdUrl;          // the category document, chosen when created
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    std::string shareUrl;     // the built-in share link the settings start from
    std::string splashMovie;  // asset played full screen when created; empty: none
    // The maker's pages.
    std::string developerPageUrl;
    std::string videoChannelUrl;
    std::string twitterPageUrl;
    std::string facebookPageUrl;
    std::string instagramPageUrl;
};

}  // namespace game
