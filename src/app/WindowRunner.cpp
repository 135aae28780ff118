// Window runs: the SDL window with the audio device (or silence without one).
#include "app/AppOptions.h"
#include "game/GameRuntime.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/video/VideoPlayback.h"

namespace sluice {

int RunWindow(const AppOptions& o) {
    if (!DisplayAvailable()) return -1;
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
