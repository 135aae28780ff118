// A video playing into a PictureImage on the frame clock.
#include <gtest/gtest.h>

#include "VideoTestClips.h"
#include "platform/core/Engine.h"
#include "platform/render/LivePictures.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayback.h"

namespace sluice {
namespace {

using namespace testclips;

// Puts a PictureImage and a player on one object, with the player left closed so that tests can
// change its settings before opening. A frame lasts 1/60 s and a clip frame 1/10 s, so six engine
// frames move the picture on by one.
class VideoPlaying : public ::testing::Test {
  protected:
    void SetUp() override {
        // CountingClip gives an empty path when encoding failed; stopping here keeps that from
        // looking like a playback fault, as a fatal failure in SetUp skips the test body.
        ASSERT_FALSE(CountingClip().empty());
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
        SceneObject* o = engine.CreateObject("video");
        image = o->Add<PictureImage>();
        video = o->Add<VideoPlayback>();
        video->file = CountingClip();
        video->onEnded = [this](VideoPlayback&) { ++ended; };
    }
    // The time scale belongs to GameClock and not to this engine, so a test that pauses would
    // otherwise leave the next one paused.
    void TearDown() override { GameClock::SetTimeScale(1); }

    // The frame the PictureImage shows right now, through the live picture it names.
    int Shown() const {
        // Looked up by name on each call, so a replaced or removed picture is noticed; -1 cannot
        // be mistaken for frame 0.
        const LivePicture* live = LivePictures::Find(image->texture);
        return live ? FrameShown(live->picture) : -1;
    }

    Engine engine;
    PictureImage* image = nullptr;
    VideoPlayback* video = nullptr;
    int ended = 0;
};

TEST_F(VideoPlaying, OpenShowsTheFirstFrameOnTheRawImageAndWaits) {
    ASSERT_TRUE(video->Open()) << video->error();
    EXPECT_EQ(image->texture, video->pictureName());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(video->videoWidth(), kWidth);
    EXPECT_NEAR(video->duration(), 2.0, 1e-6);
    // Half a second, enough to reach frame 5 if opening had also started the clip.
    engine.RunFrames(30);
    EXPECT_FALSE(video->playing());
    EXPECT_EQ(Shown(), 0);
}

TEST_F(VideoPlaying, RunsOnTheUnscaledClockWhileTheGameIsPaused) {
    ASSERT_TRUE(video->Play());
    GameClock::SetTimeScale(0);
    // 0.55 s at 10 frames a second is frame 5, half a frame away from either neighbour, so
    // rounding in the clock cannot change the answer.
    engine.RunFrames(33);  // 0.55 s
    EXPECT_EQ(Shown(), 5);
    EXPECT_NEAR(video->position(), 0.55, 1e-6);
}

// The 60 paused frames must add nothing: 15 + 6 counted frames make 0.35 s, which is frame 3. Had
// the pause counted, the position would be 1.35 s and the frame 13.
TEST_F(VideoPlaying, OnTheGameClockItHoldsWhileTheGameIsPaused) {
    video->gameClock = true;
    ASSERT_TRUE(video->Play());
    engine.RunFrames(15);  // 0.25 s
    GameClock::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_EQ(Shown(), 2);
    GameClock::SetTimeScale(1);
    engine.RunFrames(6);  // 0.35 s
    EXPECT_EQ(Shown(), 3);
}

TEST_F(VideoPlaying, EndsOnceAfterTheLastFrameAndKeepsIt) {
    ASSERT_TRUE(video->Play());
    engine.RunFrames(119);  // 1.98 s
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(video->playing());
    // 121 frames are 2.017 s, just past the clip's 2 s, where 119 were just short of it.
    engine.RunFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(video->ended());
    EXPECT_FALSE(video->playing());
    engine.RunFrames(60);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Shown(), 19);
    // Playing again after the end starts from the first frame.
    ASSERT_TRUE(video->Play());
    // Seven frames are 0.117 s, so frame 1 shows that the position went back to zero and did not
    // stay at the end.
    engine.RunFrames(7);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(VideoPlaying, LoopingNeverEnds) {
    video->loop = true;
    ASSERT_TRUE(video->Play());
    // 309 frames are 5.15 s; less two full passes of 2 s that leaves 1.15 s, which is frame 11.
    engine.RunFrames(60 * 5 + 9);  // 5.15 s
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(video->playing());
    EXPECT_EQ(Shown(), 11);
}

TEST_F(VideoPlaying, PauseHoldsAndStopGoesBackToTheStart) {
    ASSERT_TRUE(video->Play());
    engine.RunFrames(27);  // 0.45 s
    video->Pause();
    engine.RunFrames(60);
    EXPECT_EQ(Shown(), 4);
    // Play after Pause carries on from the held position: 27 + 12 frames make 0.65 s, frame 6.
    // Starting over would give 0.2 s and frame 2.
    video->Play();
    engine.RunFrames(12);  // 0.65 s
    EXPECT_EQ(Shown(), 6);
    video->Stop();
    // No engine frame runs between Stop and this check, so Stop itself has to put the first frame
    // back. It also must not count as an ending.
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(video->playing());
    EXPECT_EQ(ended, 0);
}

// Calls Play from within a frame's update, which a test body cannot do between frames.
struct Starter : ComponentOf<Starter> {
    VideoPlayback* v = nullptr;
    void EveryFrame() override {
        if (!v->playing()) v->Play();
    }
};

TEST_F(VideoPlaying, StartsCountingOnTheFrameAfterPlay) {
    // Play from inside a frame, before the player's own turn: that frame does not count.
    auto* starter = engine.CreateObject("starter")->Add<Starter>();
    SceneObject* o = engine.CreateObject("late");
    o->Add<PictureImage>();
    auto* late = o->Add<VideoPlayback>();
    late->file = CountingClip();
    starter->v = late;
    // Seven frames run but the first one only starts the clip, leaving 6/60 = 0.1 s.
    engine.RunFrames(7);
    EXPECT_NEAR(late->position(), 6.0 / 60, 1e-5);
}

TEST_F(VideoPlaying, AFileThatCannotBeOpenedNeverPlays) {
    video->file = TempFolder().File("missing.mp4");
    EXPECT_FALSE(video->Open());
    EXPECT_FALSE(video->Play());
    EXPECT_FALSE(video->error().empty());
    // A failed Open must not leave the image naming a picture that does not exist.
    EXPECT_TRUE(image->texture.empty());
    engine.RunFrames(10);
    EXPECT_FALSE(video->playing());
    EXPECT_EQ(ended, 0);
}

// A house video bigger or faster than a house video needs is refused before any decoding;
// the biggest and fastest allowed open.
TEST_F(VideoPlaying, RefusesFilesBeyondWhatAHouseVideoNeeds) {
    struct Case {
        const char* name;
        int width, height, fps;
        const char* why;  // nullptr: opens
    };
    const Case cases[] = {
        {"wider than 1920", 1922, 64, 30, "larger than 1920 x 1080"},
        {"taller than 1080 both ways", 1088, 1088, 30, "larger than 1920 x 1080"},
        {"faster than 60", 64, 48, 120, "faster than 60"},
        {"portrait 1080 x 1920 at 60", 1080, 1920, 60, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video->file = MakeGreyClip(std::string(c.name) + ".mp4", c.width, c.height, c.fps, 3);
        ASSERT_FALSE(video->file.empty());
        EXPECT_EQ(video->Open(), c.why == nullptr) << video->error();
        EXPECT_NE(video->error().find(c.why ? c.why : ""), std::string::npos) << video->error();
    }
}

// A game frame long enough for several video frames shows the next one or two, dropping the
// rest, rather than decoding every frame it missed.
TEST_F(VideoPlaying, AFrameThatFallsBehindDropsFramesInsteadOfCatchingUp) {
    ASSERT_TRUE(video->Play());
    engine.Tick(0.05);
    engine.Tick(1.0);  // a stalled game frame: ten video frames due
    // At most kMaxFramesPerFrame decoded now (one more was decoded ahead the frame before).
    const int shown = Shown();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, VideoPlayback::kMaxFramesPerFrame + 1);
    EXPECT_NEAR(video->position(), shown / double(kFps), 1e-6) << "the time missed is dropped";
    engine.Tick(1.0 / kFps);
    EXPECT_EQ(Shown(), shown + 1) << "and it plays on from there";
}

TEST_F(VideoPlaying, DestroyingTheObjectRemovesItsPicture) {
    ASSERT_TRUE(video->Open());
    // Copied because the player is gone once the Tick below has carried out the Destroy.
    const std::string name = video->pictureName();
    ASSERT_NE(LivePictures::Find(name), nullptr);
    engine.Destroy(video->sceneObject());
    engine.Tick();
    EXPECT_EQ(LivePictures::Find(name), nullptr);
}

// Both players read the same file, so pictures named after the file would collide. The first has
// run 42 frames (0.7 s, frame 7) and the second 12 (0.2 s, frame 2).
TEST_F(VideoPlaying, TwoPlayersShowTheirOwnFrames) {
    SceneObject* other = engine.CreateObject("other");
    auto* otherImage = other->Add<PictureImage>();
    auto* second = other->Add<VideoPlayback>();
    second->file = CountingClip();
    ASSERT_TRUE(video->Play());
    engine.RunFrames(30);
    ASSERT_TRUE(second->Play());
    engine.RunFrames(12);
    EXPECT_NE(image->texture, otherImage->texture);
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(FrameShown(LivePictures::Find(otherImage->texture)->picture), 2);
}

// An explicit target wins over the PictureImage beside the player, which must stay untouched.
TEST_F(VideoPlaying, ATargetElsewhereGetsThePicture) {
    SceneObject* screen = engine.CreateObject("screen");
    auto* far = screen->Add<PictureImage>();
    video->target = far;
    ASSERT_TRUE(video->Open());
    EXPECT_EQ(far->texture, video->pictureName());
    EXPECT_TRUE(image->texture.empty());
}

}  // namespace
}  // namespace sluice
