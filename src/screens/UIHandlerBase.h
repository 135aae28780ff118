#pragma once
// The scene's UI controller: switches the numbered pages of its scene, picks their music and
// reports them to the ad manager; runs the screen fade and boss intro. The level-complete and
// level-fail figures, the continue offer and leaving a result page are its ResultPages
// (`results`, with their objects); the in-game keys, stars and progress bars its InGameDisplay
// (`display`). Their operations here forward.
//
// Page indices: game::LevelPage for the level scene ("MainGame_Canon_2"), game::MenuPage for
// the menu.
//
// Buttons reach every public operation by name through CallAction; operations that take a
// number are named with it, e.g. "ShowPage(4)".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level_play/session/LevelPages.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"
#include "screens/InGameDisplay.h"
#include "screens/ResultPages.h"

namespace game {
class SoundManager;
}  // namespace game

namespace game {

class UIHandlerBase : public sluice::ComponentOf<UIHandlerBase> {
  public:
    // --- Pages ---
    static inline UIHandlerBase* Instance = nullptr;
    // How long a level's hint stays up.
    static constexpr float kLevelHintSeconds = 6;
    // The page the next controller opens first; survives scene loads.
    static inline int StartPageIndex = 0;
    static inline std::string GameSceneName = "MainGame_Canon_2";
    static inline int lcIndex = game::LevelPage::kLevelComplete,
                      lfIndex = game::LevelPage::kLevelFail, preLf = game::LevelPage::kFishOrOffer;
    // Stars of the last result, 0 to 3.
    static inline int starsCollected = 0;
    // Fail scores double on every fail page; they stop growing here so the score and the
    // coins credited stay positive.
    static constexpr int kMaxFailScore = 1'000'000;
    static void ResetStatics();

    std::vector<sluice::Ref<sluice::SceneObject>> pages;  // by index; entries may be empty
    int lastPageIndex = -1;
    int currentPageIndex = -1;
    sluice::Ref<game::SoundManager> _soundManager;
    sluice::Ref<sluice::Button> testVideoButton;
    sluice::Ref<sluice::AnimationController> fadeAnimator;  // its object is the full-screen overlay
    sluice::Ref<sluice::SceneObject> bossIntro;
    int totalContinues = 0;
    int totalFails = 0;
    sluice::Ref<sluice::SceneObject> soundOn, soundOff;

    // The level's buttons and labels the level screens set.
    sluice::Ref<sluice::SceneObject> bossLvlBtn, bonusBtn, chestBtn;
    sluice::Ref<sluice::Text> levelTxt, lcLevelNumTxt, levelTimerTxt;
    // The level's title under its number, shown for a few seconds as play begins.
    sluice::Ref<sluice::Text> levelTitleTxt;
    // The level's hint: its panel and its line, shown for a few seconds the first time.
    sluice::Ref<sluice::SceneObject> levelHint;
    sluice::Ref<sluice::Text> levelHintTxt;
    static inline bool showFishUnlockOnLc = false;
    static inline int skinIndex = 0;
    static inline int totalRetrys = 0;

    // The result pages' objects and figures, and the in-game display's.
    game::ResultPages results;
    game::InGameDisplay display;

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void OnDestroyed() override;

    // --- Pages ---
    virtual void ShowPage(int index, float delay);
    void ShowPage(int index) { ShowPage(index, 0); }
    virtual void ShowPageFun(int index, float _delay);
    virtual void PauseGame();
    virtual void ResumeGame();
    virtual void FadeOutGame();
    virtual void FadeInGame();
    void HideScreenOpen();
    void ShowBossIntroIfIs();
    void HideBossIntro();
    void ShowLevelTitle(const std::string& title);
    void HideLevelTitle();
    void ShowLevelHint(int level, const std::string& hint);
    void ShowLevelHintNow();
    void HideLevelHint();
    void SoundOn();
    void SoundOff();
    void CheckSoundBtn();

    // --- Result pages ---
    virtual void ShowScores();
    sluice::Routine ShowStars();
    void ResetLCStars();
    sluice::Routine AddCoins();
    // The level was won: its score, coins, best score and unlock are settled at once (once
    // an attempt); the complete page then shows what is saved.
    void SettleWin();
    // A new attempt at the level: its win and its fail figures are not settled yet.
    void AttemptStarted();
    void CollectCoinAnimation();
    void ShowFailScores();
    void OnUpdateVal(int val);
    void OnUpdateCash(int val);
    void OnFlipUpdate(int val);
    void OnUpdateVal2(int val);
    void OnUpdateCash2(int val);
    void OnFlipUpdate2(int val);
    void Fail();
    void ShowFail(const std::string& str);
    void cancelTimer();
    sluice::Routine ShowRetryPage(int val);
    void ContinueGame();
    void VideoContinue();
    void Retry();
    virtual void OnlyRetry();
    void GoMenu();

    // --- In-game displays ---
    virtual void ShowStoredKeys();
    virtual void CollectAKey(int indx);
    sluice::Routine ShowBossLevelProgress();
    void LayOutProgressStart();
    sluice::Routine CalcFishProgress();
    float GetFishFillAmound() const;
    virtual void ShowFishBtn(bool _action);
    void ShowFishSelection();
    void ShowFishSelectionFromFishUnlock();
    void CloseFishSelection();
    void CheckInGameUiActive();
    virtual void ShowStar(int i);
    sluice::Routine StarFillEffect();
    void HideStars();
    void ShowScoreInGame(const std::string& str);

    // The level-complete figures counting up; the sequence the name "ShowScores" starts.
    sluice::Routine ShowScoresSequence();

  protected:
    friend class game::ResultPages;
    friend class game::InGameDisplay;
    // Whether the active scene is the level scene.
    static bool InLevelScene();
    static int BestScore();
    sluice::Routine PageSwitch(int index, float _delay);
    sluice::Routine CollectAKeySequence(int indx);
    void CountUp(float to, float duration, float after, void (UIHandlerBase::*receiver)(int));
    game::SoundManager* Sounds() const;

  private:
    int pendingHintLevel_ = 0;  // the level whose hint shows once play is armed; 0: none
};

}  // namespace game
