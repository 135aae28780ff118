// The back key goes back one step on every page, played as a session from the first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/KeyTap.h"
#include "EndStates.h"
#include "GameTestSupport.h"
#include "ads/house_ads/MenuAdPageHandler.h"
#include "ads/house_ads/WebViewController.h"
#include "ads/manager/AdManager.h"
#include "game/GameRuntime.h"
#include "game/SessionRun.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/ui/Widgets.h"

namespace {

// True when `want` appears in `pages` in this order (other pages may come between).
bool InOrder(const std::vector<std::string>& pages, const std::vector<std::string>& want) {
    auto at = pages.begin();
    for (const std::string& w : want) {
        at = std::find(at, pages.end(), w);
        if (at == pages.end()) return false;
        ++at;
    }
    return true;
}

// The first start: the welcome page's ACCEPT, then frames until the menu scene is up.
void AcceptAndReachTheMenu(game::GameRuntime& runtime) {
    sluice::Engine& engine = runtime.engine();
    runtime.LoadFirstScene();
    engine.RunFrames(180);
    engine.Find("Accept")->Get<sluice::Button>()->Click();
    for (int i = 0; i < 600 && engine.scenes().activeSceneName() != "Menu"; ++i)
        engine.RunFrames(1);
}

TEST(BackKey, GoesBackOneStepOnEveryPage) {
    const game::SessionResult r =
        game_test::RunOnLoopback(SLUICE_SOURCE_DIR "/tests/game/sessions/back_key.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("back_key.session", r));
    EXPECT_TRUE(InOrder(r.pages, {"Menu: page 4", "Menu: page 0", "Menu: page 2", "Menu: page 0",
                                  "MainGame_Canon_2: page 4", "MainGame_Canon_2: page 0",
                                  "MainGame_Canon_2: page 1", "Menu: page 0"}))
        << game::Describe(r);
}

TEST(BackKey, ClosesTheFrameworksPopupsOnceTheirWayOutShows) {
    const game::SessionResult r =
        game_test::RunOnLoopback(SLUICE_SOURCE_DIR "/tests/game/sessions/back_on_prompts.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("back_on_prompts.session", r));
    EXPECT_EQ(std::count(r.pages.begin(), r.pages.end(), "MainGame_Canon_2: page 4"), 0)
        << "the level behind the popups never paused: " << game::Describe(r);
}

TEST(BackKey, ClosesTheTopmostPopupBeforeTheExitPopupOpens) {
    const game::SessionResult r = game_test::RunOnLoopback(
        SLUICE_SOURCE_DIR "/tests/game/sessions/back_closes_popups.session");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("back_closes_popups.session", r));
}

TEST(BackKey, OnTheChestPageWaitsForCollectAndOnAnAdClosesIt) {
    game::SessionOptions options;
    options.adPlanFile = SLUICE_SOURCE_DIR "/tests/game/sessions/progression_ads_plan.json";
    const game::SessionResult r = game_test::RunOnLoopback(
        SLUICE_SOURCE_DIR "/tests/game/sessions/back_on_overlays.session", options);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(game_test::MatchesEndState("back_on_overlays.session", r));
    SCOPED_TRACE(game::Describe(r));
    // The chest page (7) stayed through the first press and went back to the complete page.
    EXPECT_TRUE(
        InOrder(r.pages, {"MainGame_Canon_2: page 7", "MainGame_Canon_2: page 2", "Menu: page 0"}));
    ASSERT_FALSE(r.shownAds.empty());
    EXPECT_TRUE(r.shownAds.back().closedEarly) << "back closed the video before its end";
}

TEST(BackKey, OnTheWelcomePageLeavesTheGame) {
    const game::RuntimeOptions options = game_test::LoopbackRuntime();
    game::GameRuntime runtime(options);
    sluice::Engine& engine = runtime.engine();
    runtime.LoadFirstScene();
    engine.RunFrames(180);
    ASSERT_NE(engine.Find("Accept"), nullptr) << "the first start shows the welcome page";
    sluice_test::QueueKeyTap(engine, sluice::Key::Back);
    engine.RunFrames(2);
    EXPECT_TRUE(engine.quitRequested());
}

// The maker's pages over the menu (the more-games card, the exit question) take the press
// themselves: back closes the card and nothing behind it, and a second press then asks to leave.
TEST(BackKey, OnTheMoreGamesCardClosesItAloneBeforeTheExitPopup) {
    const game::RuntimeOptions options = game_test::LoopbackRuntime();
    game::GameRuntime runtime(options);
    sluice::Engine& engine = runtime.engine();
    AcceptAndReachTheMenu(runtime);
    engine.RunFrames(400);  // past the menu ad's fallback wait, the menu at rest
    if (game::MenuAdPageHandler* ad = game::MenuAdPageHandler::Instance) {
        ASSERT_FALSE(ad->sceneObject()->activeInTree());
    }
    auto shown = [&](const char* name) {
        const sluice::SceneObject* o = engine.Find(name);
        return o != nullptr && o->activeInTree();
    };
    auto back = [&] {
        sluice_test::QueueKeyTap(engine, sluice::Key::Back);
        engine.RunFrames(30);
    };
    // What the home page's MORE GAMES does once the games list came with one game.
    ASSERT_NE(game::AdManager::Instance, nullptr);
    game::AdManager::Instance->MgImgList = {sluice::Sprite{"rounded"}};
    game::AdManager::Instance->MgLinkToList = {"market://details?id=com.example.game"};
    ASSERT_NE(game::WebViewController::Instance, nullptr);
    game::WebViewController::Instance->ShowMoreGames();
    engine.RunFrames(30);
    ASSERT_TRUE(shown("MoreGamesPage"));
    back();
    EXPECT_FALSE(shown("MoreGamesPage"));
    EXPECT_FALSE(shown("ExitPopup")) << "one press, one step back";
    back();
    EXPECT_TRUE(shown("ExitPopup"));
}

TEST(BackKey, OnTheMenuAdWaitsForItsCloseButtonThenClosesIt) {
    const game::RuntimeOptions options = game_test::LoopbackRuntime();
    game::GameRuntime runtime(options);
    sluice::Engine& engine = runtime.engine();
    AcceptAndReachTheMenu(runtime);
    engine.RunFrames(90);
    auto back = [&] {
        sluice_test::QueueKeyTap(engine, sluice::Key::Back);
        engine.RunFrames(2);
    };
    game::MenuAdPageHandler* ad = game::MenuAdPageHandler::Instance;
    ASSERT_NE(ad, nullptr);
    ad->Open();
    engine.RunFrames(90);  // shown, its close button not yet
    ASSERT_TRUE(ad->sceneObject()->activeInTree());
    back();
    EXPECT_TRUE(ad->sceneObject()->activeInTree()) << "no way out yet";
    EXPECT_EQ(engine.Find("Exit Yes"), nullptr) << "nothing behind the ad took the press";
    engine.RunFrames(static_cast<int>(60 * (game::MenuAdPageHandler::kCloseDelay + 1)));
    back();
    engine.RunFrames(60);
    EXPECT_FALSE(ad->sceneObject()->activeInTree()) << "back pressed its close button";
}

}  // namespace
