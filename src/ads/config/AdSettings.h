#pragma once
// The ad manager's settings that the common configuration document fills, each starting at
// the value it keeps when the document is missing or does not set it. Delays and times are
// seconds of game time.
#include <array>
#include <string>
#include <vector>

namespace game {

struct AdSettings {
    std::vector<int> RatingPopInLevels;  // levels that may show the rate prompt
    std::vector<int> SharingPopInLevels;
    std::vector<int> upgradeVideoLevels;  // kept only
    int RateCoins = 0;
    int ShareCoins = 0;
    int IsAppReviewOn = 0;  // 1: the platform's review flow instead of the rate prompt
    // Rotation codes: 1 none, 2 AdMob, 3 ThirdAds, 4 Audience Network, 5 house game ad.
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    std::string RateDesc;
    std::string ShareDesc;
    float LcAdDelay = 0;
    float LfAdDelay = 0;
    float PreLfAdDelay = 0;
    float LsAdDelay = 0;
    float UpgradeAdDelay = 0;
    float AdCallDelay = 0.5f;
    int AdDelay = 90;       // least gap between two interstitials
    int AdStartDelay = 60;  // no interstitial before this much play in the first session
    float LastAdShownTime = -90;
    std::string ShareUrl;  // a build setting until the document sets it
    // Per page: menu 1, level selection 2, upgrade 3, level complete 4, continue offer 5,
    // level fail 6 switch the page on; any other value switches it off.
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    // Menu, level selection, upgrade, level-complete page, level-fail page: 1 shows the menu ad.
    std::array<int, 5> MenuAdInPages{1, 0, 0, 0, 0};
    int AdsStartFromSession = 0;
    int IsMoreGamesOn = 0;
    int IsMenuAdOnlyOnce = 1;
    std::vector<std::string> GameAdsVidoLinkList;  // house game-ad video addresses
    std::vector<std::string> GameAdsLinkToList;    // their store links, by position
    std::vector<std::string> MiniGameAdsVidoLinkList;
    std::vector<std::string> MiniGameAdsLinkToList;
    std::vector<int> MiniGameAdsDownloadedIndexList;
    int MiniAdStartFrmSession = 0;
    int MiniAdStartFrmTime = 0;
};

}  // namespace game
