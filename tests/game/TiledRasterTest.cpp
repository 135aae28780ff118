// Each shipped level opens and renders in the Tiled that Debian ships: its command-line
// renderer `tmxrasterizer` draws the whole map (Qt drawing nowhere, offscreen) into a picture
// of the map's size with its objects on it. Needs the `tiled` package (scripts/bootstrap.sh
// installs it); in CI its absence fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/settings/SettingsTestSupport.h"
#include "TiledTestSupport.h"
#include "platform/net/PictureDecoder.h"
#include "platform/render/ProceduralArt.h"

namespace {

namespace fs = std::filesystem;

using tiled_test::InCi;
using tiled_test::ShippedMap;
using tiled_test::ShippedMapCount;

class TiledRaster : public ::testing::TestWithParam<int> {};

TEST_P(TiledRaster, TmxrasterizerDrawsTheWholeMap) {
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0) {
        if (InCi()) FAIL() << "tmxrasterizer is missing: run scripts/bootstrap.sh";
        GTEST_SKIP() << "tmxrasterizer is missing (the tiled package; scripts/bootstrap.sh)";
    }
    const fs::path map = ShippedMap(GetParam());
    sluice::testing::TempFolder folder;
    // Qt wants a runtime folder of the user's own.
    ::chmod(folder.Path().c_str(), 0700);
    const fs::path picture = folder.Path() / "map.png";
    const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" +
                                folder.Path().string() + "' tmxrasterizer '" + map.string() +
                                "' '" + picture.string() + "' 2>'" +
                                (folder.Path() / "tmxrasterizer.log").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(picture))
        << "tmxrasterizer could not render " << map << " (status " << status << ")";

    std::ifstream in(picture, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    sluice::Picture drawn;
    std::string why;
    ASSERT_TRUE(sluice::DecodePicture(bytes.str(), 4000L * 4000L, drawn, why)) << why;
    EXPECT_EQ(drawn.width, 1080) << "the map's width in pixels";
    EXPECT_EQ(drawn.height, 1920);
    long inked = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) inked += drawn.Alpha(x, y) > 0;
    // The walls, the cannon, the target and the props: well over a few percent of the map.
    EXPECT_GT(inked, static_cast<long>(drawn.width) * drawn.height / 50) << map;
}

INSTANTIATE_TEST_SUITE_P(Levels, TiledRaster, ::testing::Range(1, ShippedMapCount() + 1),
                         [](const auto& p) { return "level_" + std::to_string(p.param); });

}  // namespace
