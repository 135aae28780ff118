// The full-screen movie: black bars around the fitted picture, over everything, ending by
// itself; a file that cannot be played is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "VideoTestClips.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/video/FullScreenMovie.h"

namespace sluice {
namespace {

using namespace testclips;

// Plays a short counting clip over a white game screen and reads single pixels of the rendered
// frame to see what shows where. The clip's grey level tells which frame is up, black marks the
// bars and white means the movie is not covering that spot. Start counts completions in done,
// RunFrames moves time on by 1/60 s a frame, and At renders without advancing it. The colour match
// ignores alpha and allows 0.08 per channel, about 20 of 255 levels. A separate table checks the
// fitting arithmetic alone.
bool Near(Color a, Color b, float tol = 0.08f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kUnder{1, 1, 1, 1};  // the game's screen beneath the movie
Color Grey(int frame) {
    const float g = static_cast<float>(GreyOf(frame)) / 255.0f;
    return {g, g, g, 1};
}

// The game canvas is stretched over the full screen and painted white at draw order 100. A movie
// drawn underneath it, or one already gone, would therefore show up as white instead of black or
// grey.
class Movie : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its clip.
        ASSERT_FALSE(CountingClip().empty());
        engine.scenes().Register("game", 0, [](Scene& s) {
            SceneObject* canvas = s.CreateObject("GameCanvas");
            canvas->Add<Canvas>()->drawOrder = 100;
            SceneObject* cover = s.CreateObject("Cover", canvas);
            auto* r = cover->Add<UiRect>();
            r->anchorLow = {0, 0};
            r->anchorHigh = {1, 1};
            r->size = {0, 0};
            cover->Add<Image>()->color = kUnder;
        });
        engine.scenes().Register("other", 1, [](Scene&) {});
        engine.scenes().Load("game");
        engine.Tick();
    }
    FullScreenMovie* Start(const std::string& file) {
        return FullScreenMovie::Play(file, [this] { ++done; });
    }
    Color At(int x, int y) {
        OffscreenFrame frame(engine.screenWidth(), engine.screenHeight());
        EXPECT_TRUE(frame.Render(engine));
        // Pixel() counts rows from the top; here y counts from the bottom like the screen.
        return frame.Pixel(x, engine.screenHeight() - 1 - y);
    }

    // A tenth of 1080 x 1920 in each direction, with the same shape. The lambda is called on the
    // spot, since the engine needs its configuration when the member is constructed.
    Engine engine{[] {
        EngineConfig c;
        c.screenWidth = 108;
        c.screenHeight = 192;
        return c;
    }()};
    int done = 0;
};

TEST_F(Movie, PortraitScreenShowsTheFittedPictureBetweenBlackBars) {
    FullScreenMovie* movie = Start(CountingClip());
    ASSERT_FALSE(movie->failed());
    // At ten frames a second, frame 15 is due from 1.5 s to 1.6 s. Stopping halfway keeps rounding
    // from tipping the result to a neighbour.
    engine.RunFrames(93);  // 1.55 s: frame 15
    // 64x48 fits 108x81, centred: rows 55.5 to 136.5 from the bottom.
    EXPECT_TRUE(Near(At(54, 96), Grey(15)));
    // Close to the picture's lower right corner, so a picture drawn too small would miss it.
    EXPECT_TRUE(Near(At(100, 60), Grey(15)));
    EXPECT_TRUE(Near(At(5, 130), {1, 0, 0, 1})) << "the red corner is at the top left";
    for (int y : {5, 50, 142, 186}) EXPECT_TRUE(Near(At(54, y), kBlack)) << "bar at row " << y;
}

TEST_F(Movie, LandscapeScreenPutsTheBarsAtTheSides) {
    // Set before the movie starts. The height now limits the scale: 108 / 48 = 2.25, which makes
    // the picture 144 wide and leaves 24 columns on each side.
    engine.SetScreenSize(192, 108);
    Start(CountingClip());
    engine.RunFrames(93);
    // 64x48 fits 144x108: columns 24 to 168.
    EXPECT_TRUE(Near(At(96, 54), Grey(15)));
    EXPECT_TRUE(Near(At(30, 54), Grey(15)));
    for (int x : {4, 20, 172, 188}) EXPECT_TRUE(Near(At(x, 54), kBlack)) << "bar at column " << x;
}

TEST_F(Movie, PressesLandOnTheMovieNotTheGame) {
    FullScreenMovie* movie = Start(CountingClip());
    engine.Tick();
    // The first point is on the picture and the second on the lower bar: the bars must take
    // presses too, or the game beneath would get them.
    for (Vec2 p : {Vec2{54, 96}, Vec2{54, 10}}) {
        Drawable* top = UiSystem::RaycastTop(p);
        ASSERT_NE(top, nullptr);
        // Searches upward from whichever part of the movie was hit, so the test does not depend on
        // how its objects are nested.
        EXPECT_EQ(top->sceneObject()->GetInParent<FullScreenMovie>(), movie);
    }
}

TEST_F(Movie, EndsByItselfOnceAndLeavesTheGameShowing) {
    Start(CountingClip());
    // The two-second clip lasts 120 frames. At 119 it is still up, and two more carry it past the
    // end.
    engine.RunFrames(119);
    EXPECT_EQ(done, 0);
    EXPECT_NE(engine.Find("FullScreenMovie"), nullptr);
    engine.RunFrames(2);
    EXPECT_EQ(done, 1);
    engine.RunFrames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine.Find("FullScreenMovie", true), nullptr);
    // This spot was under the lower bar while the movie ran, so white shows that the bars went
    // with it.
    EXPECT_TRUE(Near(At(54, 10), kUnder));
}

TEST_F(Movie, PlaysOnThroughASceneLoad) {
    Start(CountingClip());
    engine.RunFrames(30);
    engine.scenes().Load("other");
    engine.RunFrames(30);
    EXPECT_NE(engine.Find("FullScreenMovie"), nullptr);
    EXPECT_EQ(done, 0);
    // 130 frames in all, past the clip's 120. Had the scene load restarted the movie, it would
    // have needed 150 and done would still be 0.
    engine.RunFrames(70);
    EXPECT_EQ(done, 1);
}

TEST_F(Movie, AFileThatCannotPlayIsSkippedOnItsFirstFrame) {
    std::vector<std::string> warnings;
    // The sink writes into the local list, so it must be taken out before the test returns. Only
    // EXPECT checks stand between here and the restore, since a failing ASSERT would leave early
    // and skip it.
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    FullScreenMovie* movie = Start(TempFolder().File("no_splash_here.mp4"));
    EXPECT_TRUE(movie->failed());
    EXPECT_EQ(done, 0) << "never from inside Play";
    EXPECT_TRUE(Near(At(54, 10), kUnder)) << "nothing shows";
    // The callback waits for this first frame, so a caller gets the pointer back from Play before
    // being told that the movie is over.
    engine.Tick();
    EXPECT_EQ(done, 1);
    engine.RunFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine.Find("FullScreenMovie", true), nullptr);
    Log::SetSink(previous);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("movie skipped"), std::string::npos) << warnings.back();
}

struct FitCase {
    const char* name;
    Vec2 video, screen, expected;
    // Failure messages name the case instead of dumping its bytes.
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class MovieFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(MovieFit, KeepsTheAspectAndTouchesTwoEdges) {
    // The scale is the smaller of the two screen-to-video ratios. For "TallerPhone" these are 1080
    // / 540 = 2 and 2400 / 960 = 2.5, so 2 wins and the result is 1080 x 1920. A video of size
    // zero gives zero and must not end in a division by zero.
    const Vec2 got = FullScreenMovie::FitInside(GetParam().video, GetParam().screen);
    EXPECT_NEAR(got.x, GetParam().expected.x, 0.01f);
    EXPECT_NEAR(got.y, GetParam().expected.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovieFit,
    ::testing::Values(FitCase{"SameAspect", {540, 960}, {1080, 1920}, {1080, 1920}},
                      FitCase{"PortraitOnLandscape", {540, 960}, {1920, 1080}, {607.5f, 1080}},
                      FitCase{"LandscapeOnPortrait", {960, 540}, {1080, 1920}, {1080, 607.5f}},
                      FitCase{"SmallVideoGrows", {64, 48}, {108, 192}, {108, 81}},
                      FitCase{"TallerPhone", {540, 960}, {1080, 2400}, {1080, 1920}},
                      FitCase{"NoVideo", {0, 0}, {1080, 1920}, {0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sluice
