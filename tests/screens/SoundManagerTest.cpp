// The sound manager's switches, music and effect players on the game clock.
#include <gtest/gtest.h>

#include <string>

#include "SoundTestSupport.h"
#include "progression/SaveKeys.h"

using namespace game;

namespace sluice::testing {
namespace {

using Sound = SoundScene;

// Stored choices before start-up, and the mute flags expected after it.
struct StoredCase {
    const char* name;
    int musicStored;  // -1: never stored
    int soundsStored;
    bool musicMuted, soundsMuted;
};

class StartUp : public SoundScene, public ::testing::WithParamInterface<StoredCase> {};

// Loads the manager over each combination of stored choices. In MusicOff (0 and 1) musicMuted
// becomes true, the stored music value stays 0, the sounds value stays 1 and an effect can still
// play.
TEST_P(StartUp, AppliesStoredSwitchesAndRewritesOn) {
    const StoredCase c = GetParam();
    // A negative value skips the store, so the key is really absent and the manager has to fall
    // back on its default.
    if (c.musicStored >= 0) StoredSettings::SetInt(SaveKeys::musicIsOn.name, c.musicStored);
    if (c.soundsStored >= 0) StoredSettings::SetInt(SaveKeys::soundsIsOn.name, c.soundsStored);
    SoundManager& m = Load();
    EXPECT_EQ(SoundManager::musicMuted, c.musicMuted);
    EXPECT_EQ(SoundManager::muted, c.soundsMuted);
    // A stored on is written back as 1 (also when it was only the default); an off stays 0.
    EXPECT_EQ(StoredSettings::GetInt(SaveKeys::musicIsOn.name, -1), c.musicMuted ? 0 : 1);
    EXPECT_EQ(StoredSettings::GetInt(SaveKeys::soundsIsOn.name, -1), c.soundsMuted ? 0 : 1);
    EXPECT_EQ(Music().isPlaying(), !c.musicMuted);
    // Tries a real effect as well, because a correct flag alone would not show that the player
    // obeys it.
    m.PlaySource2Clip(0, 0);
    EXPECT_EQ(m.IsSource2Playing(), !c.soundsMuted);
}

INSTANTIATE_TEST_SUITE_P(Sound, StartUp,
                         ::testing::Values(StoredCase{"NeverStored", -1, -1, false, false},
                                           StoredCase{"BothOn", 1, 1, false, false},
                                           StoredCase{"MusicOff", 0, 1, true, false},
                                           StoredCase{"SoundsOff", 1, 0, false, true},
                                           StoredCase{"BothOff", 0, 0, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Loads the scene directly and ticks once, so that the state is seen right after start-up with no
// further frame to hide a late mute.
TEST_F(Sound, StoredMusicOffMutesTheTrackStartedInTheSameStep) {
    StoredSettings::SetInt(SaveKeys::musicIsOn.name, 0);
    engine.scenes().Load("Sound");
    engine.Tick(kFrame);  // the load and the manager's start-up happen in this one frame
    SoundPlayer& music = Music();
    EXPECT_EQ(music.clip.name, "music_bg");  // track 0 was started...
    // The serial goes up with each start, so 1 means that the track was started exactly once.
    EXPECT_EQ(music.playSerial(), 1u);
    EXPECT_TRUE(music.mute);  // ...and muted and stopped before any frame could play it
    EXPECT_FALSE(music.enabled());
    EXPECT_FALSE(music.isPlaying());
}

// The two function pointers let one test body drive different players; the lambdas below convert
// to them because they capture nothing.
struct EffectCase {
    const char* name;
    void (*play)(SoundManager&, int clip);
    SoundPlayer* (*player)(SoundManager&);
    // True if a new request replaces the clip that is playing, false if it is dropped until that
    // clip has ended.
    bool restarts;
};

class Effects : public SoundScene, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(Effects, SecondRequestWhilePlaying) {
    const EffectCase c = GetParam();
    SoundManager& m = Load();
    c.play(m, 2);
    Advance(0.5f);
    c.play(m, 3);
    SoundPlayer& p = *c.player(m);
    EXPECT_EQ(p.clip.name, c.restarts ? "clip3" : "clip2");
    EXPECT_TRUE(p.isPlaying());
    // Once the first clip is over, the next request plays.
    Advance(c.restarts ? 1.1f : 0.6f);
    EXPECT_FALSE(p.isPlaying());
    c.play(m, 4);
    EXPECT_EQ(p.clip.name, "clip4");
    EXPECT_TRUE(p.isPlaying());
}

// The button case uses the same player as player1, so a button press cuts off an effect playing
// there.
INSTANTIATE_TEST_SUITE_P(
    Sound, Effects,
    ::testing::Values(EffectCase{"player1", [](SoundManager& m, int i) { m.PlaySource1Clip(i, 0); },
                                 [](SoundManager& m) { return m.SOURCE1.Get(); }, true},
                      EffectCase{"button", [](SoundManager& m, int i) { m.playButtonSound(i); },
                                 [](SoundManager& m) { return m.SOURCE1.Get(); }, true},
                      EffectCase{"player2", [](SoundManager& m, int i) { m.PlaySource2Clip(i, 0); },
                                 [](SoundManager& m) { return m.SOURCE2.Get(); }, false},
                      EffectCase{"player3",
                                 [](SoundManager& m, int i) { m.PlaySource3Clip(i, 0, "ignored"); },
                                 [](SoundManager& m) { return m.SOURCE3.Get(); }, false},
                      EffectCase{"player4", [](SoundManager& m, int i) { m.PlaySource4Clip(i, 0); },
                                 [](SoundManager& m) { return m.SOURCE4.Get(); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Sound, EffectClipIndexOutsideItsListPlaysNothing) {
    SoundManager& m = Load();
    // Covers one index below the list and two above it; the printed index tells which one failed.
    for (int bad : {-1, 6, 100}) {
        m.PlaySource2Clip(bad, 0);
        m.PlaySource1Clip(bad, 0);
        EXPECT_FALSE(m.SOURCE2->isPlaying()) << bad;
        EXPECT_FALSE(m.SOURCE1->isPlaying()) << bad;
    }
}

// The two waits lie on either side of the 0.5 s delay: 0.4 s is too early, and 0.4 + 0.2 = 0.6 s
// is past it.
TEST_F(Sound, DelayedEffectStartsAfterItsDelay) {
    SoundManager& m = Load();
    m.PlaySource3Clip(1, 0.5f);
    Advance(0.4f);
    EXPECT_FALSE(m.SOURCE3->isPlaying());
    Advance(0.2f);
    EXPECT_TRUE(m.SOURCE3->isPlaying());
}

TEST_F(Sound, SwitchingMusicOnRestartsTrackZeroOverAnotherTrack) {
    SoundManager& m = Load();
    m.PlayBgOf(2, false, 0);  // the level-complete jingle
    Advance(0.5f);
    ASSERT_EQ(Music().clip.name, "music_complete");
    // The serial is kept because the clip name and playing state alone would not prove a new
    // start.
    const auto serial = Music().playSerial();
    m.EnableMusic();
    EXPECT_EQ(Music().clip.name, "music_bg");
    EXPECT_TRUE(Music().loop);
    EXPECT_GT(Music().playSerial(), serial);
    EXPECT_TRUE(Music().isPlaying());
    Advance(12);  // longer than the track: it loops
    EXPECT_TRUE(Music().isPlaying());
}

// While music is muted, neither a request for another track nor a stop may change the clip, so the
// name is still music_bg when music comes back on.
TEST_F(Sound, MusicOffThenOnUnmutesAndPlays) {
    SoundManager& m = Load();
    m.DisableMusic();
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_FALSE(Music().isPlaying());
    m.PlayBgOf(1, true, 0);  // ignored while muted
    m.StopBgM();
    EXPECT_EQ(Music().clip.name, "music_bg");
    m.EnableMusic();
    EXPECT_FALSE(SoundManager::musicMuted);
    EXPECT_FALSE(Music().mute);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(Sound, SoundsOffStopsAndSilencesEveryEffectPlayer) {
    SoundManager& m = Load();
    // An effect is already playing when sounds go off, so the check below proves that it is
    // stopped and not merely that new ones are refused.
    m.PlaySource2Clip(0, 0);
    m.DisableSounds();
    EXPECT_FALSE(m.IsSource2Playing());
    for (SoundPlayer* p : {m.SOURCE1.Get(), m.SOURCE2.Get(), m.SOURCE3.Get(), m.SOURCE4.Get()}) {
        EXPECT_TRUE(p->mute);
        EXPECT_FALSE(p->enabled());
    }
    // A request made while sounds are off must be dropped; the same request after EnableSounds has
    // to play.
    m.PlaySource3Clip(0, 0);
    EXPECT_FALSE(m.SOURCE3->isPlaying());
    m.EnableSounds();
    m.PlaySource3Clip(0, 0);
    EXPECT_TRUE(m.SOURCE3->isPlaying());
    EXPECT_FALSE(m.SOURCE3->mute);
}

// The mute flags are static and outlive the scene, while the stored choices stay at 1. A reload
// within the same run must therefore follow the flags and remain silent.
TEST_F(Sound, InGameSoundOffLastsForTheRunAndKeepsTheStoredChoices) {
    SoundManager& first = Load();
    // The id is copied now because the reload replaces the manager, and the reference first must
    // not be used afterwards.
    const ObjectId firstId = first.Id();
    // The in-game sound button switches off without storing.
    first.DisableMusic();
    first.DisableSounds();
    SoundManager& second = Load();  // the level scene reloads
    // Makes sure that a new manager was built; otherwise the silence below would prove nothing
    // about a reload.
    ASSERT_FALSE(second.Id() == firstId);
    EXPECT_FALSE(Music().isPlaying());
    second.PlaySource2Clip(0, 0);
    second.PlayBgOf(1, true, 0);
    EXPECT_FALSE(second.IsSource2Playing());
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(StoredSettings::GetInt(SaveKeys::musicIsOn.name, -1), 1);
    EXPECT_EQ(StoredSettings::GetInt(SaveKeys::soundsIsOn.name, -1), 1);
    // A new run starts with the flags clear: the stored on choices apply again.
    SoundManager::musicMuted = SoundManager::muted = false;
    // With the flags cleared by hand, this load stands for the first one of a new run.
    SoundManager& third = Load();
    EXPECT_TRUE(Music().isPlaying());
    third.PlaySource2Clip(0, 0);
    EXPECT_TRUE(third.IsSource2Playing());
}

TEST_F(Sound, StopsEndEffectPlayersTwoAndFour) {
    SoundManager& m = Load();
    // The pitch is read back from player four, the one that stopBikeSound ends below.
    m.setPitch(1.5f);
    EXPECT_FLOAT_EQ(m.SOURCE4->pitch, 1.5f);
    m.PlaySource4Clip(0, 0);
    m.stopBikeSound();
    EXPECT_FALSE(m.SOURCE4->isPlaying());
    m.PlaySource2Clip(0, 0);
    m.StopSource2();
    EXPECT_FALSE(m.IsSource2Playing());
}

// CallAction looks an operation up by name: true means it was found and run, and an unknown name
// gives false.
TEST_F(Sound, ButtonsReachTheSwitchesByName) {
    SoundManager& m = Load();
    EXPECT_TRUE(m.CallAction("DisableMusic"));
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_TRUE(m.CallAction("EnableMusic"));
    EXPECT_FALSE(SoundManager::musicMuted);
    EXPECT_FALSE(m.CallAction("NoSuchOperation"));
}

}  // namespace
}  // namespace sluice::testing
