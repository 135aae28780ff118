// Headless runs: a fixed frame time, as fast as the CPU allows, no window, no audio device.
#include <cstdio>

#include "app/AppOptions.h"
#include "platform/core/Engine.h"

namespace sluice {

int RunHeadless(const AppOptions& o) {
    EngineConfig config;
    config.frameSeconds = o.frameSeconds;
    Engine engine(config);
    engine.scenes().Register("Boot", 0, [](Scene& s) { s.CreateObject("Boot"); });
    engine.scenes().LoadScene(0);
    const int frames = o.frames > 0 ? o.frames : 600;
    engine.RunFrames(frames);
    std::printf("ran %d frames, game time %.3f s, scene \"%s\"\n", frames, engine.clock().time,
                engine.scenes().activeSceneName().c_str());
    return 0;
}

}  // namespace sluice
