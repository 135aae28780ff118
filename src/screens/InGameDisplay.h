#pragma once
// The logic of the level's in-game display for the UI controller that owns it: the keys and
// the flying key, the stars won during play, the boss-level and fish progress, the fish
// selection button and page, and the in-game score. Its objects are the controller's fields;
// every operation takes the controller it works on. Game time throughout.
#include <string>

#include "platform/core/Routine.h"

namespace BaseGame {
class UIHandlerBase;
}

namespace game {

class InGameDisplay {
  public:
    // --- Keys ---
    void ShowStoredKeys(BaseGame::UIHandlerBase& ui);
    // A key flies from the glass to slot `slot`, which then lights.
    sluice::Routine CollectAKey(BaseGame::UIHandlerBase& ui, int slot);

    // --- Progress ---
    sluice::Routine ShowBossLevelProgress(BaseGame::UIHandlerBase& ui);
    // The boss dots and the fish bar as they start on the complete page (this level's group,
    // no dot lit, the bar empty), so its first frame shows nothing from an earlier level.
    void LayOutProgressStart(BaseGame::UIHandlerBase& ui);
    sluice::Routine CalcFishProgress(BaseGame::UIHandlerBase& ui);
    float FishFill(const BaseGame::UIHandlerBase& ui) const;

    // --- The fish selection ---
    void ShowFishBtn(BaseGame::UIHandlerBase& ui, bool on);
    void ShowFishSelection(BaseGame::UIHandlerBase& ui);
    void ShowFishSelectionFromFishUnlock(BaseGame::UIHandlerBase& ui);
    void CloseFishSelection(BaseGame::UIHandlerBase& ui);
    void CheckIngameUiActive(BaseGame::UIHandlerBase& ui);

    // --- Stars and score ---
    void ShowStar(BaseGame::UIHandlerBase& ui, int i);
    sluice::Routine StarFillEffect(BaseGame::UIHandlerBase& ui);
    void HideStars(BaseGame::UIHandlerBase& ui);
    void ShowScoreIngame(BaseGame::UIHandlerBase& ui, const std::string& text);

  private:
    // The level behind the fish page was armed when the new-fish page handed over to it.
    bool armedBehindFishPage_ = false;
};

}  // namespace game
