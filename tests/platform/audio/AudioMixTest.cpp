// The mix on the game clock: music ducks under big moments and comes back, effects beyond the
// voice limit give way (looping water stays), muted sources are silent, and the master bus
// never lets the sum clip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMix.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/MasterBus.h"
#include "platform/audio/SoundClips.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Engine.h"

namespace sluice {
namespace {

constexpr double kFrame = 1.0 / 60;

class Mix : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("a", 0, [](Scene&) {});
        engine.scenes().Load("a");
        engine.Tick(kFrame);
        music = Player("music_play", true);
    }
    SoundPlayer* Player(const char* clip, bool loop = false) {
        auto* p = engine.CreateObject(clip)->Add<SoundPlayer>();
        p->clip = SoundClips::Get(clip);
        p->loop = loop;
        return p;
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Tick(kFrame);
            mix.Update(SoundPlayer::Enabled(), kFrame);
        }
    }
    double MusicDb() const { return Loudness::ToDb(mix.GainOf(music)); }
    Engine engine;
    AudioMix mix;
    SoundPlayer* music = nullptr;
};

TEST_F(Mix, MusicDucksUnderThreeStarsAndComesBackAfter) {
    music->Play();
    Run(0.5);
    EXPECT_NEAR(MusicDb(), 0, 0.01);
    SoundPlayer* stars = Player("stars");
    stars->Play();
    Run(0.05);
    EXPECT_LT(MusicDb(), -3);  // on its way down within a few frames
    Run(0.2);
    EXPECT_NEAR(MusicDb(), AudioMix::kDuckDb, 0.01);
    EXPECT_NEAR(Loudness::ToDb(mix.GainOf(stars)), 0, 0.01);  // the moment itself is not ducked
    Run(1.0);  // the stars are over (1.1 s): the music comes back, gently
    EXPECT_GT(MusicDb(), AudioMix::kDuckDb);
    Run(AudioMix::kRecoverSeconds);
    EXPECT_NEAR(MusicDb(), 0, 0.01);
}

TEST_F(Mix, EveryEffectAboveTheLimitGivesWayButLoopingWaterStays) {
    SoundPlayer* pour = Player("stream_soft", true);
    pour->Play();
    std::vector<SoundPlayer*> clicks;
    for (int i = 0; i < AudioMix::kMaxEffectVoices + 3; ++i) {
        clicks.push_back(Player("chest"));
        clicks.back()->Play();
        Run(kFrame);
    }
    EXPECT_EQ(mix.effectVoices(), AudioMix::kMaxEffectVoices);
    EXPECT_GT(mix.GainOf(pour), 0);
    // The newest ones are heard, the oldest gave way.
    EXPECT_GT(mix.GainOf(clicks.back()), 0);
    EXPECT_EQ(mix.GainOf(clicks.front()), 0);
    int heard = 0;
    for (SoundPlayer* c : clicks) heard += mix.GainOf(c) > 0;
    EXPECT_EQ(heard, AudioMix::kMaxEffectVoices - 1);
}

TEST_F(Mix, MutedAndStoppedSourcesAreSilent) {
    SoundPlayer* fx = Player("coin");
    fx->volume = 0.5f;
    fx->Play();
    music->Play();
    music->mute = true;
    Run(kFrame);
    EXPECT_EQ(mix.GainOf(music), 0);
    EXPECT_FLOAT_EQ(mix.GainOf(fx), 0.5f);
    fx->Stop();
    Run(kFrame);
    EXPECT_EQ(mix.GainOf(fx), 0);
}

TEST(MasterBusTest, TheSumNeverPeaksAboveTheCeiling) {
    // Eight full-scale effects summed at the bus's input gain: far over full scale.
    MasterBus bus(SoundClips::kSampleRate);
    std::vector<float> s(2 * 44100);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 8 * bus.inputGain() * static_cast<float>(std::sin(0.03 * static_cast<double>(i)));
    bus.Process(s.data(), s.size() / 2);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LE(Loudness::ToDb(peak), MasterBus::kCeilingDb + 1e-4);
    EXPECT_GT(Loudness::ToDb(peak), MasterBus::kCeilingDb - 0.5);  // limited, not silenced
    // A quiet source passes at the master level, untouched by the limiter.
    MasterBus quiet(SoundClips::kSampleRate);
    std::vector<float> q(2000, 0.1f * quiet.inputGain());
    quiet.Process(q.data(), q.size() / 2);
    EXPECT_NEAR(Loudness::ToDb(q.back()), -20 + MasterBus::kMasterDb, 0.01);
}

}  // namespace
}  // namespace sluice
