#pragma once
// What the category document's loader asks of the house-ad pages: the menu-ad page's picture,
// the plug-in's preloaded pages and the more-games strip. The house ads install one for the
// run; without one the loader still fills the games list and nothing is shown.
#include <string>

namespace game {

class HouseAdViews {
  public:
    virtual ~HouseAdViews() = default;

    // The menu-ad page shows this picture (a live-picture name).
    virtual void ShowMenuAdPicture(const std::string& picture) = 0;
    // Hands the exit and more-games addresses of the games list to the plug-in.
    virtual void LoadDummyUrls() = 0;
    virtual bool IsCreatedMGList() const = 0;
    // The more-games strip takes its first count icons.
    virtual void CreateMGList(int count) = 0;

    static HouseAdViews* Current() { return current_; }
    static void Install(HouseAdViews* views) { current_ = views; }
    static void ResetStatics() { current_ = nullptr; }

  private:
    static inline HouseAdViews* current_ = nullptr;
};

}  // namespace game
