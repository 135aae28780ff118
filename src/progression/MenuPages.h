#pragma once
// Page indices of the menu scene's UI controller, in the order the menu scene builds them.
// Here, below the screens, so that the progression pages can name the page they go back to.
namespace game {

namespace MenuPage {
constexpr int kHome = 0;
constexpr int kHowToPlay = 1;
constexpr int kSettings = 2;
constexpr int kLoading = 3;  // the level scene loads behind it
constexpr int kLevelSelection = 4;
constexpr int kUpgrade = 5;
}  // namespace MenuPage

}  // namespace game
