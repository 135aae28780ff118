#pragma once
// Page indices of the level scene's UI controller, and the physics layers level play uses.
namespace game {

namespace LevelPage {
constexpr int kInGame = 0;
constexpr int kLevelFail = 1;
constexpr int kLevelComplete = 2;
constexpr int kFishOrOffer = 3;  // fish selection and the continue offer
constexpr int kPause = 4;
constexpr int kBonusResult = 5;
constexpr int kFishUnlock = 6;
constexpr int kChests = 7;
}  // namespace LevelPage

namespace Layers {
constexpr int kDefault = 0;        // scenery (a press on it pours; controls do not)
constexpr int kFreshWater = 9;     // water as the cannon pours it
constexpr int kPassedWater = 10;   // passed through by water in a type1 scene
constexpr int kCountedWater = 11;  // water a target has counted
}  // namespace Layers

}  // namespace game
