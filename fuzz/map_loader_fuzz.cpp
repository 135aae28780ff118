// Feeds arbitrary text to the level loader as a map file: read, checked, and when it passes,
// built into the level scene and played for a few frames. No input may crash, hang or reach
// a physics assertion. Seeded with the shipped maps (scripts/fuzz.sh).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameSetup.h"
#include "game/LevelRun.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("sluice-map-fuzz-" + std::to_string(::getpid())) /
                                              "level_01.tmj";
    static const bool setUp = [] {
        sluice::Log::SetSink([](sluice::LogLevel, std::string_view) {});
        std::filesystem::create_directories(file.parent_path());
        return true;
    }();
    (void)setUp;

    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    game::GameContext context;
    game::RegisterComponents(context.registry);
    if (!context.levels.LoadSingle(file, context.registry)) return 0;

    game::LevelRunOptions run;
    run.level = 1;
    run.maxSeconds = 0.5;  // the level scene's set-up, the session's arming, a few steps
    game::PlayLevel(context, run);
    return 0;
}
