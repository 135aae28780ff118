#pragma once
// The scene's UI controller: switches the numbered pages of its scene, picks their music and
// reports them to the ad manager; runs the screen fade and boss intro. The level-complete and
// level-fail figures, the continue offer and leaving a result page are its ResultPages; the
// in-game keys, stars and progress bars its InGameDisplay. Their operations here forward.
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

namespace BaseGame {

class UIHandlerBase : public sluice::ComponentOf<UIHandlerBase> {
  public:
    // --- Pages ---
    static inline UIHandlerBase* Instance = nullptr;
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

    // --- Result pages ---
    // 0 in-game text; 1-3 level-complete score, coins, time; 4-6 the same on the fail page.
    std::vector<sluice::Ref<sluice::Text>> textfields;
    std::vector<sluice::Ref<sluice::AnimationController>>
        starAnimators;                         // each with an image, a sound, a child effect
    sluice::Ref<sluice::SceneObject> coinRef;  // flying coin: image + sound
    sluice::Ref<sluice::SceneObject> creationPoint, destinationPoint;
    sluice::Ref<sluice::Image> failtimer, failTimer2;
    sluice::Ref<sluice::Text> timerTxt;
    sluice::Ref<sluice::Button> continueBtn;
    sluice::Ref<sluice::SceneObject> tapbtn, resumeBtn, skipLevel;
    std::vector<sluice::Ref<sluice::SceneObject>> TryAgainTypes;
    float timerVal = 5;
    bool startTimer = false;
    sluice::Ref<sluice::SceneObject> comingSoonPopup, lvlSkippedInfo;

    // --- In-game displays ---
    std::vector<sluice::Ref<sluice::SceneObject>> keys;
    sluice::Ref<sluice::SceneObject> keyRef;
    sluice::Ref<sluice::UiRect> keyOrgPoint;        // its root holds the flying copies
    std::vector<sluice::Ref<sluice::Image>> stars;  // each with a sound and a child effect
    sluice::Ref<sluice::SceneObject> starPieceRef;
    sluice::Ref<sluice::SceneObject> bossSet1, bossSet2;
    std::vector<sluice::Ref<sluice::UiRect>> bossProgressDots;  // each with a child "Green"
    sluice::Ref<sluice::Image> bossEffectImg, progressEndImg;
    sluice::Sprite bossImg, bonusImg;
    sluice::Ref<sluice::Text> bossProgressStartCount;
    sluice::Ref<sluice::Image> fishProgressBar;
    sluice::Ref<sluice::Text> fishProgressTxt;
    float levelsTarget = 5;
    sluice::Ref<sluice::SceneObject> FishBtn;
    sluice::Ref<sluice::SceneObject> bossLvlBtn, bonusBtn, chestBtn;
    static inline bool showFishUnlockOnLc = false;
    int timesChecked = 0;
    float delay = 0;
    sluice::Ref<sluice::Text> levelTxt, lcLevelNumTxt, levelTimerTxt;
    sluice::Ref<sluice::SceneObject> normalTimer;
    sluice::Ref<sluice::Text> ingameDetail;
    sluice::Ref<sluice::Image> fadeScreen;
    static inline int skinIndex = 0;
    static inline int totalRetrys = 0;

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
    void CheckIngameUiActive();
    virtual void ShowStar(int i);
    sluice::Routine StarFillEffect();
    void HideStars();
    void ShowScoreIngame(const std::string& str);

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
    game::ResultPages results_;
    game::InGameDisplay display_;
};

}  // namespace BaseGame
