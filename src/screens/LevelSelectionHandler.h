#pragma once
// The level selection page of the menu: numbered level buttons, open up to the unlocked
// level and locked beyond, either on a strip shifted 384 units per unlocked level or in a
// grid of rows that scrolls up and down (gridColumns > 0). Also holds the level being played
// and the unlocked count for the whole run.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"
#include "progression/MenuPages.h"

namespace game {

class LevelSelectionHandler : public sluice::ComponentOf<LevelSelectionHandler> {
  public:
    // The level being played, counted from 1.
    static inline int currentLevel = 1;
    // Copy of the stored progress.
    static inline int unlockedLevels = 0;
    static inline LevelSelectionHandler* Instance = nullptr;
    static void ResetStatics() {
        currentLevel = 1;
        unlockedLevels = 0;
        Instance = nullptr;
    }

    sluice::Ref<sluice::Text> timerTxt, inGameDetail;
    // One per level in order; children "names" (with "lName"), "lock" and "select".
    std::vector<sluice::Ref<sluice::Button>> lvlButtons;
    // The tiles' own picture colour, open and locked (a locked tile is dimmed so the open
    // levels stand out at a glance).
    sluice::Color openTileColor{1, 1, 1, 1};
    sluice::Color lockedTileColor{0.5f, 0.52f, 0.58f, 1};
    sluice::Ref<sluice::UiRect> levelSlider;
    // Store pages of the maker's other games (settings).
    std::vector<std::string> adLinks;
    // Shown for a moment when a locked tile is tapped; optional.
    sluice::Ref<sluice::Text> lockedNote;
    // The menu page that loads the level scene.
    int playPage = game::MenuPage::kLoading;
    // A grid instead of the strip: tiles in rows of this many, rowStep reference pixels apart,
    // on levelSlider anchored at the top of its window (its parent). 0: the strip.
    int gridColumns = 0;
    float rowStep = 0;
    // The stars a tile shows: its child "stars" holds "star 1" .. "star 3", lit up to the most
    // stars the level was won with (stored per level), on open tiles only.
    sluice::Color earnedStarColor{1, 0.8f, 0.2f, 1};
    sluice::Color missingStarColor{0.2f, 0.24f, 0.32f, 1};
    // Each level's title in level order, and the line that shows one: the furthest open
    // level's when the page opens, the tile's under the pointer while it is pressed. Optional.
    std::vector<std::string> levelTitles;
    sluice::Ref<sluice::Text> titleCaption;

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
    // to have the first or the last tile in the middle. A grid moves up by that many (positive:
    // later rows come in), no further than its first or last row at the window's edge.
    void ScrollBy(float referencePixels);
    void HideLockedNote();
    // Where a grid is heading: a wheel turn or a fling glides there over a few frames.
    float ScrollTarget() const { return scrollTarget_; }
    // Shows level `level`'s title on the caption.
    void ShowTitle(int level);

  private:
    bool IsTap() const;
    // The pointer's travel along the direction the tiles scroll.
    float Along(sluice::Vec2 p) const { return gridColumns > 0 ? -p.y : p.x; }
    float Offset() const;
    // How far a grid can scroll: its rows beyond the window's height.
    float GridScrollLimit() const;
    void ShowLocked(int index);
    // The grid's offset, kept between its first and last row.
    float ClampGrid(float offset) const;
    // Moves the grid a step toward its target (wheel, fling) with the frame's time.
    void Glide();
    int TileUnder(sluice::Vec2 screen) const;

    bool dragging_ = false;   // the press began over the strip
    bool dragMoved_ = false;  // it has moved far enough to be a drag, not a tap
    float pressX_ = 0;        // reference pixels, along the scrolling direction
    float stripX_ = 0;        // the strip's (or grid's) offset at the press
    float scrollTarget_ = 0;  // where the grid glides to
    float dragSpeed_ = 0;     // reference pixels a second the grid moved by the last drag steps
    float lastOffset_ = 0;
};

}  // namespace game
