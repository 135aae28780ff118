// The menu's level grid as a player uses it: every level shows at once, tiles start their own
// level, a drag is not a tap, and a locked tile says why it does not open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Drags up the grid from a reference point by dy reference pixels, a step a frame.
    void DragGrid(Vec2 from, float dy) {
        Queue(InputEvent::Type::PointerDown, Screen(from));
        for (int i = 1; i <= 8; ++i)
            Queue(InputEvent::Type::PointerMove,
                  Screen({from.x, from.y + dy * static_cast<float>(i) / 8}));
        Queue(InputEvent::Type::PointerUp, Screen({from.x, from.y + dy}));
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
                return game::LevelSelectionHandler::currentLevel;
            }
            Frames(1);
        }
        return 0;
    }
    int MenuPage() {
        return game::UIHandlerBase::Instance ? game::UIHandlerBase::Instance->currentPageIndex : -1;
    }

    game::GameRuntime runtime_;
};

TEST_F(LevelStrip, TheGridShowsEveryLevelAtOnceAndATileStartsItsOwnLevel) {
    // Every tile lies on screen, inside the grid's window, apart from the others.
    const sluice::UiRect::Rect window = Rect("Strip Window")->CanvasRect();
    const auto& tiles = game::LevelSelectionHandler::Instance->lvlButtons;
    ASSERT_GE(tiles.size(), 12u);
    std::vector<sluice::UiRect::Rect> seen;
    for (const auto& tile : tiles) {
        const sluice::UiRect::Rect r = tile->sceneObject()->Get<sluice::UiRect>()->CanvasRect();
        EXPECT_TRUE(window.Contains({r.x, r.y}) && window.Contains({r.x + r.w, r.y + r.h}))
            << tile->sceneObject()->name;
        for (const auto& o : seen)
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                << tile->sceneObject()->name << " overlaps another tile";
        seen.push_back(r);
    }
    EXPECT_GE(window.y, 0);
    EXPECT_LE(window.y + window.h, sluice::kReferenceHeight);
    Tap(Rect("Level 5")->ScreenCenter());
    EXPECT_EQ(LevelStarted(), 5);
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name, 0), kProgress)
        << "replaying keeps the progress";
}

TEST_F(LevelStrip, ADragOverTheGridStartsNoLevelAndAGridThatFitsStaysPut) {
    const sluice::Vec2 from = Rect("Level 2")->CanvasRect().Center();
    const float y0 = Rect("Strip")->anchorOffset.y;
    DragGrid(from, 2 * 210);
    EXPECT_EQ(MenuPage(), 4) << "the release at the end of a drag is not a tap";
    EXPECT_FLOAT_EQ(Rect("Strip")->anchorOffset.y, y0) << "all rows are in the window";
    Wheel({0, -3});
    EXPECT_FLOAT_EQ(Rect("Strip")->anchorOffset.y, y0);
    Tap(Rect("Level 1")->ScreenCenter());
    EXPECT_EQ(LevelStarted(), 1);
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
