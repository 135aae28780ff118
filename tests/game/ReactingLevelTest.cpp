// A level where the cannon's water hardens a lava pit into stone replays exactly: the same
// input gives the same end, bit for bit (bodies, stone and particles), with one thread or
// four for the liquid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EndStates.h"
#include "GameTestSupport.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/physics/LiquidStone.h"
#include "platform/physics/Physics.h"

namespace {

namespace fs = std::filesystem;

struct Quench {
    std::string end;
    std::size_t stone = 0;
    int reactions = 0;
};

Quench PlayTheLavaPit(int threads) {
    const fs::path folder = fs::path(SLUICE_SOURCE_DIR) / "docs" / "screenshots";
    game::GameContext context;
    context.assets = sluice::AssetReader::Desktop(SLUICE_ASSET_DIR);
    game::RegisterComponents(context.registry);
    EXPECT_TRUE(context.levels.LoadSingle(folder / "lava_to_stone.tmj", context.registry, 1));
    sluice::PhysicsWorld::SetFluidThreads(threads);
    Quench q;
    game::LevelRunOptions o;
    o.script = sluice::AssetReader::Loose(folder / "water_level_01.script");
    o.maxSeconds = 6;
    o.afterFrame = [&q](sluice::Engine&) {
        if (sluice::PhysicsSystem* physics = sluice::PhysicsSystem::Current()) {
            q.stone = physics->world().Stone().Pieces().size();
            q.reactions += physics->LastStepReactions();
        }
        return true;
    };
    q.end = game_test::EndState(game::PlayLevel(context, o));
    sluice::PhysicsWorld::SetFluidThreads(1);
    return q;
}

TEST(ReactingLevel, TheQuenchReplaysBitForBitWithAnyThreads) {
    const Quench first = PlayTheLavaPit(1);
    EXPECT_GT(first.stone, 20u) << "the water hardened the lava";
    EXPECT_GT(first.reactions, 0);
    const Quench again = PlayTheLavaPit(1), threaded = PlayTheLavaPit(4);
    EXPECT_EQ(again.end, first.end);
    EXPECT_EQ(again.stone, first.stone);
    EXPECT_EQ(threaded.end, first.end);
    EXPECT_EQ(threaded.stone, first.stone);
}

}  // namespace
