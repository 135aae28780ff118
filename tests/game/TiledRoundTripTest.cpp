// Each shipped level, opened and saved again by the Tiled that Debian ships (1.8, which
// drops the classes of maps and layers and every "propertytype"), plays exactly as before.
// Needs the `tiled` command (scripts/bootstrap.sh installs it); in CI its absence fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../platform/settings/SettingsTestSupport.h"
#include "TiledTestSupport.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"

namespace {

namespace fs = std::filesystem;
using game::LevelOutcome;

using tiled_test::InCi;
using tiled_test::ShippedMap;
using tiled_test::ShippedMapCount;

// The shell's "command -v" exits with 0 only if it finds the name. Any other status, a shell that
// failed to start included, counts as not available.
bool TiledAvailable() {
    return std::system("command -v tiled >/dev/null 2>&1") == 0;
}

// Builds a new context for each call, so the second replay inherits nothing from the first. A map
// that fails to load comes back as an Error outcome with the loader's messages, one per line, and
// is left to the caller to judge.
LevelOutcome Replay(const fs::path& map, const fs::path& script) {
    game::GameContext context;
    game::RegisterComponents(context.registry);
    LevelOutcome out;
    if (!context.levels.LoadSingle(map, context.registry)) {
        out.result = LevelOutcome::Result::Error;
        for (const auto& e : context.levels.errors()) out.error += e + "\n";
        return out;
    }
    game::LevelRunOptions o;
    // The level number is read from the file name, which is why the exported map is saved under
    // the original's name in the temporary folder.
    o.level = game::LevelLibrary::NumberInFileName(map);
    o.script = sluice::AssetReader::Loose(script);
    return game::PlayLevel(context, o);
}

class TiledRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(TiledRoundTrip, ReExportedLevelPlaysTheSame) {
    if (!TiledAvailable()) {
        // FAIL returns from the test, so the skip below is reached only outside CI.
        if (InCi()) FAIL() << "the tiled command is missing: run scripts/bootstrap.sh";
        GTEST_SKIP() << "the tiled command is missing (scripts/bootstrap.sh installs it)";
    }
    const fs::path original = ShippedMap(GetParam());
    sluice::testing::TempFolder folder;
    const fs::path exported = folder.Path() / original.filename();
    const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" +
                                folder.Path().string() + "' tiled --export-map '" +
                                original.string() + "' '" + exported.string() + "' 2>'" +
                                (folder.Path() / "tiled.log").string() + "'";
    const int status = std::system(command.c_str());
    // The exit code means something only after a normal exit, hence the order. The file is checked
    // too, as both replays need it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(exported))
        << "tiled could not export " << original << " (status " << status << ")";

    std::ifstream in(exported);
    const nlohmann::json written = nlohmann::json::parse(in);
    // rfind from position 0 is a prefix test: "1.8.2" matches, "11.8" doesn't. Under another Tiled
    // version the class check is left out and the replay still runs.
    if (written.value("tiledversion", "").rfind("1.8", 0) == 0) {
        EXPECT_FALSE(written.contains("class")) << "Tiled 1.8 has no map classes";
    }

    // level_01.tmj is played by level_01.solution beside it. Both replays use this one script, so
    // the map is all that differs.
    fs::path script = original;
    script.replace_extension(".solution");
    const LevelOutcome before = Replay(original, script);
    const LevelOutcome after = Replay(exported, script);
    // Two maps that both failed to load would have equal outcomes, so the original has to have
    // played before the comparison means anything.
    ASSERT_NE(before.result, LevelOutcome::Result::Error) << before.error;
    EXPECT_EQ(after.result, before.result) << game::Describe(after) << after.error;
    // Compared exactly, with no tolerance, down to the frame the level ended on.
    EXPECT_EQ(after.frame, before.frame);
    EXPECT_EQ(after.stars, before.stars);
    EXPECT_EQ(after.fillPercent, before.fillPercent);
    EXPECT_EQ(after.waterLeft, before.waterLeft);
    EXPECT_EQ(after.particlesPoured, before.particlesPoured);
}

// Range leaves out its end, hence the + 1: with 12 maps the levels are 1 to 12.
INSTANTIATE_TEST_SUITE_P(Levels, TiledRoundTrip, ::testing::Range(1, ShippedMapCount() + 1),
                         [](const auto& p) { return "level_" + std::to_string(p.param); });

}  // namespace
