#pragma once
// The maker's other games as the category document lists them: the menu-ad pictures with their
// store links, the addresses of the plug-in's two pages and the more-games icons with theirs.
// The ad manager holds one for the run; pictures and icons are live-picture names, empty while
// their download is pending or after it failed.
#include <string>
#include <vector>

#include "platform/Sprite.h"

namespace game {

struct GamesList {
    std::vector<std::string> MenuAdImgLink;   // menu-ad picture addresses, in display order
    std::vector<std::string> MenuAdLinkTo;    // the store link of each (same positions)
    std::vector<std::string> MenuAdTextures;  // the downloaded pictures; one slot per address
    std::string MgLink;                       // the plug-in's more-games page
    std::string ExitLink;                     // the plug-in's exit page
    std::vector<std::string> MgImgLinkList;   // more-games icon addresses
    std::vector<std::string> MgLinkToList;    // the store link of each icon
    std::vector<sluice::Sprite> MgImgList;    // the downloaded icons; one slot per address
};

}  // namespace game
