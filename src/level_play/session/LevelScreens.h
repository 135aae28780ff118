#pragma once
// What level play asks of the screens: pages, the fade, keys, stars, scores, the bonus
// result, sounds, vibration and the level being played. The screens install one
// implementation for the process; level play never includes a screens header.
#include <string>

#include "level_play/session/SoundCue.h"

namespace game {

class LevelScreens {
  public:
    virtual ~LevelScreens() = default;

    // The installed screens, or null (then level play shows nothing). Not owned.
    static LevelScreens* Current() { return current_; }
    static void Install(LevelScreens* screens) { current_ = screens; }

    // Pages of the scene's UI controller (indices in LevelPages.h); delay in game seconds.
    virtual void ShowPage(int index, float delay) = 0;
    virtual void ShowPageFun(int index, float delay) = 0;
    virtual void FadeInGame() = 0;
    virtual void FadeOutGame() = 0;
    // "LEVEL n" on the in-game and level-complete texts; whether the level timer shows.
    virtual void ShowLevelLabel(const std::string& label) = 0;
    virtual void ShowLevelTimer(bool on) = 0;
    // The level's one-line title under its number for the first moments of play; empty: none.
    virtual void ShowLevelTitle(const std::string& title) { (void)title; }
    // The level's hint, once play is armed, the first time this level is played; empty: none.
    virtual void ShowLevelHint(int level, const std::string& hint) {
        (void)level;
        (void)hint;
    }
    virtual void ShowFishBtn(bool on) = 0;
    // A boss level plays the boss tune in place of the usual one.
    virtual void UseBossTune() {}
    virtual void ShowResultButtons(bool boss, bool bonus, bool chest) = 0;
    virtual void ShowScores() = 0;
    // The level has just been won: its result (score, coins, best score, the next level
    // unlocked) is settled at once, so it is saved in one go whatever the player does next.
    virtual void SettleWin() = 0;
    // A new attempt at a level begins: nothing of it is settled or paid yet.
    virtual void AttemptStarted() = 0;
    // Bonus coins announced on the bonus result panel.
    virtual void ShowBonusCollected(int coins) = 0;

    // Keys: the stored ones, and a new one flying to its icon (index 0 to 2).
    virtual void ShowStoredKeys() = 0;
    virtual void CollectAKey(int index) = 0;

    // In-game stars 0 to 2, and the stars of the level's result (0 to 3).
    virtual void ShowStar(int index) = 0;
    virtual void PunchStar(int index) = 0;
    virtual void SetStarFill(int index, float fill) = 0;
    virtual int StarsCollected() const = 0;
    virtual void SetStarsCollected(int stars) = 0;

    virtual void PlaySound(SoundCue cue) = 0;
    // Whether sound effects are switched off (level play's own water sounds follow it).
    virtual bool SoundsMuted() const { return false; }
    virtual void Vibrate(int milliseconds) = 0;

    // The level being played, counted from 1.
    virtual int CurrentLevel() const = 0;
    virtual void SetCurrentLevel(int level) = 0;

  private:
    static inline LevelScreens* current_ = nullptr;
};

}  // namespace game
