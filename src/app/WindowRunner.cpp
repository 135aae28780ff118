// Window runs: the SDL window with the audio device (or silence without one).
#include "app/AppOptions.h"
#include "game/GameRuntime.h"
#include "platform/sdl/GameWindow.h"

namespace sluice {

int RunWindow(const AppOptions& o) {
    if (!DisplayAvailable()) return -1;
    game::RuntimeOptions options;
    options.assets = o.assetDir;
    options.dataDir = o.dataDir;
    options.headless = false;
    game::GameRuntime runtime(options);
    std::unique_ptr<GameWindow> window = GameWindow::Open(runtime.engine(), "Sluice");
    if (!window) return -1;
    runtime.LoadFirstScene();
    window->Run();
    return 0;
}

}  // namespace sluice
