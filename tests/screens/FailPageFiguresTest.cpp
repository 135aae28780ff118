/*
 * Opens the fail page twice for one level and checks that its figures credit the coins on the
 * first opening alone.
 */
#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "level_play/session/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/StoreManager.h"
#include "screens/FailPageFigures.h"
#include "screens/UIHandlerBase.h"

using namespace game;

namespace {

TEST(FailPageFigures, FirstOpeningCreditsHalfOfTheDoubledScoreOnce) {
    sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
    StoreManager::totalCoins = 0;
    sluice::Engine engine;
    engine.scenes().Register("s", 0, [](sluice::Scene&) {});
    engine.scenes().Load("s");
    engine.Tick();
    engine.CreateObject("ui")->Add<game::UIHandlerBase>();
    game::GameManager::play.Score = 60;
    sluice::SceneObject* page = engine.CreateObject("fail page");
    // Switched off before the component is added, so the activation below is its first opening.
    page->Activate(false);
    page->Add<FailPageFigures>();
    page->Activate(true);
    // A score of 60 doubles to 120, and half of that, 60, is credited.
    EXPECT_EQ(game::GameManager::play.coinsCollected, 60);
    EXPECT_EQ(StoreManager::GetCoins(), 60);
    page->Activate(false);
    page->Activate(true);  // the same level's page again: no second credit
    EXPECT_EQ(StoreManager::GetCoins(), 60);
    game::ResetProcessState();
}

}  // namespace
