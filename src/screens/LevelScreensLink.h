#pragma once
// The screens as level play sees them: forwards to the scene's UI controller (the session's
// own one first, else UIHandlerBase::Instance), the scene's sound manager, the vibrator and
// the level selection's current level. One instance for the process, installed by the
// process reset.
#include <string>

#include "level_play/session/LevelScreens.h"

namespace game {
class UIHandlerBase;
}

namespace game {

class LevelScreensLink final : public LevelScreens {
  public:
    static LevelScreensLink& Shared();

    void ShowPage(int index, float delay) override;
    void ShowPageFun(int index, float delay) override;
    void FadeInGame() override;
    void FadeOutGame() override;
    void ShowLevelLabel(const std::string& label) override;
    void ShowLevelTimer(bool on) override;
    void ShowLevelTitle(const std::string& title) override;
    void ShowLevelHint(int level, const std::string& hint) override;
    void ShowFishBtn(bool on) override;
    void UseBossTune() override;
    void ShowResultButtons(bool boss, bool bonus, bool chest) override;
    void ShowScores() override;
    void SettleWin() override;
    void AttemptStarted() override;
    void ShowBonusCollected(int coins) override;
    void ShowStoredKeys() override;
    void CollectAKey(int index) override;
    void ShowStar(int index) override;
    void PunchStar(int index) override;
    void SetStarFill(int index, float fill) override;
    int StarsCollected() const override;
    void SetStarsCollected(int stars) override;
    void PlaySound(SoundCue cue) override;
    bool SoundsMuted() const override;
    void Vibrate(int milliseconds) override;
    int CurrentLevel() const override;
    void SetCurrentLevel(int level) override;

    // The height (0..1 from the bottom) up to which a star picture is filled so that the
    // filled part holds `share` of its area: a star is narrow at the top, so filling its
    // height evenly looked full at three quarters.
    static float StarFillHeight(float share);

  private:
    static game::UIHandlerBase* Ui();
};

}  // namespace game
