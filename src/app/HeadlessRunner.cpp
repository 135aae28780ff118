// Headless runs: a fixed frame time, as fast as the CPU allows, no window, no audio device.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/AppOptions.h"
#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "game/LevelDifficulty.h"
#include "game/LevelRun.h"
#include "game/SessionRun.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/render/Screenshot.h"
#include "platform/settings/StoredSettings.h"
#include "platform/time/LocalClock.h"

namespace sluice {

namespace {

// Phone size: half the reference canvas.
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

// Exit code of a headless run that reached its time limit.
constexpr int kExitTimeLimit = 3;

// Plays level `level` from a script; with a screenshot time, writes that frame too.
int PlayOneLevel(const AppOptions& o, game::GameContext& context, int level) {
    // Fields left untouched below keep the defaults of LevelRunOptions; the seed and the time
    // limit are copied only when they were given.
    game::LevelRunOptions run;
    run.level = level;
    run.developerKeys = o.developerKeys;
    if (o.seed) run.seed = *o.seed;
    run.recordAudio = o.recordAudio;
    // A recording takes in the result's tune as well.
    if (!o.recordAudio.empty()) run.linger = 6;
    if (o.timeLimit > 0) run.maxSeconds = o.timeLimit;
    // A script file wins over --autoplay; with neither, the run gets no script.
    if (!o.scriptFile.empty())
        run.script = AssetReader::Loose(o.scriptFile);
    else if (o.autoplay)
        run.script = context.levels.ScriptFor(run.level, o.failScript ? ".fail" : ".solution");
    run.recordInput = o.recordFile;
    bool shot = false;
    if (!o.screenshot.empty()) {
        // Without --at the time is -1, which becomes 0 here, so the first frame is the one
        // written.
        const double at = std::max(0.0, o.screenshotAt);
        // The run has to last a little beyond the wanted moment: --at 2 gives 2.1 s, so the frame
        // at 2 s still falls inside it.
        run.runUntil = at + 0.1;
        // A fail page pauses play: its picture is timed by the frames' clock.
        if (o.screenshotAtReal) run.maxSeconds = std::max(run.maxSeconds, at + 0.1);
        // Returns true until the wanted time has come and false from the frame that tries the
        // picture. It holds references to locals of this function, which is fine because PlayLevel
        // is finished with it before they go.
        run.afterFrame = [&shot, &o, at](Engine& engine) {
            const double now = o.screenshotAtReal ? engine.clock().realTime : engine.clock().time;
            // Sums of frame times can end a hair under the round number, such as 1.9999999 for 2;
            // without the tolerance the picture would come one frame late.
            if (shot || now + 1e-6 < at) return true;
            shot = SaveScreenshot(engine, o.screenshot, kShotWidth, kShotHeight);
            if (!shot) std::fprintf(stderr, "could not write %s\n", o.screenshot.c_str());
            return false;
        };
    }
    const game::LevelOutcome outcome = game::PlayLevel(context, run);
    if (shot) std::printf("wrote %s at %.2f s\n", o.screenshot.c_str(), o.screenshotAt);
    if (!o.recordAudio.empty()) std::printf("recorded the mix to %s\n", o.recordAudio.c_str());
    if (!o.recordFile.empty()) std::printf("recorded the input to %s\n", o.recordFile.c_str());
    std::string what = "level " + std::to_string(run.level);
    if (!o.mapFile.empty()) what = o.mapFile + " as " + what;
    std::printf("%s: %s\n", what.c_str(), game::Describe(outcome).c_str());
    // Tested before the limit, so a run with both reports 2. Other results do not change the exit
    // code: a level that is played but not won still gives 0 unless it ran into the limit.
    if (outcome.result == game::LevelOutcome::Result::Error) return 2;
    if (!o.screenshot.empty() && !shot)
        std::fprintf(stderr, "no screenshot: the run ended before %.2f s of game time\n",
                     o.screenshotAt);
    if (outcome.hitLimit) {
        std::fprintf(stderr, "stopped: the run reached its limit of %g s (--time-limit)\n",
                     run.maxSeconds);
        return kExitTimeLimit;
    }
    return 0;
}

// What `make play` shows without a display: the first levels played from their solutions,
// with a few screenshots of each.
int RunDemo(const AppOptions& o, game::GameContext& context) {
    const std::filesystem::path folder = o.screenshotDir.empty() ? "out/demo" : o.screenshotDir;
    // Creates the missing parents as well and accepts a folder that is already there; a failure
    // throws.
    std::filesystem::create_directories(folder);
    std::printf("no display: playing the first levels headless; screenshots go to %s\n",
                std::filesystem::absolute(folder).string().c_str());
    // A library with fewer than three levels plays what it has; an empty one plays nothing and the
    // demo still returns 0.
    const int levels = std::min(3, context.levels.count());
    for (int level = 1; level <= levels; ++level) {
        const double moments[] = {1.5, 4.0, 7.0};
        std::size_t next = 0;
        game::LevelRunOptions run;
        run.level = level;
        run.script = context.levels.ScriptFor(level, ".solution");
        // Just past the last moment, 7.1 s, so that the picture at 7 s can still be taken.
        run.runUntil = moments[2] + 0.1;
        run.afterFrame = [&](Engine& engine) {
            // A loop, so a long frame that passes several moments writes a picture for each.
            // Moments after the level's end get none.
            while (next < std::size(moments) && engine.clock().time + 1e-6 >= moments[next]) {
                char name[64];
                // The zero padding keeps the files in order of level and time: level 2 at 1.5 s
                // becomes level_02_01.5s.png.
                std::snprintf(name, sizeof name, "level_%02d_%04.1fs.png", level, moments[next]);
                SaveScreenshot(engine, (folder / name).string(), kShotWidth, kShotHeight);
                ++next;
            }
            return true;
        };
        const game::LevelOutcome outcome = game::PlayLevel(context, run);
        std::printf("level %d: %s\n", level, game::Describe(outcome).c_str());
    }
    return 0;
}

}  // namespace

// One mode runs per call and the first match wins, so the order of these tests is the precedence:
// notifications, session, Tiled project, difficulty or table, map, level or demo, and last a plain
// number of frames. With --session and --level 3 both given, the session runs and the level is
// ignored.
int RunHeadless(const AppOptions& o) {
    if (o.listNotifications) {
        DataFolder folder(o.dataDir.empty() ? DefaultDataFolder()
                                            : std::filesystem::path(o.dataDir));
        const LocalNotifications schedule(&folder);
        std::printf("%s", schedule.Listing(LocalClock::Current().Now()).c_str());
        return 0;
    }
    if (!o.session.empty()) {
        game::SessionOptions session;
        session.dataDir = o.dataDir;
        session.developerKeys = o.developerKeys;
        if (o.timeLimit > 0) session.limitSeconds = o.timeLimit;
        session.adPlanFile = o.adSandbox;
        session.recordAudio = o.recordAudio;
        // Filled by position, and the first three are all strings: a swapped pair would compile
        // and send requests to the wrong address.
        session.overrides = {o.configHost, o.overrideHost, o.locationUrl, o.offline};
        session.openedFromNotification = o.openedFromNotification;
        if (o.seed) session.seed = *o.seed;
        const game::SessionResult r = game::RunSession(o.assetDir, o.session, session);
        std::printf("%s\n", game::Describe(r).c_str());
        // Success comes first, then the time limit (3), then every other failure (2).
        return r.ok ? 0 : r.hitLimit ? kExitTimeLimit : 2;
    }
    if (!o.writeTiledProject.empty()) {
        game::GameContext context = MakeContext(o);
        std::ofstream out(o.writeTiledProject);
        out << context.registry.ProjectFileJson();
        // The stream tests false when the file could not be opened or a write failed, which gives
        // exit code 1.
        return out ? 0 : 1;
    }
    if (o.difficulty > 0 || o.levelTable) {
        game::GameContext context = MakeContext(o);
        // With a map, the number given to --difficulty becomes its level number; --as-level is not
        // used on this path. For --level-table alone that number is 0, so the file name decides.
        if (!LoadLevelsFor(o, context, o.difficulty)) return 2;
        game::DifficultyOptions measure;
        measure.runs = o.difficultyRuns;
        measure.bounds = {o.perturbTime, o.perturbAim};
        if (o.seed) measure.seed = *o.seed;
        // The table is tested first, so with both options given the table is printed and no single
        // level is measured.
        if (o.levelTable) {
            std::printf("%s", game::LevelTable(context, measure).c_str());
            return 0;
        }
        // A single map is the library's last level, numbered as --difficulty says.
        const int level = o.mapFile.empty() ? o.difficulty : context.levels.count();
        const game::DifficultyResult r = game::MeasureDifficulty(context, level, measure);
        std::printf("%s\n", game::Describe(level, r).c_str());
        return r.error.empty() ? 0 : 2;
    }
    if (!o.mapFile.empty()) {
        game::GameContext context = MakeContext(o);
        if (!context.levels.LoadSingle(o.mapFile, context.registry, o.asLevel)) {
            for (const auto& e : context.levels.errors()) std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
        // The map is the library's last level: the number its file name (or --as-level) gives.
        return PlayOneLevel(o, context, context.levels.count());
    }
    // A level wins over --frames: --level 5 --frames 100 plays level 5 and leaves the frame count
    // unused. With neither, the demo runs.
    if (o.level > 0 || o.frames == 0) {
        game::GameContext context = MakeContext(o);
        context.levels.LoadFolder(context.assets, "levels", context.registry);
        return o.level > 0 ? PlayOneLevel(o, context, o.level) : RunDemo(o, context);
    }

    // --frames N: the game itself, headless, from its first scene.
    game::RuntimeOptions options;
    options.assets = o.assetDir;
    options.dataDir = o.dataDir;
    options.frameSeconds = o.frameSeconds;
    options.overrides = {o.configHost, o.overrideHost, o.locationUrl, o.offline};
    options.adPlanFile = o.adSandbox;
    options.openedFromNotification = o.openedFromNotification;
    options.recordAudio = o.recordAudio;
    // This counts as play, so without --seed two runs may differ; give one to repeat a run.
    options.seed = game::PlaySeed(o.seed);
    game::GameRuntime runtime(options);
    runtime.LoadFirstScene();
    runtime.engine().RunFrames(o.frames);
    std::printf("ran %d frames, game time %.3f s, scene \"%s\"\n", o.frames,
                runtime.engine().clock().time, runtime.engine().scenes().activeSceneName().c_str());
    return 0;
}

}  // namespace sluice
