#pragma once
// The logic of the level's result pages for the UI controller that owns it: the complete
// page's figures, stars and coin credit, the fail page's doubled score, the continue offer's
// countdown, and leaving a result page (retry, menu). The pages' objects and figures live
// here; an operation that needs the controller (its sequences, counters, sounds) takes it.
// Game time throughout.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace game {
class UIHandlerBase;
}

namespace game {

class ResultPages {
  public:
    // 0 in-game text; 1-3 level-complete score, coins, time; 4-6 the same on the fail page.
    std::vector<sluice::Ref<sluice::Text>> textfields;
    std::vector<sluice::Ref<sluice::AnimationController>>
        starAnimators;                         // each with an image, a sound, a child effect
    sluice::Ref<sluice::SceneObject> coinRef;  // flying coin: image + sound
    sluice::Ref<sluice::SceneObject> creationPoint, destinationPoint;
    sluice::Ref<sluice::Image> failTimer, failTimer2;
    sluice::Ref<sluice::Text> timerTxt;
    sluice::Ref<sluice::Button> continueBtn;
    sluice::Ref<sluice::SceneObject> tapButton, resumeBtn, skipLevel;
    std::vector<sluice::Ref<sluice::SceneObject>> TryAgainTypes;
    float timerVal = 5;
    bool startTimer = false;

    // --- The complete page ---
    void ShowScores(game::UIHandlerBase& ui);
    // The figures counting up; the sequence the name "ShowScores" starts.
    sluice::Routine ShowScoresSequence(game::UIHandlerBase& ui);
    sluice::Routine ShowStars();
    void ResetLCStars();
    sluice::Routine AddCoins(game::UIHandlerBase& ui);
    // The moment the level is won: the score drawn, its coins credited, the best score kept
    // and the next level unlocked, in one frame, so they are saved in one commit. Once an
    // attempt; the complete page (also when shown again after the chest page) shows these.
    void SettleWin();
    // A new attempt at a level (the scene's first, or the next level set up in place).
    void AttemptStarted();
    void CollectCoinAnimation(game::UIHandlerBase& ui);
    // Figure i of the controller's text fields: 1-3 on the complete page, 4-6 on the fail page.
    void WriteFigure(int field, int value, bool seconds);
    void WriteCoins(int field);

    // --- The fail page and the continue offer ---
    void ShowFailScores(game::UIHandlerBase& ui);
    // The offer's countdown, every frame while it runs.
    void CountDown(game::UIHandlerBase& ui);
    void Fail(game::UIHandlerBase& ui);
    void CancelTimer();
    sluice::Routine ShowRetryPage(game::UIHandlerBase& ui, int delaySeconds);
    void ContinueGame(game::UIHandlerBase& ui);
    void VideoContinue(game::UIHandlerBase& ui);

    // --- Leaving ---
    void Retry();
    void OnlyRetry();
    void GoMenu();

  private:
    bool winSettled_ = false;     // this attempt's win is credited and unlocked
    bool completeShown_ = false;  // the complete page has shown this win's figures
    bool failPaid_ = false;       // this attempt's fail figures are credited
};

}  // namespace game
