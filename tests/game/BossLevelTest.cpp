// Every fifth level is a boss level: its banner shows as the level opens, its tune plays, and
// the boss its solution soaks loses its health, pulses from half and is gone at the end.
#include <gtest/gtest.h>

#include <vector>

#include "GameTestSupport.h"
#include "game/LevelRun.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "screens/SoundManager.h"
#include "screens/UIHandlerBase.h"

namespace {

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer leads into the given nodes, so it is valid only as long as the map is.
const sluice::TiledNode* FindClass(const std::vector<sluice::TiledNode>& nodes,
                                   std::string_view name) {
    for (const auto& n : nodes) {
        if (n.className == name) return &n;
        if (const sluice::TiledNode* inner = FindClass(n.children, name)) return inner;
    }
    return nullptr;
}

// A missing property counts as false, so ordinary levels need not carry the field.
bool BoolField(const sluice::TiledNode& node, const char* field) {
    const sluice::TiledValue* v = node.Property(field);
    return v && v->boolValue;
}

// Gives the id of the object the property refers to, or 0 when the property is missing. Tiled uses
// 0 for no object, so a missing part then fails the lookup in the test below.
int RefField(const sluice::TiledNode& node, const char* field) {
    const sluice::TiledValue* v = node.Property(field);
    return v ? v->intValue : 0;
}

// The maps themselves: a boss every fifth level, and only there, with all its parts.
TEST(BossLevels, EveryFifthLevelHasABossTarget) {
    const game::GameContext& context = game_test::ShippedLevels();
    int bosses = 0;
    for (int level = 1; level <= context.levels.count(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const game::LevelSlot* slot = context.levels.Find(level);
        ASSERT_TRUE(slot && slot->map);
        // True for 5, 10, 15 and so on. The map's own flag and the target's flag must both agree
        // with it, so a boss marked in only one of the two places fails.
        const bool boss = level % 5 == 0;
        EXPECT_EQ(
            slot->map->Property("isBossLevel") && slot->map->Property("isBossLevel")->boolValue,
            boss);
        const sluice::TiledNode* target = FindClass(slot->map->layers, "WaterTrigger");
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(BoolField(*target, "isboss"), boss);
        if (!boss) continue;
        ++bosses;
        for (const char* part : {"boss", "bossHBar", "bossDesroyEffect"})
            EXPECT_NE(slot->map->FindObject(RefField(*target, part)), nullptr) << part;
    }
    // Needs at least 15 levels to hold, so the test cannot pass on a short or empty list of
    // levels.
    EXPECT_GE(bosses, 3);
}

// What one run showed, filled in frame by frame. A value of -1 means the moment has not come yet,
// and the bar starts at 1, which is full.
struct Watched {
    double bannerOn = -1, bannerOff = -1;
    double pulseFrom = -1;  // game time the boss started pulsing
    float barAtPulse = -1;
    bool bossSeen = false, bossGone = false;
    float lastBar = 1;
    std::string tune;
};

Watched PlayBossLevel(int level) {
    Watched w;
    game::LevelRunOptions o;
    o.level = level;
    o.script = game_test::ShippedLevels().levels.ScriptFor(level, ".solution");
    // Holds the result by reference, which works because PlayLevel runs the whole level before
    // this function returns.
    o.afterFrame = [&w](sluice::Engine&) {
        const double now = sluice::GameClock::time();
        if (auto* ui = game::UIHandlerBase::Instance; ui && ui->bossIntro) {
            const bool on = ui->bossIntro->activeOwn();
            if (on && w.bannerOn < 0) w.bannerOn = now;
            // Counts only after the banner has been seen, so the frames before it first appears
            // are not taken for its end.
            if (!on && w.bannerOn >= 0 && w.bannerOff < 0) w.bannerOff = now;
        }
        if (auto* sounds = game::SoundManager::Instance;
            sounds && !sounds->MUSICSOURCE.empty() && sounds->MUSICSOURCE[0]->isPlaying())
            w.tune = sounds->MUSICSOURCE[0]->clip.name;
        auto* target = sluice::FindFirst<game::WaterTrigger>();
        // Skips the boss readings on frames where the target or its parts are not there.
        if (!target || !target->boss || !target->bossHBar) return true;
        w.bossSeen |= target->boss->activeOwn();
        // A boss that was never active does not count as gone. This is worked out anew each frame,
        // so the final value describes the last frame that had a target.
        w.bossGone = w.bossSeen && !target->boss->activeOwn();
        w.lastBar = target->bossHBar->transform().localScale().x;
        // Keeps only the first frame of the pulse, with the bar's width at that moment.
        if (target->bossDamaged && w.pulseFrom < 0) {
            w.pulseFrom = now;
            w.barAtPulse = w.lastBar;
        }
        return true;
    };
    const game::LevelOutcome out = game::PlayLevel(game_test::ShippedLevels(), o);
    EXPECT_EQ(out.result, game::LevelOutcome::Result::Complete) << game::Describe(out);
    EXPECT_EQ(out.stars, 3);
    return w;
}

TEST(BossLevels, TheSolutionSoaksTheBossToNothing) {
    for (int level = 5; level <= game_test::ShippedLevels().levels.count(); level += 5) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Watched w = PlayBossLevel(level);
        // The banner comes a second after the fade-in starts and stays two seconds.
        EXPECT_NEAR(w.bannerOn, 1.0, 0.1);
        EXPECT_NEAR(w.bannerOff - w.bannerOn, 2.0, 0.1);
        EXPECT_EQ(w.tune, "music_boss");
        EXPECT_TRUE(w.bossSeen);
        EXPECT_GT(w.pulseFrom, 0) << "the boss never pulsed";
        // Together with the next check this puts the start of the pulse strictly between an empty
        // and a half-full bar: 0.49 passes, 0.5 and 0 do not.
        EXPECT_LT(w.barAtPulse, 0.5f);
        EXPECT_GT(w.barAtPulse, 0.0f) << "pulses before it is gone";
        EXPECT_LE(w.lastBar, 0.0f);
        EXPECT_TRUE(w.bossGone);
    }
}

}  // namespace
