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

namespace BaseGame {

class LevelSelectionHandler : public sluice::Behaviour<LevelSelectionHandler> {
  public:
    // The level being played, counted from 1.
    static inline int currentLevel = 1;
    // Copy of the stored progress.
    static inline int unlockedLevels = 0;
    static inline LevelSelectionHandler* Instance = nullptr;

    sluice::Ref<sluice::Text> timerTxt, detailsTxt, ingameDetail, detailTitle;
    // One per level in order; children "names" (with "lName"), "lock" and "select".
    std::vector<sluice::Ref<sluice::Button>> lvlButtons;
    sluice::Ref<sluice::SceneObject> levelsPanel;
    sluice::Ref<sluice::UiRect> levelSlider;
    // Store pages of the maker's other games (settings).
    std::vector<std::string> adLinks;

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void OnDestroyed() override;

    void RefreshVisualButtons();
    void SetSlider();
    void AdClick(int _index);

    bool CallAction(std::string_view name) override;
};

}  // namespace BaseGame
