// The menu's level strip as a player uses it: tiles start their own level, the strip scrolls
// by dragging and with the wheel, and a locked tile says why it does not open.
#include <gtest/gtest.h>

#include <string>

#include "game/GameRuntime.h"
#include "platform/core/Input.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/UIHandlerBase.h"

using namespace game;

namespace {

using sluice::InputEvent;
using sluice::Vec2;

class LevelStrip : public ::testing::Test {
  protected:
    static constexpr int kProgress = 6;  // levels 1 to 6 are open

    LevelStrip() : runtime_(Options()) {
        sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, kProgress);
        engine().scenes().Load("Menu");
        // Pages may still be moving in: tap LEVELS until its page is up.
        for (int tries = 0; tries < 60 && MenuPage() != 4; ++tries) {
            Frames(5);
            if (sluice::UiRect* levels = Rect("Levels")) Tap(levels->ScreenCenter());
        }
        Frames(90);  // the strip settles on the furthest level after a second
    }

    static game::RuntimeOptions Options() {
        game::RuntimeOptions o;
        o.assets = SLUICE_ASSET_DIR;
        o.memoryStore = true;
        return o;
    }

    sluice::Engine& engine() { return runtime_.engine(); }
    void Frames(int n) { engine().RunFrames(n); }

    sluice::UiRect* Rect(const std::string& name) {
        sluice::SceneObject* o = engine().Find(name);
        return o ? o->Get<sluice::UiRect>() : nullptr;
    }
    float StripX() {
        sluice::UiRect* strip = Rect("Strip");
        EXPECT_NE(strip, nullptr) << "the level page is not up";
        return strip ? strip->anchorOffset.x : 0;
    }
    // A screen point of the reference canvas (1080 x 1920 pixels).
    Vec2 Screen(Vec2 reference) {
        return {
            reference.x / sluice::kReferenceWidth * static_cast<float>(engine().screenWidth()),
            reference.y / sluice::kReferenceHeight * static_cast<float>(engine().screenHeight())};
    }

    void Queue(InputEvent::Type type, Vec2 screen) {
        InputEvent e;
        e.type = type;
        e.screen = screen;
        engine().input().Queue(e);
        Frames(1);
    }
    void Tap(Vec2 screen) {
        Queue(InputEvent::Type::PointerDown, screen);
        Queue(InputEvent::Type::PointerUp, screen);
        Frames(2);
    }
    // Drags along the strip's middle by dx reference pixels, in steps of a frame.
    void DragStrip(float fromX, float dx) {
        const float y = 960;
        Queue(InputEvent::Type::PointerDown, Screen({fromX, y}));
        for (int i = 1; i <= 8; ++i)
            Queue(InputEvent::Type::PointerMove,
                  Screen({fromX + dx * static_cast<float>(i) / 8, y}));
        Queue(InputEvent::Type::PointerUp, Screen({fromX + dx, y}));
        Frames(2);
    }
    void Wheel(Vec2 notches) {
        InputEvent e;
        e.type = InputEvent::Type::Wheel;
        e.wheel = notches;
        engine().input().Queue(e);
        Frames(2);
    }
    // Runs until the level scene plays; the level it plays, or 0.
    int LevelStarted() {
        for (int i = 0; i < 60 * 10; ++i) {
            if (engine().scenes().activeSceneName() == game::kLevelSceneName) {
                Frames(2);
                return BaseGame::LevelSelectionHandler::currentLevel;
            }
            Frames(1);
        }
        return 0;
    }
    int MenuPage() {
        return BaseGame::UIHandlerBase::Instance
                   ? BaseGame::UIHandlerBase::Instance->currentPageIndex
                   : -1;
    }

    game::GameRuntime runtime_;
};

TEST_F(LevelStrip, ATileOnScreenStartsItsOwnLevel) {
    EXPECT_FLOAT_EQ(StripX(), 3244 - 384 * kProgress);
    const Vec2 tile = Rect("Level 5")->ScreenCenter();
    ASSERT_GT(tile.x, 0);
    ASSERT_LT(tile.x, static_cast<float>(engine().screenWidth()));
    Tap(tile);
    EXPECT_EQ(LevelStarted(), 5);
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name, 0), kProgress)
        << "replaying keeps the progress";
}

TEST_F(LevelStrip, DraggingScrollsWithTheFingerWithoutStartingALevel) {
    const float x0 = StripX();
    DragStrip(300, 2 * 384);  // to the right: earlier levels come into view
    EXPECT_FLOAT_EQ(StripX(), x0 + 2 * 384);
    EXPECT_EQ(MenuPage(), 4) << "the release at the end of a drag is not a tap";
    DragStrip(800, 20000);  // no further than the first level in the middle
    EXPECT_FLOAT_EQ(StripX(), 3244 - 384);
    // The first level, now in the middle, opens with a tap.
    Tap(Rect("Level 1")->ScreenCenter());
    EXPECT_EQ(LevelStarted(), 1);
}

TEST_F(LevelStrip, TheWheelScrollsALevelANotch) {
    const float x0 = StripX();
    Wheel({0, 1});  // away from the player: earlier levels
    EXPECT_FLOAT_EQ(StripX(), x0 + 384);
    Wheel({0, -3});
    EXPECT_FLOAT_EQ(StripX(), x0 - 2 * 384);
    Wheel({0, -100});  // no further than the last level in the middle
    const auto levels =
        static_cast<float>(BaseGame::LevelSelectionHandler::Instance->lvlButtons.size());
    EXPECT_FLOAT_EQ(StripX(), 3244 - 384 * levels);
}

TEST_F(LevelStrip, ALockedTileSaysWhatOpensIt) {
    sluice::SceneObject* note = engine().Find("Locked Note", true);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->activeOwn());
    Tap(Rect("Level 7")->ScreenCenter());
    EXPECT_TRUE(note->activeOwn());
    EXPECT_EQ(note->Get<sluice::Text>()->text, "Finish level 6 first");
    EXPECT_EQ(MenuPage(), 4);
    Frames(100);
    EXPECT_FALSE(note->activeOwn()) << "the note goes away by itself";
    EXPECT_EQ(engine().scenes().activeSceneName(), "Menu");
}

}  // namespace
