// Videos decoded ahead on a thread: the frame never waits on the decoder, a held decoder
// leaves the picture as it is and then catches up by dropping, and once caught up the player
// shows the frames the synchronous player shows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "VideoTestClips.h"
#include "platform/core/Engine.h"
#include "platform/render/LivePictures.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoDecodingThread.h"
#include "platform/video/VideoPlayback.h"

namespace sluice {
namespace {

using namespace testclips;
using namespace std::chrono_literals;

constexpr double kStep = 1.0 / 60;

// Holds the decoding thread at the start of each frame it decodes while held.
class Gate {
  public:
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        ++calls_;
        waiting_ = held_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        waiting_ = false;
    }
    bool WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [this] { return waiting_; });
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool waiting_ = false;
    int calls_ = 0;
};

class VideoOnThread : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(CountingClip().empty());
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
    }
    void TearDown() override {
        gate.Release();
        VideoPlayback::SetDecodingThreads(false);
    }

    VideoPlayback* Player(const char* name, bool onThread, bool loop = false) {
        SceneObject* o = engine.CreateObject(name);
        o->Add<PictureImage>();
        auto* video = o->Add<VideoPlayback>();
        video->file = CountingClip();
        video->loop = loop;
        video->beforeDecoding = [this] { gate.Pass(); };
        VideoPlayback::SetDecodingThreads(onThread);
        EXPECT_TRUE(video->Play()) << video->error();
        return video;
    }
    static int Shown(VideoPlayback* video) {
        const LivePicture* live = LivePictures::Find(video->pictureName());
        return live ? FrameShown(live->picture) : -1;
    }

    Engine engine;
    Gate gate;
};

TEST_F(VideoOnThread, AHeldDecoderLeavesThePictureThenCatchesUpByDropping) {
    gate.Hold();
    VideoPlayback* video = Player("video", true);
    ASSERT_TRUE(gate.WaitUntilHeld());
    for (int i = 0; i < 60; ++i) engine.Tick(kStep);  // the frames go on: none waits
    EXPECT_EQ(Shown(video), 0) << "no frame was ready: the first picture stays";
    EXPECT_NEAR(video->position(), 1.0, 1e-6);
    EXPECT_TRUE(video->playing());

    gate.Release();
    ASSERT_TRUE(video->WaitForDecoding(kStep, 10s));
    engine.Tick(kStep);
    EXPECT_EQ(Shown(video), 10) << "the frame due now, not the next one in line";
    EXPECT_GE(video->framesDropped(), 1u);
}

// A player stopped while its thread is inside a decode joins the thread and never decodes
// again; under ASan a thread left running would use the freed decoder.
TEST_F(VideoOnThread, DestroyingAPlayerMidDecodeJoinsItsThread) {
    gate.Hold();
    VideoPlayback* video = Player("video", true);
    ASSERT_TRUE(gate.WaitUntilHeld());
    std::thread releaser([this] {
        std::this_thread::sleep_for(20ms);  // most likely while the player is being destroyed
        gate.Release();
    });
    const std::string name = video->pictureName();
    engine.Destroy(video->sceneObject());
    engine.Tick(kStep);
    const int calls = gate.calls();
    releaser.join();
    for (int i = 0; i < 10; ++i) engine.Tick(kStep);
    EXPECT_EQ(gate.calls(), calls) << "no decoding after the player is gone";
    EXPECT_EQ(LivePictures::Find(name), nullptr);
}

TEST_F(VideoOnThread, StopAndPlayAgainStartFromTheFirstFrame) {
    VideoPlayback* video = Player("video", true);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(video->WaitForDecoding(kStep, 10s));
        engine.Tick(kStep);
    }
    EXPECT_EQ(Shown(video), 5);
    video->Stop();
    EXPECT_EQ(Shown(video), 0);
    EXPECT_NEAR(video->position(), 0, 1e-9);
    ASSERT_TRUE(video->Play());
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(video->WaitForDecoding(kStep, 10s));
        engine.Tick(kStep);
    }
    EXPECT_EQ(Shown(video), 2);
}

struct Run {
    const char* label;
    bool loop;
    int frames;
};

class VideoOnThreadLikeSynchronous : public VideoOnThread,
                                     public ::testing::WithParamInterface<Run> {};

// Once the thread keeps ahead, every frame shows what the synchronous player shows, and
// both end on the same frame.
TEST_P(VideoOnThreadLikeSynchronous, ShowsTheSameFrames) {
    VideoPlayback* same = Player("synchronous", false, GetParam().loop);
    VideoPlayback* ahead = Player("thread", true, GetParam().loop);
    int ended = 0;
    same->onEnded = [&](VideoPlayback&) { ++ended; };
    ahead->onEnded = [&](VideoPlayback&) { --ended; };
    for (int i = 0; i < GetParam().frames; ++i) {
        ASSERT_TRUE(ahead->WaitForDecoding(kStep, 10s));
        engine.Tick(kStep);
        ASSERT_EQ(Shown(ahead), Shown(same)) << "frame " << i;
        ASSERT_EQ(ahead->playing(), same->playing()) << "frame " << i;
        ASSERT_EQ(ended, 0) << "frame " << i;
        ASSERT_NEAR(ahead->position(), same->position(), 1e-6) << "frame " << i;
    }
    EXPECT_EQ(ahead->framesDropped(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, VideoOnThreadLikeSynchronous,
                         ::testing::Values(Run{"to_its_end", false, 150},
                                           Run{"looping", true, 330}),
                         [](const auto& p) { return std::string(p.param.label); });

// The queue on its own: the newest due frame is taken, older ones dropped; nothing due
// leaves the picture; the end comes once the last frame's time is over.
TEST(VideoDecodingThreadQueue, TakesTheNewestDueFrameAndEndsAfterTheLast) {
    std::atomic<int> next{0};
    VideoDecodingThread thread(
        [&](double, DecodedFrame& frame) {
            const int i = next++;
            if (i == 5) {
                frame.time = 0.5;
                return false;
            }
            frame.picture.width = i;
            frame.time = 0.1 * i;
            return true;
        },
        0);
    DecodedFrame shown;
    ASSERT_TRUE(thread.WaitUntilAhead(0.25, 10s));
    EXPECT_TRUE(thread.TakeDue(0.25, shown));
    EXPECT_EQ(shown.picture.width, 2);
    EXPECT_EQ(thread.dropped(), 2u) << "frames 0 and 1";
    EXPECT_FALSE(thread.TakeDue(0.26, shown));
    EXPECT_EQ(shown.picture.width, 2);
    ASSERT_TRUE(thread.WaitUntilAhead(0.45, 10s));
    EXPECT_TRUE(thread.TakeDue(0.45, shown));
    EXPECT_EQ(shown.picture.width, 4);
    ASSERT_TRUE(thread.WaitUntilAhead(0.45, 10s));
    EXPECT_FALSE(thread.Ended(0.45));
    EXPECT_TRUE(thread.Ended(0.5));
}

}  // namespace
}  // namespace sluice
