#pragma once
// The logic of the level's in-game display for the UI controller that owns it: the keys and
// the flying key, the stars won during play, the boss-level and fish progress, the fish
// selection button and page, and the in-game score. Its objects live here; an
// operation that needs the controller (its sequences, pages, sounds) takes it. Game time
// throughout.
#include <string>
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

class InGameDisplay {
  public:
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
    int timesChecked = 0;
    float delay = 0;

    // --- Keys ---
    void ShowStoredKeys();
    // A key flies from the glass to slot `slot`, which then lights.
    sluice::Routine CollectAKey(game::UIHandlerBase& ui, int slot);

    // --- Progress ---
    sluice::Routine ShowBossLevelProgress();
    // The boss dots and the fish bar as they start on the complete page (this level's group,
    // no dot lit, the bar empty), so its first frame shows nothing from an earlier level.
    void LayOutProgressStart();
    sluice::Routine CalcFishProgress();
    float FishFill() const;

    // --- The fish selection ---
    void ShowFishBtn(bool on);
    void ShowFishSelection(game::UIHandlerBase& ui);
    void ShowFishSelectionFromFishUnlock(game::UIHandlerBase& ui);
    void CloseFishSelection(game::UIHandlerBase& ui);
    void CheckInGameUiActive(game::UIHandlerBase& ui);

    // --- Stars and score ---
    void ShowStar(int i);
    sluice::Routine StarFillEffect();
    void HideStars(game::UIHandlerBase& ui);
    void ShowScoreInGame(game::UIHandlerBase& ui, const std::string& text);

  private:
    // The level behind the fish page was armed when the new-fish page handed over to it.
    bool armedBehindFishPage_ = false;
};

}  // namespace game
