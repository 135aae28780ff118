#pragma once
// Scene data of the progression pages and popups: the fish page (level scene and menu), the
// fish-unlock page, the chest page, the menu's reward controls with the daily and watch-video
// popups, and the first scene's claim popup with the reward sink.
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace game {
class UIHandlerBase;
}

namespace game {

// Which cells of the fish page carry a watch-to-unlock video button.
inline constexpr int kVideoFishCells[] = {4, 8};

// The fish page's card under parent. inLevel: the level scene's fish selection (its close
// control goes back to play); else the menu's upgrade page (back to the home page).
sluice::SceneObject* BuildFishCard(sluice::Scene& s, sluice::SceneObject* parent,
                                   game::UIHandlerBase* ui, bool inLevel);
// Page 6 of the level scene: the fish just earned, and the way to the fish selection.
sluice::SceneObject* BuildFishUnlockPage(sluice::Scene& s, sluice::SceneObject* root,
                                         game::UIHandlerBase* ui);
// Page 7 of the level scene: the chests.
sluice::SceneObject* BuildChestPage(sluice::Scene& s, sluice::SceneObject* root);
// The menu home page's reward controls next to the wallet, and the two popups over the menu.
void BuildMenuRewards(sluice::Scene& s, sluice::SceneObject* home, sluice::SceneObject* root);
// The claim popup and the reward sink, on the first scene's popup canvas.
void BuildClaimPopup(sluice::Scene& s, sluice::SceneObject* popups);

}  // namespace game
