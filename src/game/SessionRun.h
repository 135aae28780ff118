#pragma once
// Scripted sessions: a whole run of the game from its first scene, driven by a script of
// waits, button presses and the levels' recorded input, as a player would play it.
//
//   wait 1.5              run 1.5 s of the frame clock (frames times the frame time: it runs
//                         on through pause, where game time stops)
//   wait 30 frames        run 30 frames
//   click Play            press and release the active button of that name
//   play solution         queue the current level's recorded solution ("play fail": its
//                         failing input)
//   until page 2          run until the scene's UI controller shows page 2 (at most 90 s of
//                         the frame clock)
//   until scene Menu      run until that scene is loaded (at most 90 s)
//   until shown NAME      run until the object of that name is shown (at most 90 s)
//   expect shown NAME     the session fails unless that object is shown now ("expect hidden
//                         NAME": unless it is not)
//   config FILE           read this configuration document (a path from the script's folder)
//                         as if start-up had downloaded it
//   network on            the network counts as reachable ("network off": unreachable)
//   key L                 a key press (L, Delete, Back; L and Delete need developer keys)
//   ads FILE              the sandbox ad networks follow this plan (a path from the script's
//                         folder); a session without one has no ad network filling
//   until ad              run until a test ad is on screen ("until ad closed": until none is)
//   network reachable     the ad manager sees the internet as reachable ("network
//                         unreachable": as not), whatever this machine's interfaces say
//   shot FILE.png         write a screenshot of the frame
//   stored NAME 2         the saved setting NAME holds the whole number 2 from here on (a
//                         returning player's progress, such as "_keysCollected")
//   until downloads       run frame by frame, waiting (in real time, at most 20 s) for every
//                         web request to end before the next frame, until a frame starts no
//                         new one: the documents, pictures and videos a player on a fast line
//                         would have by then, whatever the speed of this machine
//
// The whole session has a limit on the frame clock too: reaching it stops the session with
// an error that names the line it was on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/BuildSettings.h"
#include "platform/ads/AdSandbox.h"

namespace game {

struct SessionResult {
    bool ok = false;
    std::string error;               // "line N: what" when the script could not be run
    std::vector<std::string> pages;  // "Menu: page 0", ... in the order they were shown
    int storedProgress = 0;          // the stored level progress at the end
    int coins = 0;
    int bestScore = 0;
    double gameTime = 0;
    std::uint64_t frames = 0;       // frames from the start to the end
    std::uint64_t stateDigest = 0;  // the physics world's exact state at the end (StateDigest)
    bool hitLimit = false;          // stopped at the session's limit
    std::vector<sluice::ShownAd> shownAds;  // every test ad shown, with what it paid
};

constexpr double kSessionLimit = 600;  // the default limit of a session, in seconds

struct SessionOptions {
    // The saved progress lives here; empty: in memory only, so the player's own progress is
    // never touched.
    std::filesystem::path dataDir;
    double limitSeconds = kSessionLimit;  // on the frame clock
    bool developerKeys = false;           // "key L" and "key Delete" work
    std::filesystem::path adPlanFile;     // the ad plan from the start; empty: no fill
    BuildOverrides overrides;             // hosts to take the configuration from
    int openedFromNotification = -1;      // start as if opened from this notification
    std::uint64_t seed = 1;               // the random seed (fixed: the same results every run)
    std::filesystem::path recordAudio;    // the session's sound mix as WAV, when set
};

// Runs the session in a fresh headless game whose saved progress lives in dataDir (empty: in
// memory only, so the player's own progress is never touched).
SessionResult RunSession(const std::filesystem::path& assets, const std::filesystem::path& script,
                         const std::filesystem::path& dataDir = {});
SessionResult RunSession(const std::filesystem::path& assets, const std::filesystem::path& script,
                         const SessionOptions& options);
std::string Describe(const SessionResult& result);

}  // namespace game
