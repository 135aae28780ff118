// Decoding videos into pictures: the frame due at a position, the end of a pass, looping,
// jumps, scaling, and files that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

#include "VideoTestClips.h"
#include "platform/core/Engine.h"
#include "platform/render/Screenshot.h"
#include "platform/video/VideoDecoder.h"

namespace sluice {
namespace {

using namespace testclips;

// Decodes a two-second clip of twenty frames, whose picture tells its own number, and checks which
// frame is up after given steps and jumps. Advance adds time and Seek sets it; both leave the
// result in picture(), and finished() says whether playback has ended. Further tests ask for
// another size, feed in files that cannot be opened, and cut a file short so that it opens but
// runs out of data. The last one runs the splash movie through the same calls. Each test has a
// decoder of its own, so no position carries over.
class VideoDecoding : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(CountingClip().empty()) << "the test clip could not be made";
        ASSERT_TRUE(decoder.Open(CountingClip())) << decoder.error();
    }
    VideoDecoder decoder;
};

TEST_F(VideoDecoding, OpensAtTheFirstFrameWithTheFilesSizeAndTiming) {
    EXPECT_TRUE(decoder.error().empty());
    EXPECT_EQ(decoder.videoWidth(), kWidth);
    EXPECT_EQ(decoder.videoHeight(), kHeight);
    EXPECT_EQ(decoder.width(), kWidth);
    EXPECT_EQ(decoder.height(), kHeight);
    EXPECT_NEAR(decoder.duration(), 2.0, 1e-6);
    EXPECT_NEAR(decoder.frameRate(), 10.0, 1e-6);
    // Opening already decodes the first picture; no Advance is needed before there is something to
    // show.
    EXPECT_EQ(FrameShown(decoder.picture()), 0);
    EXPECT_TRUE(TopLeftIsRed(decoder.picture())) << "rows run from the top, bytes are RGBA";
    // The fourth byte is the first pixel's alpha, which is fully opaque.
    EXPECT_EQ(decoder.picture().rgba[3], 255);
}

struct PositionCase {
    const char* name;
    std::vector<double> steps;  // seconds passed to Advance, in turn
    int frame;                  // frame shown after them
    // Failure messages name the case instead of dumping its bytes.
    friend void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the opened decoder from the fixture and adds the table's parameter, so each case starts at
// position 0.
class VideoPosition : public VideoDecoding, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(VideoPosition, ShowsTheFrameDueAtThePosition) {
    for (double s : GetParam().steps) decoder.Advance(s);
    EXPECT_EQ(FrameShown(decoder.picture()), GetParam().frame);
    EXPECT_FALSE(decoder.finished());
}

// The frame is the position times ten, rounded down: 1.25 s gives 12. Sixty steps of 1/60 s may
// add up to slightly less than one second and must still give 10. A negative step is ignored, so
// 0.55 followed by -0.5 stays on frame 5. At 1.99 s the last frame is up and the pass is not over.
INSTANTIATE_TEST_SUITE_P(Table, VideoPosition,
                         ::testing::Values(PositionCase{"JustBeforeTheSecondFrame", {0.099}, 0},
                                           PositionCase{"AtTheSecondFrame", {0.1}, 1},
                                           PositionCase{"SixtyStepsMakeOneSecond",
                                                        std::vector<double>(60, 1.0 / 60), 10},
                                           PositionCase{"OneLongStepSkipsFrames", {1.25}, 12},
                                           PositionCase{
                                               "NegativeStepsDoNotRewind", {0.55, -0.5}, 5},
                                           PositionCase{"LastFrameBeforeTheEnd", {1.99}, 19}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(VideoDecoding, EndsOnceTheLastFrameHadItsTime) {
    decoder.Advance(1.95);
    EXPECT_FALSE(decoder.finished());
    // Reaches 2.05 s, past the end. The position stops at 2.0 and the last frame stays up.
    decoder.Advance(0.1);
    EXPECT_TRUE(decoder.finished());
    EXPECT_EQ(decoder.passesCompleted(), 1);
    EXPECT_EQ(FrameShown(decoder.picture()), 19);
    EXPECT_NEAR(decoder.position(), 2.0, 1e-6);
    const auto serial = decoder.pictureSerial();
    // After the end Advance reports no new picture and the serial stands still, so a caller
    // watching either one has nothing to update.
    EXPECT_FALSE(decoder.Advance(1));
    EXPECT_EQ(decoder.pictureSerial(), serial);
    // A normal end leaves no error, which is how it differs from a file whose data runs out.
    EXPECT_TRUE(decoder.error().empty()) << decoder.error();
}

TEST_F(VideoDecoding, LoopingStartsAgainAndKeepsTheTimeLeftOver) {
    decoder.SetLooping(true);
    decoder.Advance(1.95);
    // 1.95 + 0.2 = 2.15, and taking off one pass of 2.0 leaves 0.15. Dropping the remainder would
    // show frame 0 and let a looping video drift.
    decoder.Advance(0.2);  // 0.15 into the second pass
    EXPECT_FALSE(decoder.finished());
    EXPECT_EQ(decoder.passesCompleted(), 1);
    EXPECT_EQ(FrameShown(decoder.picture()), 1);
    EXPECT_NEAR(decoder.position(), 0.15, 1e-6);
    // Four more seconds bring the position back to 0.15 of a later pass. That is the middle of
    // frame 1, which leaves room for the rounding of 240 small steps.
    for (int i = 0; i < 4 * 60; ++i) decoder.Advance(1.0 / 60);  // two more passes
    EXPECT_EQ(decoder.passesCompleted(), 3);
    EXPECT_EQ(FrameShown(decoder.picture()), 1);
}

TEST_F(VideoDecoding, SeekShowsTheFrameDueThereBothWays) {
    ASSERT_TRUE(decoder.Seek(1.25));
    EXPECT_EQ(FrameShown(decoder.picture()), 12);
    // Going backward has to give the exact frame as well, not just the nearest place from which
    // decoding can start.
    ASSERT_TRUE(decoder.Seek(0.31));
    EXPECT_EQ(FrameShown(decoder.picture()), 3);
    // Playback goes on from the sought position: 0.31 + 0.1 = 0.41, so frame 4.
    decoder.Advance(0.1);
    EXPECT_EQ(FrameShown(decoder.picture()), 4);
    ASSERT_TRUE(decoder.Seek(99));  // clamped to the end
    EXPECT_EQ(FrameShown(decoder.picture()), 19);
}

TEST_F(VideoDecoding, SeekAfterTheEndPlaysAgain) {
    decoder.Advance(3);
    ASSERT_TRUE(decoder.finished());
    // Seek clears the finished state; Advance alone would leave the video at its end.
    ASSERT_TRUE(decoder.Seek(0));
    EXPECT_FALSE(decoder.finished());
    decoder.Advance(0.5);
    EXPECT_EQ(FrameShown(decoder.picture()), 5);
}

TEST(VideoDecoderSize, ScalesToTheRequestedSize) {
    VideoDecoder d;
    // Half the clip's width and twice its height: the requested size is taken as it is, without
    // keeping the aspect. The file's own size stays available through videoWidth().
    ASSERT_TRUE(d.Open(CountingClip(), 32, 96)) << d.error();
    EXPECT_EQ(d.width(), 32);
    EXPECT_EQ(d.height(), 96);
    // Four bytes a pixel with no padding between rows, 12288 bytes here.
    EXPECT_EQ(d.picture().rgba.size(), 32u * 96u * 4u);
    EXPECT_EQ(d.videoWidth(), kWidth);
    EXPECT_TRUE(TopLeftIsRed(d.picture()));
    EXPECT_EQ(FrameShown(d.picture()), 0);
}

// Files that cannot be played, each made from the counting clip or from nothing.
struct BadFile {
    const char* name;
    // Makes the file when the test runs and returns its path. An empty path means that it could
    // not be made.
    std::string (*make)();
    // Failure messages name the case instead of dumping its bytes.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

// Only names a path; no file is written there.
std::string Missing() {
    return TempFolder().File("no_such_video.mp4");
}
std::string Empty() {
    return WriteFile("empty.mp4", {});
}
std::string RandomBytes() {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<char> bytes(64 * 1024);
    for (char& b : bytes) b = static_cast<char>(rng() & 0xFF);
    return WriteFile("random.mp4", bytes);
}
// This clip carries its index behind the frame data, so losing the second half takes the index
// away and leaves frames that nothing describes.
std::string CutInHalf() {
    std::vector<char> bytes = ReadAll(CountingClip());
    bytes.resize(bytes.size() / 2);
    return WriteFile("half.mp4", bytes);
}
std::string OnlyTheHeader() {
    std::vector<char> bytes = ReadAll(CountingClipIndexFirst());
    // The minimum keeps resize from growing a shorter file with zero bytes.
    bytes.resize(std::min<std::size_t>(bytes.size(), 40));
    return WriteFile("header_only.mp4", bytes);
}
std::string PictureRenamed() {
    Engine engine;
    const std::string path = TempFolder().File("picture.mp4");
    // A real picture under a video's name, so the content has to decide, not the extension. A
    // failed save returns an empty path, which the test catches.
    return SaveScreenshot(engine, path, 64, 48) ? path : std::string{};
}
std::string TextFile() {
    const std::string s = "<html><body>not a video</body></html>";
    return WriteFile("page.mp4", {s.begin(), s.end()});
}
std::string Folder() {
    const std::string path = TempFolder().File("folder.mp4");
    // Does nothing if the folder is left from an earlier run, so the case can be repeated.
    std::filesystem::create_directories(path);
    return path;
}
std::string FramesDamaged() {
    // The index intact, every byte of the frames after it scrambled.
    std::vector<char> bytes = ReadAll(CountingClipIndexFirst());
    const std::string data = "mdat";
    auto at = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
    if (at == bytes.end()) return {};
    std::mt19937 rng(11);
    // Starts behind the four letters of the tag, so the container can still be parsed. With the
    // index good and no frame readable, opening can fail only when the first picture is decoded.
    for (auto it = at + 4; it != bytes.end(); ++it) *it = static_cast<char>(rng() & 0xFF);
    return WriteFile("damaged.mp4", bytes);
}

// The clip with its index first, cut off three quarters into its frame data.
std::string CutAfterTheIndex(const std::string& name) {
    std::vector<char> bytes = ReadAll(CountingClipIndexFirst());
    const std::string data = "mdat";
    const auto at = std::search(bytes.begin(), bytes.end(), data.begin(), data.end());
    if (at == bytes.end()) return {};
    // Offset of the first byte behind the tag, where the frame data begins.
    const auto frames = static_cast<std::size_t>(at - bytes.begin()) + 4;
    // Keeps the part before the frame data whole. With 1000 bytes in front and 8000 of data, 1000
    // + 6000 = 7000 bytes remain. The index and the early frames survive, so the file opens.
    bytes.resize(frames + (bytes.size() - frames) * 3 / 4);
    return WriteFile(name, bytes);
}

class VideoBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(VideoBadFile, FailsToOpenWithAReasonAndStaysHarmless) {
    const std::string path = GetParam().make();
    // Separates a file that could not be made from one the decoder refused; without it a setup
    // failure would pass as a correct refusal.
    ASSERT_FALSE(path.empty());
    VideoDecoder d;
    EXPECT_FALSE(d.Open(path));
    EXPECT_FALSE(d.error().empty());
    EXPECT_FALSE(d.isOpen());
    // A failed Open leaves the decoder closed but still callable: moving and seeking return false,
    // and size and duration read 0.
    EXPECT_FALSE(d.Advance(1));
    EXPECT_FALSE(d.Seek(0.5));
    EXPECT_EQ(d.width(), 0);
    EXPECT_EQ(d.duration(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, VideoBadFile,
                         ::testing::Values(BadFile{"Missing", Missing}, BadFile{"ZeroBytes", Empty},
                                           BadFile{"RandomBytes", RandomBytes},
                                           BadFile{"TruncatedBeforeItsIndex", CutInHalf},
                                           BadFile{"OnlyTheFirstBytes", OnlyTheHeader},
                                           BadFile{"PngRenamed", PictureRenamed},
                                           BadFile{"TextFile", TextFile}, BadFile{"Folder", Folder},
                                           BadFile{"AllFramesDamaged", FramesDamaged}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(VideoDecoderBrokenData, AFileCutAfterItsIndexPlaysWhatItHasThenEndsWithAReason) {
    const std::string path = CutAfterTheIndex("cut_after_index.mp4");
    ASSERT_FALSE(path.empty());
    VideoDecoder d;
    ASSERT_TRUE(d.Open(path)) << d.error();
    EXPECT_EQ(FrameShown(d.picture()), 0);
    int steps = 0;
    // 200 steps of 0.05 s make 10 s, five times the clip's length. The limit turns a decoder that
    // never finishes into a failed check instead of a hang.
    while (!d.finished() && steps < 200) {
        d.Advance(0.05);
        ++steps;
    }
    // Running out of data counts as the end, so a caller waiting for finished() is released;
    // error() then tells it from a normal end.
    EXPECT_TRUE(d.finished());
    EXPECT_LT(d.position(), 2.0) << "ended where the data stops, not at the file's duration";
    EXPECT_FALSE(d.error().empty());
}

TEST(VideoDecoderBrokenData, ALoopingFileCutAfterItsIndexEndsToo) {
    VideoDecoder d;
    ASSERT_TRUE(d.Open(CutAfterTheIndex("cut_looping.mp4")));
    d.SetLooping(true);
    // Ten seconds would be five passes of the whole clip. Looping must not start a broken file
    // over, so finished() has to become true even here.
    for (int i = 0; i < 200 && !d.finished(); ++i) d.Advance(0.05);
    EXPECT_TRUE(d.finished());
}

// The shipped splash movie.
TEST(SplashMovie, DecodesToMovingPicturesThatAreNotBlank) {
    VideoDecoder d;
    ASSERT_TRUE(d.Open(SLUICE_ASSET_DIR "/SplashVideo.mp4")) << d.error();
    EXPECT_EQ(d.videoWidth(), 540);
    EXPECT_EQ(d.videoHeight(), 960);
    EXPECT_NEAR(d.duration(), 2.0, 0.05);
    std::vector<std::vector<std::uint8_t>> shots;
    // Near the start, the middle and near the end of the two seconds, so the pictures should
    // differ if the movie moves.
    for (double at : {0.1, 1.0, 1.9}) {
        d.Seek(at);
        const Picture& p = d.picture();
        // Not one flat colour: count clearly different greys across a coarse grid.
        int lo = 255, hi = 0, bright = 0, samples = 0;
        for (int y = 0; y < p.height; y += 8)
            for (int x = 0; x < p.width; x += 8) {
                // The row offset is computed as size_t before the multiplication, then times 4 for
                // the bytes of a pixel.
                const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
                // Whole-number brightness with weights 3, 6 and 1 out of 10. White gives 2550 / 10
                // = 255 and pure red 765 / 10 = 76, so the result stays within 0 to 255.
                const int luma = (c[0] * 3 + c[1] * 6 + c[2]) / 10;
                lo = std::min(lo, luma);
                hi = std::max(hi, luma);
                bright += luma > 200;
                ++samples;
            }
        // The spread rules out a flat picture. The two checks on bright samples ask for some light
        // areas but fewer than half, so a white or nearly white frame fails as well.
        EXPECT_GT(hi - lo, 100) << "at " << at << " s";
        EXPECT_GT(bright, 0) << "at " << at << " s";
        EXPECT_LT(bright, samples / 2) << "at " << at << " s";
        // Copies the pixels, so the shot stays as it is when the decoder moves on to the next
        // position.
        shots.push_back(p.rgba);
    }
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[1], shots[2]);
    // The last shot left the position at 1.9 s; going back to 0 makes the loop play the whole
    // movie in 1/60 s steps.
    d.Seek(0);
    while (!d.finished()) d.Advance(1.0 / 60);
    EXPECT_TRUE(d.error().empty()) << d.error();
    EXPECT_EQ(d.framesDecoded() >= 60u, true);
}

}  // namespace
}  // namespace sluice
