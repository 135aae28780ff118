// Window runs: the SDL window with the audio device (or silence without one).
#include <cstdio>

#include "app/AppOptions.h"
#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"
#include "platform/audio/AudioOutput.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/video/VideoPlayback.h"

namespace sluice {

namespace {

// A designer's run of one level (--level N or --map FILE) in the window: played by hand, or
// from --script / --autoplay, with --record writing the input down. Frames have the fixed
// frame time of a headless run, so that a recording replays frame for frame.
int RunLevelWindow(const AppOptions& o) {
    game::GameContext context = MakeContext(o);
    if (!LoadLevelsFor(o, context, o.asLevel)) return 2;
    game::LevelRunOptions run;
    // A single map is the library's last level: the number its file name (or --as-level) gives.
    run.level = o.mapFile.empty() ? o.level : context.levels.count();
    run.developerKeys = o.developerKeys;
    if (o.seed) run.seed = *o.seed;
    if (!o.scriptFile.empty())
        run.script = AssetReader::Loose(o.scriptFile);
    else if (o.autoplay)
        run.script = context.levels.ScriptFor(run.level, o.failScript ? ".fail" : ".solution");
    run.recordInput = o.recordFile;
    run.maxSeconds = o.timeLimit > 0 ? o.timeLimit : 24 * 3600;
    run.linger = 3;  // the result shows for a moment before the window closes
    std::unique_ptr<GameWindow> window;
    std::shared_ptr<AudioOutput> audio;
    run.beforeLoad = [&](Engine& engine) {
        audio = AudioOutput::Attach(engine, false);
        window = GameWindow::Open(engine, "Sluice: level " + std::to_string(run.level));
    };
    run.whenFinished = [&](Engine&) {
        window.reset();
        audio.reset();
    };
    run.runFrame = [&](Engine& engine) {
        return window && window->RunFrame(engine.config().frameSeconds);
    };
    const game::LevelOutcome outcome = game::PlayLevel(context, run);
    std::printf("level %d: %s\n", run.level, game::Describe(outcome).c_str());
    if (!o.recordFile.empty() && outcome.result != game::LevelOutcome::Result::Error)
        std::printf("recorded the input to %s\n", o.recordFile.c_str());
    return outcome.result == game::LevelOutcome::Result::Error ? 2 : 0;
}

}  // namespace

int RunWindow(const AppOptions& o) {
    if (!DisplayAvailable()) return -1;
    if (o.level > 0 || !o.mapFile.empty()) return RunLevelWindow(o);
    game::RuntimeOptions options;
    options.assets = o.assetDir;
    options.dataDir = o.dataDir;
    options.headless = false;
    options.developerKeys = o.developerKeys;
    options.debugLog = o.developerKeys;
    options.overrides = {o.configHost, o.overrideHost, o.locationUrl, o.offline};
    options.adPlanFile = o.adSandbox;
    options.openedFromNotification = o.openedFromNotification;
    options.seed = game::PlaySeed(o.seed);
    game::GameRuntime runtime(options);
    std::unique_ptr<GameWindow> window = GameWindow::Open(runtime.engine(), "Sluice");
    if (!window) return -1;
    // The desktop's clipboard, for sharing the game's link.
    SdlClipboard clipboard;
    Clipboard* previousClipboard = Clipboard::SetCurrent(&clipboard);
    // A video decodes ahead on a thread of its own, so a slow one never holds up a frame.
    VideoPlayback::SetDecodingThreads(true);
    runtime.LoadFirstScene();
    window->Run();
    VideoPlayback::SetDecodingThreads(false);
    Clipboard::SetCurrent(previousClipboard);
    return 0;
}

}  // namespace sluice
