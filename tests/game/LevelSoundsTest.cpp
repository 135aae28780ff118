// Levels played from their solutions are heard: the pour while the cannon runs, splashes,
// the glug of the filling glass, the rush of a tank a pin lets go; and effect player 3 stays
// free for pins and buttons while the cannon pours.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameTestSupport.h"
#include "game/LevelRun.h"
#include "game/scenes/UiKit.h"
#include "level_play/session/SoundCue.h"
#include "level_play/sounds/WaterSounds.h"
#include "platform/audio/SoundClips.h"
#include "platform/core/Engine.h"
#include "screens/ScreenSounds.h"
#include "screens/SoundManager.h"

namespace {

struct Heard {
    bool stream = false, glug = false, rush = false, bigMoment = false, stars = false;
    std::set<std::string> splashes, glugs;
};

Heard PlayAndListen(int level) {
    Heard h;
    game::LevelRunOptions o;
    o.level = level;
    o.script = game_test::ShippedLevels().levels.ScriptFor(level, ".solution");
    o.afterFrame = [&h](sluice::Engine&) {
        auto* w = sluice::FindFirst<game::WaterSounds>();
        if (!w) return true;
        h.stream |= w->streamSoft->isPlaying() && w->streamSoft->volume > 0.5f;
        if (w->glug->isPlaying()) h.glugs.insert(w->glug->clip.name);
        h.rush |= w->rush->isPlaying();
        for (const auto& s : w->splashes)
            if (s->isPlaying()) h.splashes.insert(s->clip.name);
        for (const sluice::SoundPlayer* p : sluice::SoundPlayer::Enabled()) {
            if (!p->isPlaying()) continue;
            h.bigMoment |= sluice::SoundClips::Target(p->clip.name).ducksMusic;
            h.stars |= p->clip.name == "stars";
        }
        return true;
    };
    const game::LevelOutcome out = game::PlayLevel(game_test::ShippedLevels(), o);
    EXPECT_EQ(out.result, game::LevelOutcome::Result::Complete);
    return h;
}

TEST(LevelSounds, LevelOneIsHeardPouringSplashingAndFilling) {
    const Heard h = PlayAndListen(1);
    EXPECT_TRUE(h.stream);
    EXPECT_GE(h.splashes.size(), 3u);  // several pitches
    // The glass fills from empty to full: the glug climbs through its pitches.
    EXPECT_GE(h.glugs.size(), 4u);
    EXPECT_TRUE(h.glugs.count("glug_8") || h.glugs.count("glug_7"));
    // The full glass is a big moment: its three-star sound is heard and the music steps
    // back under it.
    EXPECT_TRUE(h.stars);
    EXPECT_TRUE(h.bigMoment);
}

TEST(LevelSounds, APinLettingHeldWaterGoRushes) {
    // Levels 5 and 10 hold poured water back with a pin; level 1 has no pin.
    EXPECT_TRUE(PlayAndListen(5).rush);
    EXPECT_TRUE(PlayAndListen(10).rush);
    EXPECT_FALSE(PlayAndListen(1).rush);
}

TEST(LevelSounds, PouringLeavesEffectPlayerThreeFreeForPinsAndButtons) {
    sluice::Engine engine;
    game::SoundManager* sounds = nullptr;
    engine.scenes().Register("a", 0, [&sounds](sluice::Scene& s) {
        sounds = game::ui::AddSoundManager(s, {sluice::SoundClips::Get("music_play")});
    });
    engine.scenes().Load("a");
    engine.Tick(0.02f);
    ASSERT_TRUE(sounds);
    game::PlayCue(sounds, game::LevelSounds::kCannonEmpty);  // every pour step asks for it
    engine.Tick(0.02f);
    game::PlayCue(sounds, game::LevelSounds::kPinPulled);
    EXPECT_EQ(sounds->SOURCE3->clip.name, "pin");
    EXPECT_TRUE(sounds->SOURCE3->isPlaying());
}

}  // namespace
