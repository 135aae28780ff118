// The game runs from an assets folder anywhere, named by one setting.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../OwnProgram.h"
#include "../platform/settings/SettingsTestSupport.h"
#include "GameTestSupport.h"

namespace {
namespace fs = std::filesystem;
using sluice::testing::LogCapture;
using sluice::testing::TempFolder;

// A copy of the shipped assets in a temporary folder, the source tree's left behind.
class MovedAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(Moved());
        fs::copy(SLUICE_ASSET_DIR, Moved(), fs::copy_options::recursive);
    }
    fs::path Moved() const { return temp_.Path() / "elsewhere" / "assets"; }

    // Runs the game binary; its exit status, with what it printed in `out`.
    int Run(const std::string& command, std::string& out) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder temp_;
};

struct Setting {
    const char* name;
    std::string prefix;  // before the binary: the environment
    std::string suffix;  // after it: the command line
};

TEST_F(MovedAssets, TheSettingAloneChoosesTheFolderTheLevelsComeFrom) {
    const fs::path sluice = fs::path(SLUICE_TEST_BINARY_DIR) / "sluice";
    if (!fs::exists(sluice)) GTEST_SKIP() << sluice << " is not built";
    // In the moved folder level 2's solution is its failing input, so a run that reads the
    // source tree's would complete the level instead.
    fs::copy_file(Moved() / "levels" / "level_02.fail", Moved() / "levels" / "level_02.solution",
                  fs::copy_options::overwrite_existing);
    const std::string folder = "'" + Moved().string() + "'";
    for (const Setting& s : {Setting{"environment", "SLUICE_ASSETS=" + folder + " ", ""},
                             Setting{"option", "", " --assets " + folder}}) {
        SCOPED_TRACE(s.name);
        std::string out;
        const int code = Run(s.prefix + sluice_test::OwnProgramForShell(sluice.string()) +
                                 " --headless --level 2 --autoplay" + s.suffix + " 2>/dev/null",
                             out);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("level 2: failed"), std::string::npos) << out;
    }
    std::string out;
    EXPECT_EQ(Run(sluice_test::OwnProgramForShell(sluice.string()) +
                      " --headless --level 2 --autoplay 2>/dev/null",
                  out),
              0);
    EXPECT_NE(out.find("level 2: complete"), std::string::npos)
        << "the build's own folder: " << out;
    // A folder that is not there stops the run before anything starts.
    std::string said;
    EXPECT_NE(Run("SLUICE_ASSETS='" + (temp_.Path() / "gone").string() + "' " +
                      sluice_test::OwnProgramForShell(sluice.string()) +
                      " --headless --level 2 --autoplay 2>&1",
                  said),
              0);
    EXPECT_NE(said.find("gone"), std::string::npos) << said;
    EXPECT_EQ(said.find("level 2:"), std::string::npos) << said;
}

TEST_F(MovedAssets, ASessionPlaysTheSameFromTheMovedFolder) {
    const fs::path script =
        fs::path(SLUICE_SOURCE_DIR) / "tests/game/sessions/levels_1_to_3.session";
    game::SessionOptions options;
    options.overrides = game_test::ClosedHosts();
    const game::SessionResult before = game::RunSession(SLUICE_ASSET_DIR, script, options);
    LogCapture log;
    const game::SessionResult moved = game::RunSession(Moved(), script, options);
    ASSERT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.pages, before.pages);
    EXPECT_EQ(moved.storedProgress, before.storedProgress);
    EXPECT_EQ(moved.storedProgress, 4) << "levels 1 to 3 done";
    EXPECT_EQ(moved.coins, before.coins);
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find("movie skipped"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(SLUICE_ASSET_DIR), std::string::npos) << line.text;
    }
}

}  // namespace
