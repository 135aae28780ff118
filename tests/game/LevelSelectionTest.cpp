// The menu's level grid as a player uses it: five rows show at once and the rest scroll into
// view, tiles start their own level, a drag is not a tap, and a locked tile says why it does
// not open.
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
    static constexpr int kProgress = 6;               // levels 1 to 6 are open
    static constexpr std::size_t kVisibleTiles = 20;  // five rows of four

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

TEST_F(LevelStrip, TheWindowShowsFiveRowsAndATileStartsItsOwnLevel) {
    // Tiles lie apart from each other; the first five rows inside the grid's window, the
    // later rows below it until the grid is scrolled.
    const sluice::UiRect::Rect window = Rect("Strip Window")->CanvasRect();
    const auto& tiles = game::LevelSelectionHandler::Instance->lvlButtons;
    ASSERT_GE(tiles.size(), 21u) << "more levels than the window shows at once";
    std::vector<sluice::UiRect::Rect> seen;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const sluice::UiRect::Rect r = tiles[i]->sceneObject()->Get<sluice::UiRect>()->CanvasRect();
        const bool inside = window.Contains({r.x, r.y}) && window.Contains({r.x + r.w, r.y + r.h});
        const bool below = r.y + r.h <= window.y;
        if (i < kVisibleTiles)
            EXPECT_TRUE(inside) << tiles[i]->sceneObject()->name;
        else
            EXPECT_TRUE(below) << tiles[i]->sceneObject()->name;
        for (const auto& o : seen)
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                << tiles[i]->sceneObject()->name << " overlaps another tile";
        seen.push_back(r);
    }
    EXPECT_GE(window.y, 0);
    EXPECT_LE(window.y + window.h, sluice::kReferenceHeight);
    Tap(Rect("Level 5")->ScreenCenter());
    EXPECT_EQ(LevelStarted(), 5);
    EXPECT_EQ(sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name, 0), kProgress)
        << "replaying keeps the progress";
}

TEST_F(LevelStrip, ADragScrollsTheGridWithinItsRowsAndStartsNoLevel) {
    const auto& tiles = game::LevelSelectionHandler::Instance->lvlButtons;
    const float rows = static_cast<float>((tiles.size() + 3) / 4);
    const float limit = (rows - 5) * 210;  // rows beyond the window's five, 210 px each
    const float y0 = Rect("Strip")->anchorOffset.y;
    ASSERT_EQ(y0, 0) << "level 7, the furthest, is in the first rows";
    DragGrid(Rect("Level 2")->CanvasRect().Center(), 210);
    Frames(60);
    EXPECT_EQ(MenuPage(), 4) << "the release at the end of a drag is not a tap";
    const float scrolled = Rect("Strip")->anchorOffset.y;
    EXPECT_GT(scrolled, y0);
    EXPECT_LE(scrolled, limit);
    Wheel({0, -20});
    Frames(60);
    EXPECT_FLOAT_EQ(Rect("Strip")->anchorOffset.y, limit) << "it stops at the last row";
    const sluice::UiRect::Rect window = Rect("Strip Window")->CanvasRect();
    const sluice::UiRect::Rect last = Rect("Level " + std::to_string(tiles.size()))->CanvasRect();
    EXPECT_TRUE(window.Contains({last.x, last.y}) && window.Contains({last.x + last.w, last.y}))
        << "the last level is in view";
    Wheel({0, 20});
    Frames(60);
    EXPECT_FLOAT_EQ(Rect("Strip")->anchorOffset.y, 0) << "and back at the first";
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
