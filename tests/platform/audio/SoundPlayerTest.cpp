// Play state of audio players on the game clock, and the synthesized clip registry.
#include <gtest/gtest.h>

#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"

namespace sluice {
namespace {

// The clip is a name and a length of 1 s with no samples behind it, which is enough because play
// state follows the length.
class AudioPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("a", 0, [](Scene&) {});
        engine.scenes().Load("a");
        engine.Tick(kFrame);
        source = engine.CreateObject("player")->Add<SoundPlayer>();
        source->clip = {"clip", 1.0f};
    }
    // Turns seconds into whole ticks. Adding 0.5 rounds to the nearest, so a quotient just below a
    // whole number does not lose a tick: 1.1 s is 55 ticks.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Tick(kFrame);
    }
    static constexpr double kFrame = 0.02;
    Engine engine;
    SoundPlayer* source = nullptr;
};

// The time at is counted from the PlayAfter call, so it includes the delay.
struct PlayCase {
    const char* name;
    float delay, pitch;
    bool loop;
    double at;
    bool playing;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one AudioPlayer has.
class PlayState : public AudioPlayer, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayState, ByClipLengthOnTheGameClock) {
    const PlayCase c = GetParam();
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->PlayAfter(c.delay);
    Run(c.at);
    EXPECT_EQ(source->isPlaying(), c.playing);
}

// With a delay of 0.5 s the 1 s clip sounds from 0.5 to 1.5 s, and a player still waiting does not
// count as playing. Pitch divides the length: 2 ends it at 0.5 s, 0.5 at 2.0 s. The checks stay at
// least 0.1 s, five ticks, away from these edges.
INSTANTIATE_TEST_SUITE_P(Audio, PlayState,
                         ::testing::Values(PlayCase{"early", 0, 1, false, 0.5, true},
                                           PlayCase{"ended", 0, 1, false, 1.1, false},
                                           PlayCase{"inDelay", 0.5f, 1, false, 0.4, false},
                                           PlayCase{"afterDelay", 0.5f, 1, false, 1.4, true},
                                           PlayCase{"delayedEnd", 0.5f, 1, false, 1.6, false},
                                           PlayCase{"fastPitchEndsSooner", 0, 2, false, 0.6, false},
                                           PlayCase{"slowPitchLasts", 0, 0.5f, false, 1.8, true},
                                           PlayCase{"loopPlaysOn", 0, 1, true, 5.0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioPlayer, PausedGameClockHoldsTheClip) {
    source->Play();
    Run(0.5);
    // The scale is static, not part of this engine, so it has to be back at 1 before the test
    // ends. The clip has 0.5 s behind it here; the 2 s add nothing, and the last 0.6 s carry it
    // past 1 s.
    GameClock::SetTimeScale(0);
    Run(2);
    EXPECT_TRUE(source->isPlaying());
    GameClock::SetTimeScale(1);
    Run(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayer, StopAndDisableEndTheClip) {
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->SetEnabled(false);
    // Enabling again must not resume the clip that disabling ended.
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlayer, EnabledListFollowsActivation) {
    // Compares addresses without following them, so it can still be asked after the player is
    // destroyed.
    auto listed = [&] {
        const auto& l = SoundPlayer::Enabled();
        return std::find(l.begin(), l.end(), source) != l.end();
    };
    EXPECT_TRUE(listed());
    source->sceneObject()->Activate(false);
    EXPECT_FALSE(listed());
    source->sceneObject()->Activate(true);
    EXPECT_TRUE(listed());
    engine.Destroy(source->sceneObject());
    engine.Tick(kFrame);
    EXPECT_FALSE(listed());
}

TEST(SoundClips, EveryEffectSynthesizesToItsLength) {
    ASSERT_FALSE(SoundClips::All().empty());
    for (const SoundClip& c : SoundClips::All()) {
        if (SoundClips::IsMusic(c.name)) {  // rendered tunes: the sound check measures them
            // Synthesize makes effects only and answers a tune's name with no samples.
            EXPECT_TRUE(SoundClips::Synthesize(c.name).empty()) << c.name;
            continue;
        }
        const auto pcm = SoundClips::Synthesize(c.name);
        // The count is exact, with any fraction of a sample cut off.
        EXPECT_EQ(pcm.size(), static_cast<std::size_t>(c.length * SoundClips::kSampleRate))
            << c.name;
        int peak = 0;
        for (auto s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << c.name << " is silent";
        EXPECT_LT(peak, 32000) << c.name << " clips";
        EXPECT_EQ(SoundClips::Get(c.name), c);
    }
    EXPECT_FALSE(SoundClips::Get("no such clip").valid());
    EXPECT_TRUE(SoundClips::Synthesize("no such clip").empty());
}

}  // namespace
}  // namespace sluice
