/*
 * Builds small folders on disk and checks what an AssetReader opens, what it refuses and in which
 * words. The first fixture has an assets folder with a second folder beside it, so that names and
 * links leading out have a real target. The second fixture copies one asset of several kinds into
 * a bare folder and passes its reader to the video, sound, picture and map decoders. Fonts are the
 * exception: they are looked up through readers with fallbacks. The second fixture needs the tunes
 * to have been built beforehand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../settings/SettingsTestSupport.h"
#include "../tiled/TiledFixtures.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/SoundClips.h"
#include "platform/files/AssetReader.h"
#include "platform/net/PictureDecoder.h"
#include "platform/tiled/TiledMap.h"
#include "platform/video/VideoDecoder.h"

namespace sluice {
namespace {
namespace fs = std::filesystem;
using testing::TempFolder;

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so the
// file is closed and complete when the function returns.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// An assets folder with one map and a folder beside it that is not part of it.
class AssetReaderTest : public ::testing::Test {
  protected:
    // The contents matter for the size test: level_02.tmj is three bytes long, level_01.tmj two.
    void SetUp() override {
        Write(Assets() / "levels" / "level_01.tmj", "{}");
        Write(Assets() / "levels" / "level_02.tmj", "{ }");
        Write(Assets() / "config" / "doc.xml", "<a/>");
        Write(Outside() / "secret.txt", "not an asset");
    }
    fs::path Assets() const { return temp_.Path() / "assets"; }
    fs::path Outside() const { return temp_.Path() / "outside"; }
    // Gives "opened" when there are bytes, so a name that should have been refused shows up as a
    // plain mismatch. The limit of 1 MiB is far above any file written here.
    std::string ErrorOf(const AssetReader& reader, const std::string& name) {
        const AssetRead r = reader.Read(name, 1 << 20);
        return r.bytes ? "opened" : r.error;
    }

    TempFolder temp_;
};

TEST_F(AssetReaderTest, ReadsAFileByItsNameInTheFolder) {
    const AssetReader reader(Assets());
    const AssetRead r = reader.Read("levels/level_01.tmj", 1024);
    ASSERT_TRUE(r.bytes) << r.error;
    EXPECT_EQ(*r.bytes, "{}");
    EXPECT_TRUE(reader.Exists("config/doc.xml"));
    EXPECT_EQ(reader.Describe("config/doc.xml"), (Assets() / "config" / "doc.xml").string());
}

TEST_F(AssetReaderTest, RefusesNamesThatLeaveTheFolder) {
    // Rooted one level down, so that ../config/doc.xml and the absolute path name a file that does
    // exist. Their refusal cannot come from a missing file.
    const AssetReader reader(Assets() / "levels");
    const std::string absolute = (Assets() / "config" / "doc.xml").string();
    // Not only climbing names are refused but also those with a dot part, an empty part, a
    // trailing slash or a backslash. The last one is built with its length, 12 + 1 + 1 = 14,
    // because the constructor would otherwise stop at the zero byte.
    for (const std::string& name :
         {std::string("../config/doc.xml"), absolute, std::string("level_01.tmj/../../x"),
          std::string("./level_01.tmj"), std::string("a//b"), std::string(".."),
          std::string("..\\config\\doc.xml"), std::string(""), std::string("level_01.tmj/"),
          std::string("level_01.tmj\0x", 14)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf(reader, name), "is not a name inside the assets folder");
        EXPECT_FALSE(reader.Read(name, 1024).bytes);
        EXPECT_FALSE(reader.Exists(name));
    }
}

TEST_F(AssetReaderTest, RefusesLinksThatLeadOutOfTheFolder) {
    // One link to a file outside, one to a folder outside, one that stays inside and one whose
    // target was never made.
    fs::create_symlink(Outside() / "secret.txt", Assets() / "config" / "linked.txt");
    fs::create_directory_symlink(Outside(), Assets() / "elsewhere");
    fs::create_symlink(Assets() / "levels" / "level_01.tmj", Assets() / "config" / "inside.tmj");
    fs::create_symlink(Outside() / "gone.txt", Assets() / "config" / "dangling.txt");
    const AssetReader reader(Assets());
    EXPECT_EQ(ErrorOf(reader, "config/linked.txt"), "leads outside the assets folder");
    // The name ends in an ordinary file; the link is the folder before it. Looking at the last
    // part alone would let this through.
    EXPECT_EQ(ErrorOf(reader, "elsewhere/secret.txt"), "leads outside the assets folder");
    EXPECT_EQ(ErrorOf(reader, "config/dangling.txt"), "is a link to nowhere");
    std::string why;
    EXPECT_TRUE(reader.List("elsewhere", &why).empty());
    EXPECT_NE(why.find("leads outside the assets folder"), std::string::npos) << why;
    // A link that stays inside is an ordinary file.
    EXPECT_EQ(ErrorOf(reader, "config/inside.tmj"), "opened");
}

TEST_F(AssetReaderTest, MissingFilesFoldersAndLargeFilesAreErrors) {
    const AssetReader reader(Assets());
    EXPECT_EQ(ErrorOf(reader, "levels/level_09.tmj"), "does not exist");
    EXPECT_EQ(ErrorOf(reader, "levels"), "is a folder");
    const AssetRead large = reader.Read("levels/level_02.tmj", 2);
    EXPECT_FALSE(large.bytes);
    // The message carries the caller's limit, not the file's size.
    EXPECT_EQ(large.error, "is larger than 2 bytes");
    // A root that does not exist makes a reader without files, not an exception.
    EXPECT_FALSE(AssetReader(temp_.Path() / "no-such-folder").Exists("levels/level_01.tmj"));
}

TEST_F(AssetReaderTest, ListsTheFilesOfAFolderInOrder) {
    // The subfolder must not turn up in the list, which holds files only.
    fs::create_directories(Assets() / "levels" / "drafts");
    Write(Assets() / "levels" / "a.solution", "");
    const AssetReader reader(Assets());
    std::string why;
    EXPECT_EQ(reader.List("levels", &why),
              (std::vector<std::string>{"a.solution", "level_01.tmj", "level_02.tmj"}));
    EXPECT_EQ(why, "");
    // An empty name means the reader's own folder here, whereas Read refuses it.
    EXPECT_EQ(AssetReader(Assets() / "levels").List("", &why).size(), 3u);
    EXPECT_TRUE(reader.List("../outside", &why).empty());
    EXPECT_TRUE(reader.List("nothing", &why).empty());
    EXPECT_NE(why, "");
}

TEST_F(AssetReaderTest, AFallbackSuppliesOnlyWhatTheFolderLacksUnderItsTop) {
    const fs::path built = temp_.Path() / "built-music";
    Write(built / "tune.ogg", "built");
    Write(built / "own.ogg", "built");
    Write(Assets() / "music" / "own.ogg", "shipped");
    fs::create_symlink(Outside() / "secret.txt", built / "linked.ogg");
    AssetReader reader(Assets());
    // Names under music/ that the assets folder lacks are now looked up in the built folder.
    // tune.ogg exists only there; own.ogg is in both, and the assets folder wins.
    reader.AddFallback("music", built);
    // bytes is an optional compared with a string, so a failed read is simply unequal and nothing
    // is dereferenced.
    EXPECT_EQ(reader.Read("music/tune.ogg", 64).bytes, "built");
    EXPECT_EQ(reader.Read("music/own.ogg", 64).bytes, "shipped");
    // The fallback folder is held to the same rule on links as the main one.
    EXPECT_EQ(ErrorOf(reader, "music/linked.ogg"), "leads outside the assets folder");
    // The top has to match as a whole part of the name; "musical" merely begins with "music".
    EXPECT_EQ(ErrorOf(reader, "musical/tune.ogg"), "does not exist");
    EXPECT_EQ(ErrorOf(reader, "music/../music/tune.ogg"), "is not a name inside the assets folder");
}

TEST_F(AssetReaderTest, ALooseFileIsReadFromItsFolder) {
    // The link is followed first: the reader's folder and the name are those of the target, not of
    // the link.
    fs::create_symlink(Assets() / "levels" / "level_01.tmj", Outside() / "mine.tmj");
    const AssetFile loose = AssetReader::Loose(Outside() / "mine.tmj");
    EXPECT_EQ(loose.name, "level_01.tmj");
    EXPECT_EQ(loose.reader.Read(loose.name, 64).bytes, "{}");
    EXPECT_TRUE(AssetReader::Loose("").name.empty());
}

// The kinds of asset the game ships, each read through the reader from a folder of its own
// (the build's fallbacks, as on the desktop, for the fonts only).
class AssetKinds : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path source = SLUICE_ASSET_DIR;
        fs::create_directories(folder_.Path() / "levels");
        fs::create_directories(folder_.Path() / "music");
        fs::create_directories(folder_.Path() / "pictures");
        fs::copy_file(source / "SplashVideo.mp4", folder_.Path() / "SplashVideo.mp4");
        fs::copy_file(tiled_test::FixturePath("level.tmj"), folder_.Path() / "levels" / "a.tmj");
        fs::copy_file(source / "studio_sample" / "pictures" / "bubble_drift_icon.png",
                      folder_.Path() / "pictures" / "icon.png");
        // The tune is a product of the build, so it is fetched through the build's reader. If it
        // is missing, the fatal assertion in SetUp keeps the test body from running.
        const AssetReader built = AssetReader::BuildDefault();
        const AssetRead tune = built.Read(SoundClips::MusicAsset("music_menu"), 16 << 20);
        ASSERT_TRUE(tune.bytes) << "the tunes are made by the sluice_music target: " << tune.error;
        Write(folder_.Path() / "music" / "music_menu.ogg", *tune.bytes);
    }
    TempFolder folder_;
    // Declared after folder_, whose path it needs at construction. The files arrive later, in
    // SetUp.
    AssetReader reader_{folder_.Path()};
};

TEST_F(AssetKinds, AVideoPlaysFromTheReader) {
    VideoDecoder video;
    ASSERT_TRUE(video.Open(reader_, "SplashVideo.mp4")) << video.error();
    EXPECT_GT(video.videoWidth(), 0);
    EXPECT_GT(video.duration(), 0);
    EXPECT_TRUE(video.Advance(0.5));
    // One decoder takes three failing opens in a row, and error() has to describe the latest. A
    // missing file gets the decoder's own words, a bad name the reader's.
    VideoDecoder missing;
    EXPECT_FALSE(missing.Open(reader_, "Other.mp4"));
    EXPECT_EQ(missing.error(), "no such file");
    EXPECT_FALSE(missing.Open(reader_, "../SplashVideo.mp4"));
    EXPECT_EQ(missing.error(), "is not a name inside the assets folder");
    EXPECT_FALSE(missing.Open(reader_, "levels/a.tmj"));
    EXPECT_NE(missing.error().find("not a video file"), std::string::npos) << missing.error();
}

TEST_F(AssetKinds, ASoundDecodesFromTheReader) {
    const auto tune = OggDecoder::Decode(reader_, SoundClips::MusicAsset("music_menu"));
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune->sampleRate, SoundClips::kSampleRate);
    // Samples are interleaved, so dividing by the channels gives frames and dividing by the rate
    // gives seconds.
    EXPECT_NEAR(static_cast<double>(tune->samples.size()) / tune->channels / tune->sampleRate,
                SoundClips::Get("music_menu").length, 0.01);
    // This tune was not copied into the folder, and the bare reader has no fallback to find it in.
    EXPECT_FALSE(OggDecoder::Decode(reader_, SoundClips::MusicAsset("music_play")));
    EXPECT_FALSE(OggDecoder::Decode(reader_, "levels/a.tmj"));
}

TEST_F(AssetKinds, APictureDecodesFromTheReader) {
    const AssetRead bytes = reader_.Read("pictures/icon.png", 1 << 20);
    ASSERT_TRUE(bytes.bytes) << bytes.error;
    Picture picture;
    std::string why;
    ASSERT_TRUE(DecodePicture(*bytes.bytes, 1 << 20, picture, why)) << why;
    EXPECT_GT(picture.width, 0);
    // Four bytes per pixel, multiplied as size_t so that the product does not overflow an int.
    EXPECT_EQ(picture.rgba.size(), static_cast<std::size_t>(picture.width) * picture.height * 4);
}

TEST_F(AssetKinds, AMapLoadsFromTheReader) {
    const TiledLoadResult map = LoadTiledMap({reader_, "levels/a.tmj"}, tiled_test::ProjectTypes(),
                                             tiled_test::kEngineNames);
    EXPECT_TRUE(map.map) << (map.errors.empty() ? "" : map.errors.front().Text());
    const TiledLoadResult missing = LoadTiledMap({reader_, "levels/b.tmj"}, TiledTypes());
    // Asserted first, because the next check reads the first error.
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].Text(),
              reader_.Describe("levels/b.tmj") + ": cannot be read: it does not exist");
}

TEST_F(AssetKinds, TheFontsComeFromTheFolderOrTheDesktopsFallback) {
    // The build's reader finds the system's fonts; a bare folder has none of its own.
    for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(font);
        const AssetRead bytes = AssetReader::BuildDefault().Read(font, 16 << 20);
        ASSERT_TRUE(bytes.bytes) << bytes.error;
        // The length is passed because the expected bytes begin with a zero, which would otherwise
        // end the string at once.
        EXPECT_EQ(bytes.bytes->substr(0, 4), std::string("\0\1\0\0", 4)) << "a TrueType file";
        // Both readers look at the same folder; only the one made by Desktop has somewhere else to
        // find the font.
        EXPECT_FALSE(reader_.Exists(font));
        EXPECT_TRUE(AssetReader::Desktop(folder_.Path()).Exists(font));
    }
}

}  // namespace
}  // namespace sluice
