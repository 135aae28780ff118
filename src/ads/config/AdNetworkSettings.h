#pragma once
// The ad networks' settings that the common configuration document fills (they belong to
// the network adapters). The identifiers start at the build's built-in values.
#include <string>

namespace game {

struct AdNetworkSettings {
    int IsFBAdsOn = 0;  // Audience Network: 1 on with the document's placements, 0 off
    std::string FBInterstitialID;
    std::string FBRewardedID;
    std::string ThirdAdsGameID;
};

}  // namespace game
