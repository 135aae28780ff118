// A scripted session against the studio host serving the sample folder on a free loopback
// port (the host puts its own address into the documents): the house ads the sample switches
// on show, and the store pages opened are the promoted games' ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "EndStates.h"
#include "game/SessionRun.h"
#include "platform/links/RecordingLinkOpener.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "studio/StudioHost.h"

namespace {

namespace fs = std::filesystem;

TEST(HouseAdsSession, SampleFolderShowsTheHouseAdsAndOpensTheirGames) {
    const fs::path root =
        fs::temp_directory_path() / ("sluice-house-session-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    studio::HostOptions host;
    host.folder = fs::path(SLUICE_ASSET_DIR) / "studio_sample";
    studio::StudioHost server(host);
    ASSERT_TRUE(server.Start());
    ASSERT_NE(server.BaseUrl(), studio::kDocumentBase);

    sluice::RecordingLinkOpener links;
    game::SessionOptions options;
    options.dataDir = root / "data";
    options.overrides.configHost = server.BaseUrl();
    options.overrides.overrideHost = server.OverrideUrl();
    options.overrides.locationUrl = server.LocationUrl();
    const game::SessionResult result = game::RunSession(
        SLUICE_ASSET_DIR, fs::path(SLUICE_SOURCE_DIR) / "tests/game/sessions/house_ads.session",
        options);
    ASSERT_TRUE(result.ok) << game::Describe(result);
    EXPECT_TRUE(game_test::MatchesEndState("house_ads.session", result));

    // The menu ad's game, the small video's game on the complete page, then the house video
    // ad's game, once, on closing it without a tap.
    EXPECT_EQ(links.launched,
              (std::vector<std::string>{"market://details?id=com.sluice.bubbledrift",
                                        "market://details?id=com.sluice.keyquest",
                                        "market://details?id=com.sluice.coinminer"}));
    // The house video ad took the interstitial turn: no test ad showed in its place.
    EXPECT_TRUE(result.shownAds.empty()) << game::Describe(result);
    // The small videos were fetched into the data folder and one of them was shown.
    for (const char* video :
         {"BubbleDriftMini.MP4", "KeyQuestMini.MP4", "CoinMinerMini.MP4", "CoinMinerAd.MP4"})
        EXPECT_TRUE(fs::exists(root / "data" / video)) << video;
    auto store = sluice::SqliteSettingsStore::Open(root / "data" / "settings.db");
    // Two small videos shown in turn: on the menu, then on the complete page.
    EXPECT_EQ(store->GetInt("MiniGameAdIndex", 0), 2);
    server.Stop();
    fs::remove_all(root);
}

}  // namespace
