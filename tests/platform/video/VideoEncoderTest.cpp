// Writing videos: what comes out plays back, and settings that cannot work are refused.
#include <gtest/gtest.h>

#include <ostream>

#include "VideoTestClips.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoEncoder.h"

namespace sluice {
namespace {

using namespace testclips;

// Frames are written with numbers 0, 3, 6, 9 and 12, not 0 to 4, so the greys sit 30 levels apart.
// FrameShown rounds to the nearest 10 levels, so small losses from the compression still give the
// right number, while a repeated or dropped frame gives a wrong one.
TEST(VideoEncoding, WritesH264ThatDecodesToTheSameFrames) {
    VideoEncoder e;
    VideoEncoderSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.framesPerSecond = kFps;
    const std::string path = TempFolder().File("round_trip.mp4");
    ASSERT_TRUE(e.Open(path, s)) << e.error();
    EXPECT_EQ(e.codecName(), "libx264");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(e.AddFrame(CountingFrame(i * 3).data()));
    ASSERT_TRUE(e.Finish()) << e.error();
    EXPECT_EQ(e.framesWritten(), 5);
    VideoDecoder d;
    ASSERT_TRUE(d.Open(path)) << d.error();
    // Five frames at 10 a second last 0.5 s.
    EXPECT_NEAR(d.duration(), 0.5, 1e-6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(FrameShown(d.picture()), i * 3) << "frame " << i;
        // One step is one frame long. The picture is read before stepping, because Open already
        // leaves the first frame showing.
        d.Advance(0.1);
    }
}

// The greys count in fives here, so 0.2 s in, the third frame (i = 2) has to read as 10.
TEST(VideoEncoding, TheMpeg4FallbackPlaysToo) {
    VideoEncoder e;
    VideoEncoderSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.framesPerSecond = kFps;
    s.preferH264 = false;
    const std::string path = TempFolder().File("fallback.mp4");
    ASSERT_TRUE(e.Open(path, s)) << e.error();
    EXPECT_EQ(e.codecName(), "mpeg4");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(e.AddFrame(CountingFrame(i * 5).data()));
    ASSERT_TRUE(e.Finish());
    VideoDecoder d;
    ASSERT_TRUE(d.Open(path)) << d.error();
    d.Advance(0.2);
    EXPECT_EQ(FrameShown(d.picture()), 10);
}

struct RefusedCase {
    const char* name;
    int width, height, fps;
    const char* file;
    // Failure messages name the case instead of dumping its bytes.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class VideoEncodingRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(VideoEncodingRefused, OpenFailsWithAReasonAndFramesAreRefused) {
    VideoEncoder e;
    VideoEncoderSettings s;
    s.width = GetParam().width;
    s.height = GetParam().height;
    s.framesPerSecond = GetParam().fps;
    // A leading slash marks a path to use as it stands; other names go into the temporary folder,
    // so the folder exists and the settings alone can cause the refusal.
    const std::string path = GetParam().file[0] == '/' ? std::string(GetParam().file)
                                                       : TempFolder().File(GetParam().file);
    EXPECT_FALSE(e.Open(path, s));
    EXPECT_FALSE(e.error().empty());
    // After a failed Open the encoder has to turn down both calls, not crash on them.
    EXPECT_FALSE(e.AddFrame(CountingFrame(0).data()));
    EXPECT_FALSE(e.Finish());
}

// One thing is wrong in each row: 63 differs from the working width of 64 by one pixel, and the
// last row has good settings but no folder to write into. The names become part of the test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, VideoEncodingRefused,
                         ::testing::Values(RefusedCase{"OddWidth", 63, 48, 10, "odd.mp4"},
                                           RefusedCase{"NoSize", 0, 0, 10, "none.mp4"},
                                           RefusedCase{"NoFrameRate", 64, 48, 0, "still.mp4"},
                                           RefusedCase{"FolderMissing", 64, 48, 10,
                                                       "/nonexistent-dir/x/out.mp4"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sluice
