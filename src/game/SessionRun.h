#pragma once
// Scripted sessions: a whole run of the game from its first scene, driven by a script of
// waits, button presses and the levels' recorded input, as a player would play it.
//
//   wait 1.5              run 1.5 s of game time
//   click Play            press and release the active button of that name
//   play solution         queue the current level's recorded solution ("play fail": its
//                         failing input)
//   until page 2          run until the scene's UI controller shows page 2 (at most 90 s)
//   until scene Menu      run until that scene is loaded (at most 90 s)
//   key L                 a key press (L, Delete, Back)
//   shot FILE.png         write a screenshot of the frame
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct SessionResult {
    bool ok = false;
    std::string error;               // "line N: what" when the script could not be run
    std::vector<std::string> pages;  // "Menu: page 0", ... in the order they were shown
    int storedProgress = 0;          // the stored level progress at the end
    int coins = 0;
    int bestScore = 0;
    double gameTime = 0;
};

// Runs the session in a fresh headless game whose saved progress lives in dataDir (empty: in
// memory only, so the player's own progress is never touched).
SessionResult RunSession(const std::filesystem::path& assets, const std::filesystem::path& script,
                         const std::filesystem::path& dataDir = {});
std::string Describe(const SessionResult& result);

}  // namespace game
