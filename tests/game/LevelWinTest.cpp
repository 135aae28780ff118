// A won level is settled the moment it is won: its coins and the next level's unlock are saved
// in the same frame (so a kill between two saves can neither lose the unlock nor pay twice),
// and leaving by HOME afterwards keeps both.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "GameTestSupport.h"
#include "game/LevelRun.h"
#include "game/SessionRun.h"
#include "level_play/session/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "progression/SaveKeys.h"
#include "progression/StoreManager.h"
#include "screens/UIHandlerBase.h"

namespace {

using game::SaveKeys::levelsCompleted;
using game::SaveKeys::totalCoins;

struct Saved {
    int coins, progress;
};

Saved Now() {
    return {sluice::StoredSettings::GetInt(totalCoins.name, 0),
            sluice::StoredSettings::GetInt(levelsCompleted.name, 0)};
}

// Every frame ends with a commit of the stored settings; the state after each frame is what a
// kill right after that commit would leave.
TEST(LevelWin, CoinsAndUnlockAreSavedInTheFrameTheLevelIsWon) {
    for (int level : {1, 8, 12, 16}) {
        SCOPED_TRACE("level " + std::to_string(level));
        game::LevelRunOptions o;
        o.level = level;
        o.script = game_test::ShippedLevels().levels.ScriptFor(level, ".solution");
        o.runUntil = 40;
        int unlockedFrame = -1, paidFrame = -1, frame = 0, pageFrame = -1;
        bool sawHalfSaved = false;
        o.afterFrame = [&](sluice::Engine&) {
            ++frame;
            const Saved s = Now();
            if (s.progress > level && unlockedFrame < 0) unlockedFrame = frame;
            if (s.coins > 0 && paidFrame < 0) paidFrame = frame;
            sawHalfSaved |= (s.progress > level) != (s.coins > 0);
            auto* ui = game::UIHandlerBase::Instance;
            if (pageFrame < 0 && ui && ui->currentPageIndex == 2) pageFrame = frame;
            return true;
        };
        const game::LevelOutcome out = game::PlayLevel(game_test::ShippedLevels(), o);
        ASSERT_EQ(out.result, game::LevelOutcome::Result::Complete) << game::Describe(out);
        EXPECT_FALSE(sawHalfSaved) << "a frame saved the coins without the unlock, or back";
        EXPECT_GT(unlockedFrame, 0);
        EXPECT_EQ(unlockedFrame, paidFrame);
        EXPECT_EQ(Now().progress, level + 1) << "one level unlocked, once";
        ASSERT_GT(pageFrame, 0);
        EXPECT_LT(unlockedFrame, pageFrame) << "settled before the complete page opens";
        EXPECT_EQ(Now().coins, game::StoreManager::GetCoins());
    }
}

// Win level 1, tap HOME on the complete page (not NEXT), then PLAY: the
// next level is unlocked and the coins were paid once.
TEST(LevelWin, HomeRightAfterTheWinKeepsTheUnlockAndTheCoins) {
    const auto path = std::filesystem::temp_directory_path() / "sluice-win-then-home.session";
    std::ofstream(path) << "wait 3\nclick Accept\nuntil scene Menu\nwait 1\nclick Play\n"
                           "until scene MainGame_Canon_2\nplay solution\nuntil page 2\n"
                           "wait 7\nclick Menu\nuntil scene Menu\nwait 1\nclick Play\n"
                           "until scene MainGame_Canon_2\nuntil page 0\nwait 1\n";
    const game::SessionResult r = game_test::RunOnLoopback(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.storedProgress, 2) << "level 2 is open without NEXT";
    EXPECT_GE(r.coins, 75);
    EXPECT_LE(r.coins, 148) << "one level's coins, once";
    EXPECT_EQ(r.coins, static_cast<int>(std::nearbyint(r.bestScore * 1.5)))
        << "1.5 times the one score drawn, halves to even";
}

}  // namespace
