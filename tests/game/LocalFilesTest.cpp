// What the data folder holds under the ad plan's name is read only when it is a file within
// its cap; anything else is said in the log and every network fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../platform/settings/SettingsTestSupport.h"
#include "game/GameRuntime.h"
#include "platform/ads/AdSandboxPlan.h"

namespace {

namespace fs = std::filesystem;

// Builds an entry that must not be used under the plan's file name, starts a GameRuntime on that
// data folder and searches the captured log for one line that names the file, gives the reason and
// is at least a warning. The entry and the log capture have to exist before the runtime is
// constructed, because no frame is run afterwards.
TEST(AdPlanInTheDataFolder, AnythingButASmallFileIsLoggedAndIgnored) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& plan, const fs::path& folder)> make;
        const char* says;
    };
    const Case cases[] = {
        {"a 1 GiB file",
         [](const fs::path& plan, const fs::path&) {
             // The file is created empty first, since resize_file only works on an existing one; 1
             // << 30 bytes is 1 GiB, far over the 64 KiB in the expected message.
             std::ofstream(plan).close();
             fs::resize_file(plan, std::uintmax_t{1} << 30);
         },
         "larger than 64 KiB"},
        {"a folder", [](const fs::path& plan, const fs::path&) { fs::create_directory(plan); },
         "is a folder"},
        {"a link",
         [](const fs::path& plan, const fs::path& folder) {
             // The link points to a small real file, so neither size nor a missing target can be
             // the reason logged.
             std::ofstream(folder / "elsewhere.json") << "{}";
             fs::create_symlink(folder / "elsewhere.json", plan);
         },
         "is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sluice::testing::TempFolder folder;
        c.make(folder.Path() / sluice::AdSandboxPlan::kFileName, folder.Path());
        sluice::testing::LogCapture log;
        game::RuntimeOptions options;
        options.assets = SLUICE_ASSET_DIR;
        options.dataDir = folder.Path();
        options.memoryStore = true;
        game::ResetProcessState();
        game::GameRuntime runtime(options);
        bool said = false;
        for (const auto& line : log.lines)
            said = said || (line.text.find(sluice::AdSandboxPlan::kFileName) != std::string::npos &&
                            line.text.find(c.says) != std::string::npos &&
                            line.level >= sluice::LogLevel::Warning);
        EXPECT_TRUE(said) << "no warning saying \"" << c.says << "\"";
    }
}

}  // namespace
