#pragma once
// The logic of the level's result pages for the UI controller that owns it: the complete
// page's figures, stars and coin credit, the fail page's doubled score, the continue offer's
// countdown, and leaving a result page (retry, menu). The pages' objects and figures are the
// controller's fields; every operation takes the controller it works on. Game time throughout.
#include "platform/core/Routine.h"

namespace BaseGame {
class UIHandlerBase;
}

namespace game {

class ResultPages {
  public:
    // --- The complete page ---
    void ShowScores(BaseGame::UIHandlerBase& ui);
    // The figures counting up; the sequence the name "ShowScores" starts.
    sluice::Routine ShowScoresSequence(BaseGame::UIHandlerBase& ui);
    sluice::Routine ShowStars(BaseGame::UIHandlerBase& ui);
    void ResetLCStars(BaseGame::UIHandlerBase& ui);
    sluice::Routine AddCoins(BaseGame::UIHandlerBase& ui);
    // The moment the level is won: the score drawn, its coins credited, the best score kept
    // and the next level unlocked, in one frame, so they are saved in one commit. Once an
    // attempt; the complete page (also when shown again after the chest page) shows these.
    void SettleWin();
    // A new attempt at a level (the scene's first, or the next level set up in place).
    void AttemptStarted();
    void CollectCoinAnimation(BaseGame::UIHandlerBase& ui);
    // Figure i of the controller's text fields: 1-3 on the complete page, 4-6 on the fail page.
    void WriteFigure(BaseGame::UIHandlerBase& ui, int field, int value, bool seconds);
    void WriteCoins(BaseGame::UIHandlerBase& ui, int field);

    // --- The fail page and the continue offer ---
    void ShowFailScores(BaseGame::UIHandlerBase& ui);
    // The offer's countdown, every frame while it runs.
    void CountDown(BaseGame::UIHandlerBase& ui);
    void Fail(BaseGame::UIHandlerBase& ui);
    void CancelTimer(BaseGame::UIHandlerBase& ui);
    sluice::Routine ShowRetryPage(BaseGame::UIHandlerBase& ui, int delaySeconds);
    void ContinueGame(BaseGame::UIHandlerBase& ui);
    void VideoContinue(BaseGame::UIHandlerBase& ui);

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
