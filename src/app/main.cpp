// The sluice command: plays the game in a window or runs it headless for tests and designers.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/Log.h"
#include "platform/core/Engine.h"

int main(int argc, char** argv) {
    CLI::App app{"Sluice: pour water, pull pins, fill the glass."};
    bool headless = false;
    int frames = 600;
    double frameSeconds = 1.0 / 60.0;
    app.add_flag("--headless", headless, "Run without a window or audio device");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::PositiveNumber);
    app.add_option("--frame-time", frameSeconds, "Seconds per headless frame")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    sluice::EngineConfig config;
    config.frameSeconds = frameSeconds;
    sluice::Engine engine(config);
    engine.scenes().Register("Boot", 0, [](sluice::Scene& s) { s.CreateObject("Boot"); });
    engine.scenes().LoadScene(0);
    if (!headless) sluice::Log::Info("no window backend yet: running headless");
    engine.RunFrames(frames);
    std::printf("ran %d frames, game time %.3f s, scene \"%s\"\n", frames, engine.clock().time,
                engine.scenes().activeSceneName().c_str());
    return 0;
}
