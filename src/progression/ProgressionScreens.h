#pragma once

namespace game {
// What the progression pages ask of the level session and the UI controller: the pause flag,
// repainting the cannon, closing the fish selection, showing a page, the way back from the
// chest page, whether sound effects are on and whether an engagement popup is open. The game
// installs the link; with none installed every request is skipped.
class ProgressionScreens {
  public:
    virtual ~ProgressionScreens() = default;
    // The level session's pause flag.
    virtual void SetPause(bool paused) = 0;
    // Dresses the running level's cannon in the equipped fish.
    virtual void SetupCannon() = 0;
    virtual void CloseFishSelection() = 0;
    virtual void ShowPage(int index) = 0;
    // Back from the chest page to the level-complete page.
    virtual void ShowLCUIFromChest() = 0;
    virtual bool EffectsAudible() const = 0;
    // Level completions still needed until the fish bar fills and the next fish becomes
    // available (at least 1).
    virtual int LevelsToNextFish() const = 0;
    // One of the engagement popups (rate, share, reminder gift) is on screen.
    virtual bool EngagementPopupShown() const = 0;

    static ProgressionScreens* Current() { return current_; }
    static void Install(ProgressionScreens* link) { current_ = link; }

  private:
    static inline ProgressionScreens* current_ = nullptr;
};

}  // namespace game
