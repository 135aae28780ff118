#pragma once
// What level play tells the ad framework: that a level started, and that a level was won (the
// framework may hold the result page for a rate prompt). The game installs one implementation
// for the process; level play never includes an ads header.
#include <functional>

namespace game {

class LevelAds {
  public:
    virtual ~LevelAds() = default;

    // The installed link, or null (then results follow at once). Not owned.
    static LevelAds* Current() { return current_; }
    static void Install(LevelAds* ads) { current_ = ads; }

    // Level `level` (counted from 1) started.
    virtual void LevelStarted(int level) = 0;
    // A level was won; `showResult` runs once the prompt (if any) for `nextLevel` is done. Returns
    // false when nothing will call it, so the caller shows the result itself.
    virtual bool HoldResultForRatePrompt(int nextLevel, std::function<void()> showResult) = 0;

  private:
    static inline LevelAds* current_ = nullptr;
};

}  // namespace game
