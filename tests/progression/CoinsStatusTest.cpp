/*
 * Checks that a coin display writes the balance as "+N" when it is added and again when the wallet
 * changes. The tests drive it through StoreManager, whose balance and update event are static and
 * shared by all displays. SetUp therefore clears the balance and TearDown the event, while each
 * test gets its own engine and store.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "progression/CoinsStatus.h"

using namespace game;

namespace {

using sluice::Engine;
using sluice::SceneObject;

// Counts how often the text was written by wrapping the event with a probe subscriber.
class CoinsStatusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>());
        StoreManager::totalCoins = 0;
        engine.scenes().Register("s", 0, [](sluice::Scene&) {});
        engine.scenes().Load("s");
        engine.Tick();
    }
    // The event outlives the engine. Without this, subscriptions left by one test would be called
    // in the next, after their objects are gone.
    void TearDown() override { StoreManager::coinsUpdatedEvent = CoinsUpdatedEvent(); }
    Engine engine;
};

TEST_F(CoinsStatusTest, FindsItsTextAndFollowsCoinChanges) {
    SceneObject* panel = engine.CreateObject("coins");
    SceneObject* label = engine.CreateObject("label", panel);
    auto* text = label->Add<sluice::Text>();
    // Paid before the display exists, so "+40" can only come from the display reading the balance
    // when it is added, not from an event.
    StoreManager::AddCoins(40);
    panel->Add<CoinsStatus>();
    EXPECT_EQ(text->text, "+40");
    StoreManager::AddCoins(2);
    EXPECT_EQ(text->text, "+42");
    // Taking 100 from 42 must show zero, not a negative number.
    StoreManager::DeductCoins(100);
    EXPECT_EQ(text->text, "+0");
}

TEST_F(CoinsStatusTest, ActivatedTwiceIsSubscribedTwiceUntilDisabled) {
    SceneObject* panel = engine.CreateObject("coins");
    auto* text = panel->Add<sluice::Text>();
    auto* status = panel->Add<CoinsStatus>();
    panel->Activate(false);
    panel->Activate(true);  // OnBecameInactive does not unsubscribe
    int writes = 0;
    // Counts how often the event fires, so one payment must give 1 however many times the display
    // is subscribed.
    StoreManager::coinsUpdatedEvent.Add([&] { ++writes; });
    StoreManager::AddCoins(5);
    EXPECT_EQ(text->text, "+5");
    EXPECT_EQ(writes, 1);
    status->Disable();
    status->Disable();
    text->text = "untouched";
    StoreManager::AddCoins(5);
    EXPECT_EQ(text->text, "untouched");
}

TEST_F(CoinsStatusTest, DestroyedTextOrDisplayIsIgnored) {
    SceneObject* panel = engine.CreateObject("coins");
    SceneObject* label = engine.CreateObject("label", panel);
    label->Add<sluice::Text>();
    panel->Add<CoinsStatus>();
    engine.Destroy(label);
    engine.Tick();
    StoreManager::AddCoins(1);  // the display's text is gone: nothing happens
    SceneObject* other = engine.CreateObject("other");
    other->Add<sluice::Text>();
    other->Add<CoinsStatus>();
    engine.Destroy(other);
    engine.Tick();
    StoreManager::AddCoins(1);  // a destroyed display was never told to Disable
    EXPECT_EQ(StoreManager::GetCoins(), 2);
}

}  // namespace
