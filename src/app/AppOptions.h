#pragma once
// What the command line asked for.
#include <string>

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
    std::string scriptFile;   // --script FILE
    bool failScript = false;  // --fail: play the level's failing script instead
    // Screenshots.
    std::string screenshot;         // --screenshot out.png
    double screenshotAt = -1;       // --at SECONDS of game time
    std::string screenshotDir;      // demo screenshots folder
    std::string session;            // --session FILE
    std::string writeTiledProject;  // writes the Tiled project file of the components
};

// Runs the game in a window; returns the process exit code. When no display can be opened it
// says so and returns -1, so the caller can fall back to the headless demo.
int RunWindow(const AppOptions& options);
// Runs headless as the options say; returns the process exit code.
int RunHeadless(const AppOptions& options);

}  // namespace sluice
