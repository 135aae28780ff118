#pragma once

namespace game {
// Stored-settings keys shared by several parts of the game. The values are the on-disk
// names and keep their historic spellings.

struct GameEnums {
    static constexpr const char* totalCoins = "totalCoins";
    static constexpr const char* charactersBought = "vehicleBought";
    static constexpr const char* levelsCompleted = "challangesDone";
    static constexpr const char* bestScore = "_bestScore";
    static constexpr const char* keysCollected = "_keysCollected";
    static constexpr const char* fishesAvailable = "_fishesAvail";
};

}  // namespace game
