#pragma once
// The level selection page of the menu: a strip of numbered level buttons, open up to the
// unlocked level and locked beyond, shifted 384 units per unlocked level. Also holds the
// level being played and the unlocked count for the whole run.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "progression/MenuPages.h"

namespace BaseGame {

class LevelSelectionHandler : public sluice::ComponentOf<LevelSelectionHandler> {
  public:
    // The level being played, counted from 1.
    static inline int currentLevel = 1;
    // Copy of the stored progress.
    static inline int unlockedLevels = 0;
    static inline LevelSelectionHandler* Instance = nullptr;
    // Back to a fresh start of the game.
    static void ResetStatics() {
        currentLevel = 1;
        unlockedLevels = 0;
        Instance = nullptr;
    }

    sluice::Ref<sluice::Text> timerTxt, detailsTxt, ingameDetail, detailTitle;
    // One per level in order; children "names" (with "lName"), "lock" and "select".
    std::vector<sluice::Ref<sluice::Button>> lvlButtons;
    sluice::Ref<sluice::SceneObject> levelsPanel;
    sluice::Ref<sluice::UiRect> levelSlider;
    // Store pages of the maker's other games (settings).
    std::vector<std::string> adLinks;
    // Shown for a moment when a locked tile is tapped; optional.
    sluice::Ref<sluice::Text> lockedNote;
    // The menu page that loads the level scene.
    int playPage = game::MenuPage::kLoading;

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void OnDestroyed() override;

    // Drags and wheel turns over the page scroll the strip; a tap on a locked tile says why
    // it is locked.
    void EveryFrame() override;

    void RefreshVisualButtons();
    void SetSlider();
    void AdClick(int _index);
    // A tile's click: plays that level if it is open. The release that ends a drag along the
    // strip is not a tap.
    void PlayLevel(int level);
    // Moves the strip by that many reference pixels (positive: to the right), no further than
    // to have the first or the last tile in the middle.
    void ScrollBy(float referencePixels);
    void HideLockedNote();

  private:
    bool IsTap() const;
    void ShowLocked(int index);

    bool dragging_ = false;   // the press began over the strip
    bool dragMoved_ = false;  // it has moved far enough to be a drag, not a tap
    float pressX_ = 0;        // reference pixels
    float stripX_ = 0;        // the strip's offset at the press
};

}  // namespace BaseGame
