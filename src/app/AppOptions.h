#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/InputScript.h"

namespace game {
struct GameContext;
}

namespace sluice {

struct AppOptions {
    bool headless = false;
    int frames = 0;  // headless: frames to run; 0 = until the run's own end
    double frameSeconds = 1.0 / 60.0;
    std::string assetDir;  // assets/ of the source tree unless given
    std::string dataDir;   // the player's data folder; empty = the default one
    // Level play (designer tools).
    int level = 0;            // --level N
    bool autoplay = false;    // play the level's recorded solution
    std::string mapFile;      // --map FILE
    int asLevel = 0;          // --as-level N: play the map as level N (0: its file name's number)
    std::string scriptFile;   // --script FILE
    bool failScript = false;  // --fail: play the level's failing script instead
    std::string recordFile;   // --record FILE: the player's input of the level, as a script
    int difficulty = 0;       // --difficulty N: measure level N from its perturbed solution
    int difficultyRuns = 40;  // --runs: perturbed runs of a measurement
    double perturbTime = sluice::ScriptPerturbation{}.timing;  // --perturb-time SECONDS
    float perturbAim = sluice::ScriptPerturbation{}.aim;       // --perturb-aim UNITS
    bool levelTable = false;  // --level-table: every level's row for docs/levels.md
    // Screenshots.
    std::string screenshot;         // --screenshot out.png
    double screenshotAt = -1;       // --at SECONDS of game time
    bool screenshotAtReal = false;  // --at-real: --at counts the frames' clock instead
    std::string recordAudio;        // --record-audio FILE: the level run's mix, as WAV
    std::string screenshotDir;      // demo screenshots folder
    std::string session;            // --session FILE
    std::string writeTiledProject;  // writes the Tiled project file of the components
    // Headless runs stop at this many seconds of the frame clock; 0: the run's default.
    double timeLimit = 0;
    bool developerKeys = false;  // --dev: L completes the level, Delete shows the hints again
    // Start-up's documents for this run (the build settings' hosts when empty), --offline.
    std::string configHost;
    std::string overrideHost;
    std::string locationUrl;
    bool offline = false;
    std::string adSandbox;            // --ad-sandbox FILE: the sandbox ad networks' plan
    bool listNotifications = false;   // --notifications: print the reminder schedule
    int openedFromNotification = -1;  // --opened-from-notification ID
    // --seed N: the random seed. Play takes one from the clock without it; sessions, level
    // runs and replays use 1 unless it is given.
    std::optional<std::uint64_t> seed;
};

// The levels a level run of these options plays: only --map's map, as level `number` (0: the
// number its file name carries), else the shipped ones. With a map that cannot be read it
// prints why and returns false.
bool LoadLevelsFor(const AppOptions& options, game::GameContext& context, int number = 0);
// The components and the asset folder of a run of these options, without levels yet.
game::GameContext MakeContext(const AppOptions& options);

// Runs the game in a window; returns the process exit code. When no display can be opened it
// says so and returns -1, so the caller can fall back to the headless demo.
int RunWindow(const AppOptions& options);
// Runs headless as the options say; returns the process exit code.
int RunHeadless(const AppOptions& options);

}  // namespace sluice
