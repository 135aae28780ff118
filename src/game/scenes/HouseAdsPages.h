#pragma once
// The scene data of the house ads: on the first scene the menu-ad page, the house game-ad
// page, the plug-in's more-games and exit pages as the game draws them, the video player and
// the plug-in bridge, all kept across scene loads; on the other scenes' pages the small house
// videos, the single more-games icon, the more-games button and the social follow panel.
#include "ads/manager/AdManager.h"
#include "platform/Math.h"

namespace sluice {
class Scene;
class SceneObject;
}  // namespace sluice

namespace game {

struct BuildSettings;

void BuildHouseAdPages(sluice::Scene& s, AdManager* ads, const BuildSettings& build);
// A small looping house video (16:9) on a page of that type.
void AddMiniVideoAd(sluice::Scene& s, sluice::SceneObject* page, AdManager::PageType type,
                    sluice::Vec2 anchor, sluice::Vec2 offset, float width);
// A single more-games icon showing entry `game` (0 to 4) of the games list.
void AddMoreGamesIcon(sluice::Scene& s, sluice::SceneObject* page, int game, sluice::Vec2 anchor,
                      sluice::Vec2 offset, float side);
// The social follow panel: one follow button at a time, paying coins.
void AddSocialPanel(sluice::Scene& s, sluice::SceneObject* page, sluice::Vec2 anchor,
                    sluice::Vec2 offset, int coins);
// A button opening the plug-in's more-games page.
void AddMoreGamesButton(sluice::Scene& s, sluice::SceneObject* page, sluice::Vec2 anchor,
                        sluice::Vec2 offset);

}  // namespace game
