// The level's water sounds, fed step by step on the game clock: the pour follows the
// stream, splashes follow impacts, the glug follows the glass, a released tank rushes, water
// on lava hisses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../LevelPlayDoubles.h"
#include "level_play/sounds/WaterSounds.h"
#include "platform/audio/SoundClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"

namespace game {
namespace {

// Step length in seconds for the sounds and the engine alike: 50 steps make one second, and the
// step counts in the tests follow from it.
constexpr float kStep = 0.02f;

// Feeds WaterSounds by hand. listenToLevel is off, so what it hears is the activity passed to
// Steps, and a test can set stream, impacts, glass level, tank and reactions one at a time.
class WaterSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("a", 0, [](sluice::Scene&) {});
        engine.scenes().Load("a");
        engine.Tick(kStep);
        sounds = engine.CreateObject("water")->Add<WaterSounds>();
        sounds->listenToLevel = false;
    }
    // Each step is heard first and ticked after, by the same length of time, so a check after
    // Steps sees the last activity already played for one tick.
    void Steps(int n, const WaterActivity& a) {
        for (int i = 0; i < n; ++i) {
            sounds->Hear(a, kStep);
            engine.Tick(kStep);
        }
    }
    static WaterActivity Pour(int drops) {
        WaterActivity a;
        a.dropsPoured = drops;
        return a;
    }
    int SplashesPlaying() const {
        int n = 0;
        for (const auto& s : sounds->splashes) n += s->isPlaying();
        return n;
    }
    sluice::Engine engine;
    WaterSounds* sounds = nullptr;
};

TEST_F(WaterSoundsTest, ThePourSwellsWithTheStreamBrightensAtFullFlowAndTailsOff) {
    EXPECT_FALSE(sounds->streamSoft->isPlaying());
    // Two steps, 0.04 s, catch the pour while it is still swelling; the 25 below bring it to 0.54
    // s, where both layers are close to full.
    Steps(2, Pour(1));
    ASSERT_TRUE(sounds->streamSoft->isPlaying());
    ASSERT_TRUE(sounds->streamSoft->loop);
    const float earlySoft = sounds->streamSoft->volume;
    const float earlyBright = sounds->streamBright->volume;
    Steps(25, Pour(1));  // half a second of full stream
    EXPECT_GT(sounds->streamSoft->volume, 0.95f);
    EXPECT_GT(sounds->streamBright->volume, 0.9f);
    EXPECT_LT(earlySoft, sounds->streamSoft->volume);
    // Early on the bright layer is further down than the soft one: a thin stream is dull.
    EXPECT_LT(earlyBright / sounds->streamBright->volume, earlySoft / sounds->streamSoft->volume);
    // Released: it tails off over a fraction of a second, then stops.
    Steps(5, Pour(0));
    // Five steps are 0.1 s: quieter already, but still sounding. The 150 that follow, 3 s, leave
    // the tail ample time to end.
    EXPECT_TRUE(sounds->streamSoft->isPlaying());
    EXPECT_LT(sounds->streamSoft->volume, 0.95f);
    Steps(150, Pour(0));
    EXPECT_FALSE(sounds->streamSoft->isPlaying());
    EXPECT_FALSE(sounds->streamBright->isPlaying());
}

TEST_F(WaterSoundsTest, SplashesFollowTheImpactWithFewVoicesAndVariedPitch) {
    // Speed is the one value that varies, so a louder splash can come from nothing else.
    auto hit = [](float speed) {
        WaterActivity a;
        a.impacts = {1.6f, speed, 2.0f};
        return a;
    };
    Steps(1, hit(2.5f));
    float soft = 0;
    for (const auto& s : sounds->splashes)
        if (s->isPlaying()) soft = s->volume;
    ASSERT_GT(soft, 0);
    // Ten quiet steps, 0.2 s, part the two hits, so the minimum gap between splashes does not hold
    // back the second.
    Steps(10, WaterActivity{});
    Steps(1, hit(12));
    float hard = 0;
    // The soft splash may still ring in another voice, so the loudest one playing is taken.
    for (const auto& s : sounds->splashes)
        if (s->isPlaying() && s->volume > hard) hard = s->volume;
    EXPECT_GT(hard, soft * 2);
    EXPECT_FLOAT_EQ(hard, 1);
    // A long burst of impacts: never more than the voices, a minimum gap, several pitches.
    std::set<std::string> clips;
    int started = 0;
    for (int i = 0; i < 100; ++i) {
        // The serials count starts, so the sum before and after a step tells how many splashes
        // began, even if a voice was started again while still playing.
        const auto before = sounds->splashes[0]->playSerial() + sounds->splashes[1]->playSerial() +
                            sounds->splashes[2]->playSerial();
        Steps(1, hit(6));
        started +=
            static_cast<int>(sounds->splashes[0]->playSerial() + sounds->splashes[1]->playSerial() +
                             sounds->splashes[2]->playSerial() - before);
        EXPECT_LE(SplashesPlaying(), WaterSounds::kSplashVoices);
        for (const auto& s : sounds->splashes) clips.insert(s->clip.name);
    }
    // 100 steps of 0.02 s are 2 s, which leaves room for 2 / kSplashGap splashes plus the one that
    // opens the burst. The lower bounds below keep near silence from passing.
    EXPECT_LE(started, static_cast<int>(100 * kStep / WaterSounds::kSplashGap) + 1);
    EXPECT_GE(started, 10);
    EXPECT_GE(clips.size(), 3u);
}

TEST_F(WaterSoundsTest, TheGlugRisesWithTheGlassAndStopsWhenItStopsFilling) {
    WaterActivity a;
    int lastVariant = 0;
    // Raises the glass by one hundredth per step, so it is full after about 2 s.
    for (int percent = 0; percent <= 100; ++percent) {
        a.glassLevel = static_cast<float>(percent) / 100;
        Steps(1, a);
        // The levels 0 and 0.01 are let pass, since the glug needs some rise before it can be
        // expected to sound.
        if (percent < 2) continue;
        ASSERT_TRUE(sounds->glug->isPlaying()) << percent;
        // Cuts the five characters of the prefix, so "glug_2" gives 2. The number may repeat from
        // step to step but must not fall.
        const int variant = std::stoi(sounds->glug->clip.name.substr(5));
        EXPECT_GE(variant, lastVariant) << percent;
        lastVariant = variant;
    }
    EXPECT_EQ(lastVariant, sluice::SoundClips::kGlugVariants);
    EXPECT_EQ(sounds->glug->clip.name.rfind("glug_", 0), 0u);
    // The activity still says full, so nothing rises for 2 s, and a full glass that no longer
    // fills must fall silent.
    Steps(100, a);  // the level holds still
    EXPECT_FALSE(sounds->glug->isPlaying());
}

TEST_F(WaterSoundsTest, AReleasedTankRushesAndAnEmptyPinDoesNot) {
    WaterActivity a;
    // One drop below the threshold must stay silent, which pins the limit from its lower side.
    a.tankDrops = WaterSounds::kTankDrops - 1;
    Steps(1, a);
    EXPECT_FALSE(sounds->rush->isPlaying());
    a.tankDrops = 200;
    Steps(1, a);
    EXPECT_TRUE(sounds->rush->isPlaying());
    EXPECT_FLOAT_EQ(sounds->rush->volume, 1);
}

TEST_F(WaterSoundsTest, WaterOnLavaHissesLouderForMoreAndNotOverItself) {
    EXPECT_EQ(sounds->hiss->clip.name, "hiss");
    Steps(3, {});
    EXPECT_FALSE(sounds->hiss->isPlaying());
    WaterActivity a;
    a.reactions = 2;
    Steps(1, a);
    ASSERT_TRUE(sounds->hiss->isPlaying());
    const double started = sounds->hiss->startsAt();
    EXPECT_FLOAT_EQ(sounds->hiss->volume, 0.35f);
    a.reactions = 40;
    // Five steps are 0.1 s. Far more water reacts now, yet the start time must not move; the
    // louder volume is checked after the next start.
    Steps(5, a);  // within the gap: the hiss rings on, not started again
    EXPECT_EQ(sounds->hiss->startsAt(), started);
    // The gap divided by the step length gives its number of steps; with the five above they carry
    // the time past the gap.
    Steps(static_cast<int>(WaterSounds::kHissGap / kStep), a);
    EXPECT_GT(sounds->hiss->startsAt(), started);
    EXPECT_FLOAT_EQ(sounds->hiss->volume, 1);
}

TEST_F(WaterSoundsTest, PauseSilencesTheLoopingPourAndPlaySwellsItInAgain) {
    Steps(30, Pour(1));
    ASSERT_TRUE(sounds->streamSoft->isPlaying());
    sluice::GameClock::SetTimeScale(0);
    // Nothing is passed to Hear while paused, so the loops have to be stopped from the tick alone.
    engine.Tick(kStep);
    EXPECT_FALSE(sounds->streamSoft->isPlaying());
    EXPECT_FALSE(sounds->streamBright->isPlaying());
    for (int i = 0; i < 20; ++i) engine.Tick(kStep);  // still silent while paused
    EXPECT_FALSE(sounds->streamSoft->isPlaying());
    // The scale is static, so setting it back also keeps the pause out of later tests.
    sluice::GameClock::SetTimeScale(1);
    Steps(1, Pour(1));
    EXPECT_TRUE(sounds->streamSoft->isPlaying());
    // The pour had 0.6 s to swell before the pause. Being lower now shows that it swells anew and
    // does not jump back to full.
    EXPECT_LT(sounds->streamSoft->volume, 0.9f);
}

TEST_F(WaterSoundsTest, SwitchedOffEffectsMuteTheWater) {
    // The current screens are a global pointer and the double below dies with this test, so the
    // old pointer is kept here and installed again at the end.
    LevelScreens* before = LevelScreens::Current();
    level_play_test::RecordingScreens screens;
    LevelScreens::Install(&screens);
    screens.soundsMuted = true;
    Steps(3, Pour(1));
    EXPECT_TRUE(sounds->streamSoft->mute);
    EXPECT_TRUE(sounds->streamBright->mute);
    screens.soundsMuted = false;
    Steps(1, Pour(1));
    EXPECT_FALSE(sounds->streamSoft->mute);
    LevelScreens::Install(before);
}

}  // namespace
}  // namespace game
