// Page changes in the shipped level scene show no half-built frame: the level stays drawn
// until the complete page, opaque from its first frame, covers it.
#include <gtest/gtest.h>

#include "../platform/KeyTap.h"
#include "GameTestSupport.h"
#include "game/GameRuntime.h"
#include "game/GameSetup.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelPages.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Widgets.h"
#include "screens/UIHandlerBase.h"

namespace {

// Wins the level with the developer key, then steps the engine frame by frame, requiring an active
// level root before each step until the complete page is active. Half a second later no level root
// may be active any more.
TEST(PageChange, TheLevelStaysDrawnUntilTheOpaqueCompletePageCoversIt) {
    const game::RuntimeOptions options = game_test::LoopbackRuntime();
    game::GameRuntime runtime(options);
    sluice::Engine& engine = runtime.engine();
    engine.scenes().Load(game::kLevelSceneName);
    engine.RunFrames(90);
    game::GameManager::play.developerKeys = true;  // L completes the level
    sluice_test::QueueKeyTap(engine, sluice::Key::L);
    auto levelShown = [] {
        for (const auto& root : game::GameManager::Instance->levelsList)
            if (root && root->activeInTree()) return true;
        return false;
    };
    const sluice::SceneObject* complete =
        game::UIHandlerBase::Instance->pages[game::LevelPage::kLevelComplete].Get();
    ASSERT_NE(complete, nullptr);
    int frames = 0;
    // The bound of 480 frames, 8 s at 60 a second, ends the loop if the page never opens, and the
    // assertion after it then fails.
    while (!complete->activeInTree() && frames < 60 * 8) {
        ASSERT_TRUE(levelShown()) << "frame " << frames << ": the level went before its page came";
        engine.RunFrames(1);
        ++frames;
    }
    ASSERT_TRUE(complete->activeInTree());
    // A delay of 1.5 s is about 90 frames, so 60 is a loose lower bound.
    EXPECT_GT(frames, 60) << "the page comes 1.5 s after the win";
    EXPECT_FLOAT_EQ(complete->Get<sluice::Image>()->color.a, 1) << "the page covers the level";
    engine.RunFrames(30);
    EXPECT_FALSE(levelShown()) << "switched off once covered";
    // The flag is static and outlives this runtime, so it is cleared for tests that run later in
    // the same process.
    game::GameManager::play.developerKeys = false;
}

}  // namespace
