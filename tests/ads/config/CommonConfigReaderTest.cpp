// The common configuration document read into the settings: the table of documents, the
// house-ad video files in the data folder, and the value formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConfigDocuments.h"
#include "ads/config/CommonConfigReader.h"
#include "platform/files/DataFolder.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "platform/xml/XmlDocument.h"

using namespace game;

namespace {

namespace fs = std::filesystem;
using configdocs::Case;
using configdocs::Effects;

// All that one read can change apart from the stored settings and the data folder. The networks
// start from the built-in values, so a check can tell a value the document replaced from one it
// left alone.
struct Read {
    AdSettings ads;
    AdNetworkSettings networks = configdocs::BuiltInNetworks();
    Effects effects;
    ConfigReadReport report;
};

// Every call starts with fresh settings and counters, while the stored settings and the data
// folder carry over between calls in one test. The hooks only record: no menu opens and no file is
// fetched, so a video file exists afterwards only if the test put it there and the reader kept it.
Read ReadDocument(const std::string& text) {
    Read r;
    sluice::XmlDocument doc = sluice::XmlDocument::Parse(text);
    ConfigReadHooks hooks;
    hooks.openMenuNow = [&] { ++r.effects.menuOpenedAtOnce; };
    hooks.restartAdRotations = [&] { ++r.effects.rotationRestarts; };
    hooks.downloadVideo = [&](int i) { r.effects.downloads.push_back(i); };
    r.report = CommonConfigReader(r.ads, r.networks, hooks).Read(doc.Root());
    return r;
}

// Each test gets its own empty in-memory store, so a name or an accepted-terms flag set by one
// test cannot change what another one reads.
class ConfigStore : public ::testing::Test {
  protected:
    ConfigStore() {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    }
    ~ConfigStore() override { sluice::StoredSettings::Install(nullptr); }
};

class ConfigDocument : public ConfigStore, public ::testing::WithParamInterface<Case> {};

TEST_P(ConfigDocument, ReadsAsTheGameDoes) {
    const Case& c = GetParam();
    const Read r = ReadDocument(c.doc);
    EXPECT_EQ(r.report.complete, c.complete) << r.report.stopReason;
    if (!c.complete) {
        // The expected line is worked out from the document's text and the element's name, so
        // adding lines to a document does not call for new numbers in the table.
        EXPECT_EQ(r.report.stopLine, configdocs::LineOf(c.doc, c.stopElement))
            << r.report.stopReason;
    }
    // This runs for documents that stop early too, so such a case can also check what was read
    // before the stop.
    c.check(r.ads, r.networks, r.report, r.effects);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigDocument, ::testing::ValuesIn(configdocs::Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The condition has two halves, and the three reads switch them one after the other: ad off
// without the terms gives 0, ad off with the terms gives 1, and the standard document with the
// terms gives 0. The counter starts at 0 in each read, so the 1 is not a sum.
TEST_F(ConfigStore, TheMenuOpensAtOnceOnlyWhenTheTermsAreAcceptedAndTheMenuAdIsOff) {
    const std::string off =
        configdocs::Document({{"AdIn", R"(<AdIn pages="1" MenuAdInPages="0_1" startFrom="1"/>)"}});
    EXPECT_EQ(ReadDocument(off).effects.menuOpenedAtOnce, 0) << "the terms are not accepted yet";
    sluice::StoredSettings::SetString("IsGotWelcomeGift", "true");
    EXPECT_EQ(ReadDocument(off).effects.menuOpenedAtOnce, 1);
    EXPECT_EQ(ReadDocument(configdocs::Document()).effects.menuOpenedAtOnce, 0)
        << "the menu ad is on for the menu";
}

class VideoFiles : public ConfigStore {
  protected:
    // The data folder lies one level below root_. That leaves room for a file outside the data
    // folder but still inside the directory that the destructor removes.
    VideoFiles()
        : root_(fs::temp_directory_path() /
                ("sluice-videos-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          folder_(root_ / "data") {
        previous_ = sluice::DataFolder::SetCurrent(&folder_);
    }
    ~VideoFiles() override {
        sluice::DataFolder::SetCurrent(previous_);
        fs::remove_all(root_);
    }
    // The name goes in without its extension; the reader appends .MP4, so "New" is stored as
    // New.MP4.
    static std::string WithFileName(const std::string& name) {
        return configdocs::Document(
            {{"GamesAds", "<GamesAds video1=\"http://h/v.mp4\" FileName1=\"" + name + "\"/>"}});
    }
    void Put(const std::string& name) { folder_.WriteAllBytes(name, "video"); }

    fs::path root_;
    sluice::DataFolder folder_;
    sluice::DataFolder* previous_ = nullptr;
};

// Only the file under the stored old name is deleted. New.MP4 is already there and survives,
// unlike on a first run, where no old name is stored.
TEST_F(VideoFiles, AChangedNameDeletesTheOldFileAndStoresTheNewName) {
    sluice::StoredSettings::SetString("GameVideoFileName_1", "Old.MP4");
    Put("Old.MP4");
    Put("New.MP4");
    ReadDocument(WithFileName("New"));
    EXPECT_FALSE(folder_.Exists("Old.MP4"));
    EXPECT_TRUE(folder_.Exists("New.MP4")) << "already fetched under the new name";
    EXPECT_EQ(sluice::StoredSettings::GetString("GameVideoFileName_1", ""), "New.MP4");
}

TEST_F(VideoFiles, TheSameNameKeepsItsFile) {
    sluice::StoredSettings::SetString("GameVideoFileName_1", "Same.MP4");
    Put("Same.MP4");
    ReadDocument(WithFileName("Same"));
    EXPECT_TRUE(folder_.Exists("Same.MP4"));
}

// With no stored name, a file that happens to have the right name is not taken as the wanted
// video. It is deleted, and it stays away here because the download hook only records the request.
TEST_F(VideoFiles, OnTheFirstRunAFileOfTheNewNameIsFetchedAnew) {
    Put("Fresh.MP4");
    ReadDocument(WithFileName("Fresh"));
    EXPECT_FALSE(folder_.Exists("Fresh.MP4"));
    EXPECT_EQ(sluice::StoredSettings::GetString("GameVideoFileName_1", ""), "Fresh.MP4");
}

// Joined to the data folder, "../escape" would lead to root_/escape.MP4. The name is refused as a
// whole: the outside file stays, the old video is not deleted and the stored name is unchanged.
TEST_F(VideoFiles, ANameWithASeparatorTouchesNothing) {
    sluice::StoredSettings::SetString("GameVideoFileName_1", "Old.MP4");
    Put("Old.MP4");
    std::ofstream(root_ / "escape.MP4") << "outside";
    ReadDocument(WithFileName("../escape"));
    EXPECT_TRUE(folder_.Exists("Old.MP4"));
    EXPECT_TRUE(fs::exists(root_ / "escape.MP4"));
    EXPECT_EQ(sluice::StoredSettings::GetString("GameVideoFileName_1", ""), "Old.MP4");
}

struct ValueCase {
    const char* name;
    const char* text;
    // An empty optional means the text is refused for that type; a refusal as an integer says
    // nothing about the float.
    std::optional<int> asInt;
    std::optional<float> asFloat;
};

class ConfigValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConfigValue, ParsesLikeTheDocumentTableSays) {
    EXPECT_EQ(CommonConfigReader::ParseInt(GetParam().text), GetParam().asInt);
    EXPECT_EQ(CommonConfigReader::ParseFloat(GetParam().text), GetParam().asFloat);
}

// The range cases sit just past a limit. 2147483648 is one more than the largest 32-bit int, yet
// as 2^31 it is exact as a float. 1e39 is above the largest float, about 3.4e38. 1e-40 is below
// the smallest normal float, about 1.2e-38, but still has a subnormal value, while 1e-50 is below
// even those and is refused instead of becoming 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConfigValue,
    ::testing::Values(ValueCase{"Integer", "42", 42, 42.0f},
                      ValueCase{"SignsAndSpaces", " -7 ", -7, -7.0f},
                      ValueCase{"PointDecimal", "0.25", std::nullopt, 0.25f},
                      ValueCase{"CommaIsNotADecimalPoint", "0,25", std::nullopt, std::nullopt},
                      ValueCase{"Empty", "", std::nullopt, std::nullopt},
                      ValueCase{"PastIntRange", "2147483648", std::nullopt, 2147483648.0f},
                      ValueCase{"Infinity", "inf", std::nullopt, std::nullopt},
                      ValueCase{"TrailingJunk", "12abc", std::nullopt, std::nullopt},
                      ValueCase{"OnePlusInFront", "+0.5", std::nullopt, 0.5f},
                      ValueCase{"TwoPlusesInFront", "++5", std::nullopt, std::nullopt},
                      ValueCase{"Subnormal", "1e-40", std::nullopt, 1e-40f},
                      ValueCase{"TooSmallForAFloat", "1e-50", std::nullopt, std::nullopt},
                      ValueCase{"TooLargeForAFloat", "1e39", std::nullopt, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
