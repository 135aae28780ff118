#pragma once
// Joins the house-ad pages to the rest of the framework for a run: the category document's
// loader reaches the menu-ad page, the plug-in bridge and the more-games strip through it, and
// the ad manager and the adapters reach the house game ad. ResetProcessState puts every
// house-ad class's statics back to a fresh start and installs the link.
#include <string>

#include "ads/config/HouseAdViews.h"

namespace game {

class HouseAdsLink : public HouseAdViews {
  public:
    static HouseAdsLink& Shared();
    static void ResetProcessState();

    void ShowMenuAdPicture(const std::string& picture) override;
    void LoadDummyUrls() override;
    bool IsCreatedMGList() const override;
    void CreateMGList(int count) override;
};

}  // namespace game
