// The sluice command: plays the game in a window, or runs it headless for tests, reviewers
// and level designers.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/AppOptions.h"
#include "platform/Log.h"
#include "platform/files/AssetReader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/AppEntry.h"

// Runs in three stages: declare the options, parse them into o, then set the process-wide services
// and hand over to a runner. The services must be set before either runner starts, since both load
// assets and levels straight away.
int main(int argc, char* argv[]) {
    sluice::AppOptions o;
#ifdef SLUICE_ASSET_DIR
    // Stored before parsing, so it is only the fallback: --assets on the command line wins, then
    // the SLUICE_ASSETS variable, then this folder.
    o.assetDir = SLUICE_ASSET_DIR;
#endif
    // Options are bound to the fields of o by reference, and parsing writes into them directly. An
    // option that is not given leaves its field alone, so the defaults in AppOptions hold.
    CLI::App app{"Sluice: pour water, pull pins, fill the glass."};
    app.add_flag("--headless", o.headless, "Run without a window or audio device");
    app.add_option("--frames", o.frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    app.add_option("--frame-time", o.frameSeconds, "Seconds per headless frame")
        ->check(CLI::PositiveNumber);
    app.add_option("--assets", o.assetDir, "Folder of the game's assets (default: the build's)")
        ->envname("SLUICE_ASSETS")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data", o.dataDir, "Folder of the player's saved progress");
    // Zero is refused here, so a level of 0 later on can only mean that the option was not given.
    app.add_option("--level", o.level, "Play this level")->check(CLI::PositiveNumber);
    app.add_flag("--autoplay", o.autoplay, "Play the level's recorded solution");
    app.add_flag("--fail", o.failScript, "With --autoplay: play the level's failing input instead");
    // The option is kept because --as-level names it in needs(): giving --as-level without --map
    // is a parse error.
    CLI::Option* map = app.add_option("--map", o.mapFile, "Play this Tiled map");
    app.add_option("--as-level", o.asLevel,
                   "With --map: play it as this level (default: the number in its file name)")
        ->check(CLI::PositiveNumber)
        ->needs(map);
    app.add_option("--script", o.scriptFile, "Input script for --map or --level");
    app.add_option("--record", o.recordFile,
                   "With --level or --map: write the input of the run (in the window: the "
                   "player's) to this file as an input script that replays it");
    app.add_option("--difficulty", o.difficulty,
                   "Replay this level's solution with small seeded changes of timing and aim "
                   "(--runs times, --seed) and report the share of runs that win, and win with "
                   "three stars; with --map the map is measured as this level")
        ->check(CLI::PositiveNumber);
    // The default is the value in AppOptions; the 40 in the help text is written by hand and has
    // to follow it.
    app.add_option("--runs", o.difficultyRuns, "Perturbed runs of --difficulty (default 40)")
        ->check(CLI::Range(1, 10000));
    // Here and for --perturb-aim the default comes from ScriptPerturbation, so a change there
    // needs the numbers in these two help texts changed too.
    app.add_option("--perturb-time", o.perturbTime,
                   "Seconds a gesture may start early or late in --difficulty runs (default 0.1)")
        ->check(CLI::Range(0.0, 10.0));
    app.add_option("--perturb-aim", o.perturbAim,
                   "World units a gesture's points may move along x and y in --difficulty runs "
                   "(default 0.1)")
        ->check(CLI::Range(0.0, 10.0));
    app.add_flag("--level-table", o.levelTable,
                 "Print the table of every level (title, mechanics, difficulty, time to solve, "
                 "slowest physics step) for docs/levels.md");
    app.add_option("--screenshot", o.screenshot, "Write the frame at --at seconds to this PNG");
    app.add_option("--record-audio", o.recordAudio,
                   "Headless: write the run's own sound mix to this WAV file");
    app.add_option("--at", o.screenshotAt, "Game time of the screenshot, in seconds");
    app.add_flag(
        "--at-real", o.screenshotAtReal,
        "--at counts the frames' clock, which runs on while play is paused (a result page)");
    app.add_option("--screenshot-dir", o.screenshotDir, "Folder for the demo's screenshots");
    app.add_option("--session", o.session, "Run a scripted session from the first scene");
    app.add_option("--time-limit", o.timeLimit,
                   "Stop a headless run after this many seconds of frames (default: 60 for a "
                   "level, 600 for a session)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--dev", o.developerKeys,
                 "Developer keys (L completes the level, Delete shows the hints again) and "
                 "the debug lines of the log");
    app.add_option("--config-host", o.configHost,
                   "Base address of the configuration host (instead of the build's)");
    app.add_option("--override-host", o.overrideHost,
                   "Base address of the app override host (instead of the build's)");
    app.add_option("--location-url", o.locationUrl,
                   "Address of the location service (instead of the build's)");
    app.add_flag("--offline", o.offline, "Run as if no network were reachable");
    app.add_option("--ad-sandbox", o.adSandbox,
                   "Plan of the sandbox ad networks (JSON; default: the data folder's "
                   "ad_sandbox.json, else every network fills)");
    app.add_flag("--notifications", o.listNotifications,
                 "Print the scheduled reminder notifications with their due times");
    // Bound to an optional, so --seed 0 is a real seed and differs from giving none.
    app.add_option("--seed", o.seed,
                   "Random seed (play takes one from the clock and logs it; sessions and "
                   "level runs use 1)");
    // Zero is a valid id; the field's -1 stands for a normal start and cannot be typed.
    app.add_option("--opened-from-notification", o.openedFromNotification,
                   "Start as if opened from the scheduled notification with this id")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--write-tiled-project", o.writeTiledProject,
                   "Write the Tiled project file that declares every level component");
    // Kept as text until after parsing. The check compares exactly, so "High" is refused, and only
    // the three listed words reach the conversion below.
    std::string liquidQuality = "high";
    app.add_option("--liquid-quality", liquidQuality,
                   "How finely water is drawn: low, medium or high (a slow device lowers it)")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    // The count may be reported as 0 when it is unknown, which the lower bound turns into 1. A
    // machine with 16 threads gets 4 by default, though the option itself accepts up to 16.
    int fluidThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    app.add_option("--fluid-threads", fluidThreads,
                   "Threads the water is stepped with (1 to 16; every count plays the same)")
        ->check(CLI::Range(1, 16));
    // On bad input, and for --help, this macro prints the text and returns from main, so it must
    // stand in main itself. Code after it sees only values that passed their checks.
    CLI11_PARSE(app, argc, argv);
    // Every asset of this run, also of the services that have no game context (sound, text).
    const sluice::AssetReader assets = sluice::AssetReader::Desktop(o.assetDir);
    // The reader is handed over by address, so it has to stay a local of main, alive until the
    // runner returns. It is made after parsing because --assets may change the folder.
    sluice::AssetReader::SetCurrent(&assets);
    sluice::PhysicsWorld::SetFluidThreads(fluidThreads);
    sluice::SetLiquidQuality(liquidQuality == "low"      ? sluice::LiquidQuality::Low
                             : liquidQuality == "medium" ? sluice::LiquidQuality::Medium
                                                         : sluice::LiquidQuality::High);

    // Either of two options will do here, while needs() would demand each one named, so the test
    // is made by hand. It comes before any window opens or level loads.
    if (!o.recordFile.empty() && o.level == 0 && o.mapFile.empty()) {
        std::fprintf(stderr, "--record needs the level to play: --level N or --map FILE\n");
        return 2;
    }
    // Only RunHeadless handles these modes. Without this, --session on a machine with a display
    // would open the ordinary game window and ignore the session.
    if (!o.writeTiledProject.empty() || !o.session.empty() || o.listNotifications ||
        o.difficulty > 0 || o.levelTable)
        o.headless = true;
    if (!o.headless) {
        // A negative code means no window could be had, and anything else is the final exit code.
        // The fallback keeps the same options: --level 5 then plays level 5 headless, and a plain
        // start plays the demo.
        const int code = sluice::RunWindow(o);
        if (code >= 0) return code;
        sluice::Log::Info("no display: running the headless demo instead");
        o.headless = true;
    }
    return sluice::RunHeadless(o);
}
