// The menu's level selection strip and the two loading screens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ScreensFixture.h"
#include "screens/LaunchGame.h"
#include "screens/LoadingAnim.h"

using namespace game;
using sluice::InputEvent;

namespace screens_test {
namespace {

// Builds a menu scene with a level page: a strip under the page object and one tile per level,
// each with the children the selection handler switches or writes to. The builder sits in
// extraMenuData and runs when the scene is loaded, so a test changes buttonCount before Load and
// reads selection and buttons after it.
class Menu : public ScreensTest {
  protected:
    Menu() {
        extraMenuData = [this](Scene& s) {
            // With no buttons the level page is left out altogether and selection keeps its null
            // value.
            if (buttonCount == 0) return;
            SceneObject* page = s.CreateObject("levels", canvas);
            selection = page->Add<LevelSelectionHandler>();
            SceneObject* strip = Child(page, "strip", true);
            selection->levelSlider = strip->Get<sluice::UiRect>();
            selection->levelSlider->anchorOffset = {0, 75};
            // The builder runs once per load of the scene, so pointers into an earlier one are
            // dropped before the new tiles are added.
            buttons.clear();
            for (int i = 0; i < buttonCount; ++i) {
                SceneObject* b = Child(strip, "button " + std::to_string(i), true);
                Child(Child(b, "names", true), "lName", true)->Add<sluice::Text>();
                // A tile starts with its lock on and its select face off, so a tile that shows as
                // open must have been switched by the handler.
                Child(b, "lock", true);
                Child(b, "select", false);
                b->Add<sluice::Image>();
                buttons.push_back(b->Add<sluice::Button>());
                selection->lvlButtons.emplace_back(buttons.back());
            }
            selection->lvlButtons.emplace_back(nullptr);  // a missing entry is skipped
        };
    }

    // Tells whether a tile is open, and on the way checks that its four signs agree: exactly one
    // of lock and select is on, the button is enabled just when select shows, and the image's red
    // is below 0.9 just when it is disabled. A half-updated tile therefore fails here, whatever
    // the caller expected.
    static bool Open(sluice::Button* b) {
        SceneObject* o = b->sceneObject();
        const bool lockShown = o->transform().Find("lock")->sceneObject().activeOwn();
        const bool selectShown = o->transform().Find("select")->sceneObject().activeOwn();
        EXPECT_NE(lockShown, selectShown);
        EXPECT_EQ(b->enabled(), selectShown);
        // A locked tile is drawn dimmer than an open one.
        EXPECT_EQ(o->Get<sluice::Image>()->color.r < 0.9f, !b->enabled());
        return b->enabled();
    }
    static std::string Label(sluice::Button* b) {
        return b->transform().Find("names")->Find("lName")->sceneObject().Get<sluice::Text>()->text;
    }

    int buttonCount = 5;
    LevelSelectionHandler* selection = nullptr;
    // Index 0 is level 1. The handler's own list holds these same buttons plus one null entry at
    // the end.
    std::vector<sluice::Button*> buttons;
};

// One state of the saved progress: stored is the saved number, or nothing for a first start; open
// is how many of the five tiles must be open; x is the strip's sideways offset after the shift.
struct StripCase {
    std::optional<int> stored;
    int open;
    float x;
};

class Strip : public Menu, public ::testing::WithParamInterface<StripCase> {};

TEST_P(Strip, OpensTheUnlockedLevelsAndShiftsTheStripASecondLater) {
    const StripCase c = GetParam();
    // The value has to be stored before Load, because the handler takes its unlocked count from
    // the settings while the menu comes up. With nothing stored the count is 1, so level 1 can be
    // played on a first start.
    if (c.stored) sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, *c.stored);
    Load("Menu");
    const double t0 = sluice::GameClock::time();
    EXPECT_EQ(LevelSelectionHandler::Instance, selection);
    EXPECT_EQ(LevelSelectionHandler::unlockedLevels, c.stored.value_or(1));
    for (int i = 0; i < buttonCount; ++i) {
        EXPECT_EQ(Open(buttons[static_cast<std::size_t>(i)]), i < c.open) << "button " << i;
        EXPECT_EQ(Label(buttons[static_cast<std::size_t>(i)]), "Level " + std::to_string(i + 1));
    }
    // The two checks close in on the one-second delay: at 0.9 s the strip has not moved, at 1.02 s
    // it stands at its final x. The y of 75 given by the builder must survive the shift.
    RunUntil(t0, 0.9);
    EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.x, 0);
    RunUntil(t0, 1.02);
    EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.x, c.x);
    EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.y, 75);
}

// The expected x is 3244 - 384 * unlocked: 1 gives 2860, 3 gives 2092 and 10 gives -596. The last
// case has more levels unlocked than there are tiles, so all five open, while the shift still
// counts the full 10.
INSTANTIATE_TEST_SUITE_P(Progress, Strip,
                         ::testing::Values(StripCase{std::nullopt, 1, 2860}, StripCase{1, 1, 2860},
                                           StripCase{3, 3, 3244 - 3 * 384}, StripCase{10, 5, -596}),
                         [](const auto& p) {
                             // The generated names become part of the test name, which may hold
                             // only letters, digits and underscores, and must differ from case to
                             // case.
                             return p.param.stored ? "Stored" + std::to_string(*p.param.stored)
                                                   : std::string("NothingStored");
                         });

// In grid mode the strip moves vertically, by just enough to put the furthest open row at the
// window's bottom. With rows of 100 in a window of 300 that is row * 100 - 300, never below 0.
// Level 12 is in row 3 and gives 0, level 13 is in row 4 and gives 100, level 25 is in row 7 and
// gives 400, level 30 is in row 8 and gives 500.
TEST_F(Menu, AGridBringsTheFurthestOpenRowIntoViewAndScrollsNoFurtherThanItsRows) {
    buttonCount = 30;  // eight rows of four, three of them in the window
    Load("Menu");
    selection->gridColumns = 4;
    selection->rowStep = 100;
    SceneObject* page = selection->levelSlider->sceneObject()->parent();
    auto* window =
        page->Get<sluice::UiRect>() ? page->Get<sluice::UiRect>() : page->Add<sluice::UiRect>();
    window->size = {1000, 300};
    // Clears the builder's y of 75, so that the offsets below are measured from the top of the
    // grid.
    selection->levelSlider->anchorOffset = {0, 0};
    struct Case {
        int unlocked;
        float offset;
    };
    for (const Case c : {Case{2, 0}, Case{12, 0}, Case{13, 100}, Case{25, 400}, Case{30, 500}}) {
        // Sets the static count directly and calls SetSlider by hand. The offset is read with no
        // frame in between, so the move has to be immediate.
        LevelSelectionHandler::unlockedLevels = c.unlocked;
        selection->SetSlider();
        EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.y, c.offset) << c.unlocked;
        EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.x, 0);
    }
    // ScrollBy adds to the offset and clamps the result to 0..500, the upper end being eight rows
    // of 100 less the window's 300. So 500 + 1000 stays at 500, 500 - 150 gives 350, and 350 -
    // 1000 stops at 0.
    selection->ScrollBy(1000);
    EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.y, 500) << "the last row at the bottom";
    selection->ScrollBy(-150);
    EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.y, 350);
    selection->ScrollBy(-1000);
    EXPECT_FLOAT_EQ(selection->levelSlider->anchorOffset.y, 0) << "the first row at the top";
}

// The game's own layout: a grid of 30 levels, four a row, three rows of 100 pixels in its
// window; each tile has three stars.
class GridMenu : public Menu {
  protected:
    GridMenu() {
        buttonCount = 30;
        // The base class's builder is copied before extraMenuData is replaced. Without the copy
        // the new builder would call itself. It has to run first, since it creates the selection,
        // strip and tiles used below.
        auto buildStrip = extraMenuData;
        extraMenuData = [this, buildStrip](Scene& s) {
            buildStrip(s);
            // The grid values are set while the scene is being built, so they already hold when
            // the handler first places the grid. The plain Menu grid test sets them only after
            // Load.
            selection->gridColumns = 4;
            selection->rowStep = 100;
            selection->levelSlider->anchorOffset = {0, 0};
            SceneObject* page = selection->levelSlider->sceneObject()->parent();
            page->Add<sluice::UiRect>()->size = {1000, 300};
            for (int i = 0; i < buttonCount; ++i) {
                SceneObject* stars =
                    Child(buttons[static_cast<std::size_t>(i)]->sceneObject(), "stars", true);
                for (int k = 1; k <= 3; ++k)
                    Child(stars, "star " + std::to_string(k), true)->Add<sluice::Image>();
                selection->levelTitles.push_back("Title " + std::to_string(i + 1));
            }
            selection->titleCaption = Child(page, "caption", true)->Add<sluice::Text>();
        };
    }
    float Offset() const { return selection->levelSlider->anchorOffset.y; }
    // The window is the strip's parent, so this point stays put while the grid scrolls beneath it.
    // That makes it a fixed place to press.
    sluice::Vec2 WindowCentre() const {
        const sluice::UiRect* window =
            selection->levelSlider->sceneObject()->parent()->Get<sluice::UiRect>();
        return window->CanvasRect().Center();
    }
    // Sends one pointer event at a position in reference units, scaled to the engine's real screen
    // size: half the reference width lands on half the screen width. One frame runs per call, so
    // successive moves arrive on separate frames and the drag has a speed.
    void Pointer(InputEvent::Type type, sluice::Vec2 reference) {
        InputEvent e;
        e.type = type;
        e.screen = {
            reference.x / sluice::kReferenceWidth * static_cast<float>(engine.screenWidth()),
            reference.y / sluice::kReferenceHeight * static_cast<float>(engine.screenHeight())};
        engine.input().Queue(e);
        Frames(1);
    }
    // Turns the wheel and runs one frame, so on return the glide has begun but is not finished.
    // Negative notches lead to later rows.
    void Wheel(float notches) {
        InputEvent e;
        e.type = InputEvent::Type::Wheel;
        e.wheel = {0, notches};
        engine.input().Queue(e);
        Frames(1);
    }
    // Counts the stars whose colour equals earnedStarColor exactly. Level and star numbers start
    // at 1, while the button list starts at 0. It does not look at whether the stars are shown;
    // StarsShown answers that.
    int Lit(int level) const {
        int lit = 0;
        sluice::Transform* stars =
            buttons[static_cast<std::size_t>(level - 1)]->transform().Find("stars");
        for (int k = 1; k <= 3; ++k)
            lit += stars->Find("star " + std::to_string(k))
                       ->sceneObject()
                       .Get<sluice::Image>()
                       ->color == selection->earnedStarColor;
        return lit;
    }
    bool StarsShown(int level) const {
        return buttons[static_cast<std::size_t>(level - 1)]
            ->transform()
            .Find("stars")
            ->sceneObject()
            .activeOwn();
    }
};

TEST_F(GridMenu, OpensOnTheFurthestOpenLevelAtOnceWithItsTitle) {
    sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, 25);
    Load("Menu");
    EXPECT_FLOAT_EQ(Offset(), 400) << "level 25's row is the window's last, from the first frame";
    EXPECT_EQ(selection->titleCaption->text, "Level 25: Title 25");
    // The wait runs past the one-second mark at which the sideways strip makes its shift, so a
    // late move of the grid would be noticed.
    RunFor(1.5);
    EXPECT_FLOAT_EQ(Offset(), 400) << "and stays there";
}

// One notch is worth one row of 100, added to where the glide is heading: from 100, two quick
// notches end at 300. Five more would reach 800 and are held at 500; eight back from there are
// held at 0. The 0.6 s waits are long enough for a glide to finish.
TEST_F(GridMenu, AWheelTurnGlidesToTheNextRowsAndNoFurtherThanTheLast) {
    Load("Menu");
    ASSERT_FLOAT_EQ(Offset(), 0);
    Wheel(-1);  // toward the player: later rows come in
    EXPECT_GT(Offset(), 0);
    EXPECT_LT(Offset(), 100) << "a glide, not a jump";
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Offset(), 100);
    Wheel(-1);
    Wheel(-1);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Offset(), 300) << "notches add up";
    Wheel(-5);
    float previous = Offset();
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_GE(Offset(), previous) << "the glide never turns back";
        previous = Offset();
    }
    EXPECT_FLOAT_EQ(Offset(), 500) << "the last row at the window's bottom";
    Wheel(8);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Offset(), 0);
}

// Five moves of 30 on five frames carry the grid 150, so it follows the pointer one to one, and a
// rising y brings in later rows. The release comes while the pointer is still at speed and starts
// a glide. The later press and release at one spot have no speed to pass on, so the grid stays
// where the press caught it.
TEST_F(GridMenu, ADragFollowsThePointerGlidesOnWhenLetGoAndAPressStopsIt) {
    Load("Menu");
    const sluice::Vec2 from = WindowCentre();
    Pointer(InputEvent::Type::PointerDown, from);
    for (int i = 1; i <= 5; ++i)
        Pointer(InputEvent::Type::PointerMove, {from.x, from.y + 30.0f * static_cast<float>(i)});
    EXPECT_FLOAT_EQ(Offset(), 150) << "the grid moves with the pointer";
    Pointer(InputEvent::Type::PointerUp, {from.x, from.y + 150});
    RunFor(0.1);
    const float gliding = Offset();
    EXPECT_GT(gliding, 150) << "let go at speed, it carries on";
    Pointer(InputEvent::Type::PointerDown, from);
    // Read after the frame that handled the press, so whatever distance the glide covered up to
    // then is included.
    const float stopped = Offset();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Offset(), stopped) << "a press holds it where it is";
    Pointer(InputEvent::Type::PointerUp, from);
    RunFor(1);
    EXPECT_FLOAT_EQ(Offset(), stopped) << "a tap is no fling";
    EXPECT_LE(Offset(), 500);
}

// Progress of 4 opens levels 1 to 4. Levels 3 and 4 have no stars stored and show three unlit
// ones, while level 6 has two stored but is locked, so its stars are hidden.
TEST_F(GridMenu, OpenTilesShowTheBestStarsStoredForTheirLevel) {
    sluice::StoredSettings::SetInt(SaveKeys::levelsCompleted.name, 4);
    sluice::StoredSettings::SetInt(SaveKeys::LevelStarsKey(1), 3);
    sluice::StoredSettings::SetInt(SaveKeys::LevelStarsKey(2), 1);
    sluice::StoredSettings::SetInt(SaveKeys::LevelStarsKey(6), 2);  // locked again: not shown
    Load("Menu");
    struct Case {
        int level, lit;
        bool shown;
    };
    for (const Case c : {Case{1, 3, true}, Case{2, 1, true}, Case{3, 0, true}, Case{4, 0, true},
                         Case{6, 2, false}, Case{7, 0, false}}) {
        EXPECT_EQ(StarsShown(c.level), c.shown) << "level " << c.level;
        // Lit stars are compared only on open tiles, so the count given for a hidden level is not
        // checked.
        if (c.shown) {
            EXPECT_EQ(Lit(c.level), c.lit) << "level " << c.level;
        }
    }
}

TEST_F(Menu, RefreshReopensButtonsWhenProgressGrows) {
    Load("Menu");
    // Changing the count does not touch the tiles by itself; RefreshVisualButtons applies it. A
    // count of 4 opens index 3, which is level 4, and leaves index 4 locked.
    LevelSelectionHandler::unlockedLevels = 4;
    selection->RefreshVisualButtons();
    EXPECT_TRUE(Open(buttons[3]));
    EXPECT_FALSE(Open(buttons[4]));
}

TEST_F(Menu, CrossPromotionOpensItsLinkAndIgnoresUnknownOnes) {
    Load("Menu");
    selection->adLinks = {"market://details?id=com.example.one",
                          "market://details?id=com.example.two"};
    std::vector<std::string> lines;
    auto previous = sluice::Log::SetSink([&](sluice::LogLevel level, std::string_view line) {
        if (level == sluice::LogLevel::Info) lines.emplace_back(line);
    });
    // The number in the action text is a zero-based index, so AdClick(1) opens the second link.
    // Index 6 is past the two entries and must leave no Info line, which is why one line is
    // expected in total.
    selection->CallAction("AdClick(1)");
    selection->AdClick(6);
    // The old sink goes back before the assertions, because a failing ASSERT returns at once and
    // the sink's lambda refers to the local lines.
    sluice::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("com.example.two"), std::string::npos);
}

// --- loading screens ---

class Loading : public ScreensTest {
  protected:
    // Registers a Loader scene with one of two pages, chosen by withLauncher when the scene is
    // built, so tests set withLauncher and startProgress before they load it.
    Loading() {
        engine.scenes().Register("Loader", 3, [this](Scene& s) {
            SceneObject* o = s.CreateObject("LoadingPage");
            if (withLauncher) {
                launcher = o->Add<LaunchGame>();
                launcher->progress = startProgress;
                launcher->loadingProgressTxt = s.CreateObject("text", o)->Add<sluice::Text>();
                launcher->progressImg = s.CreateObject("bar", o)->Add<sluice::Image>();
            } else {
                // The page is switched off before LoadingAnim is added, so a test decides when it
                // first becomes active. The stale text and the fill of 0.3 then show what
                // activation clears and what it leaves alone.
                o->Activate(false);
                anim = o->Add<LoadingAnim>();
                anim->_LoadingText = s.CreateObject("text", o)->Add<sluice::Text>();
                anim->_LoadingText->text = "stale";
                anim->_progressBar = s.CreateObject("bar", o)->Add<sluice::Image>();
                anim->_progressBar->fillLevel = 0.3f;
            }
        });
    }
    // The registered load is static and would otherwise still be there for the next test,
    // including the one that needs none.
    ~Loading() override { LoadingAnim::_AsyncProcess.reset(); }

    bool withLauncher = true;
    float startProgress = 0;
    LaunchGame* launcher = nullptr;
    LoadingAnim* anim = nullptr;
};

TEST_F(Loading, TheLaunchBarCountsUpFrameByFrameThenLoadsTheLevelScene) {
    std::vector<int> shown;  // the number on screen, frame by frame
    engine.SetRenderer([&] {
        // The scene name is checked before launcher is used, since the pointer belongs to an
        // object of the Loader scene.
        if (engine.scenes().activeSceneName() != "Loader" || !launcher) return;
        const std::string& t = launcher->loadingProgressTxt->text;
        if (t.empty()) return;
        EXPECT_EQ(t.rfind("LOADING ", 0), 0u) << t;
        EXPECT_EQ(t.back(), '%');
        // The prefix "LOADING " is 8 characters long, so for "LOADING 42%" the rest is "42%", and
        // stoi stops at the percent sign and gives 42.
        shown.push_back(std::stoi(t.substr(8)));
    });
    engine.scenes().Load("Loader");
    Frames(1);
    int frames = 0;
    // The limit of 400 frames, about 6.7 s, ends the loop if the level scene never comes; the
    // scene check below then fails instead of the test hanging.
    while (engine.scenes().activeSceneName() == "Loader" && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(engine.scenes().activeSceneName(), kLevelScene);
    EXPECT_EQ(levelLoads, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // Filling at 0.3 per second takes about 200 frames, or half a percent a frame. A number
        // may therefore stay for a frame, but none may be skipped.
        const int step = shown[i] - shown[i - 1];
        EXPECT_TRUE(step == 0 || step == 1)
            << "frame " << i << ": " << shown[i - 1] << " -> " << shown[i];
    }
    // The scene can change before 100 is drawn, so a last number of 99 is accepted too.
    EXPECT_GE(shown.back(), 99);
    EXPECT_NEAR(frames / 60.0, 1 / 0.3, 0.1) << "about 3.3 s";
}

TEST_F(Loading, AFullStartValueLoadsTheLevelSceneOnTheFirstFrame) {
    startProgress = 1;
    engine.scenes().Load("Loader");
    // The other tests need one frame before they can use the Loader scene, which leaves the
    // launcher a single frame here.
    Frames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), kLevelScene);
}

// One reading of a background load: the progress it reports, then the text and bar fill that must
// follow from it.
struct AsyncCase {
    float progress;
    const char* text;
    float fill;
};

class AsyncLoad : public Loading, public ::testing::WithParamInterface<AsyncCase> {};

TEST_P(AsyncLoad, TheTextAndBarTreatNinetyPercentAsFull) {
    const AsyncCase c = GetParam();
    withLauncher = false;
    engine.scenes().Load("Loader");
    Frames(1);
    anim->sceneObject()->Activate(true);
    // Activation alone clears the stale text, before a load is registered and before a frame runs.
    EXPECT_EQ(anim->_LoadingText->text, "");
    auto op = std::make_shared<sluice::BackgroundLoad>();
    op->progress = c.progress;
    LoadingAnim::_AsyncProcess = op;
    Frames(1);
    EXPECT_EQ(anim->_LoadingText->text, c.text);
    EXPECT_NEAR(anim->_progressBar->fillLevel, c.fill, 1e-5);
}

// The shown share is progress / 0.9, so a load at 0.45 reads as 50% with the bar at 0.5, and one
// at 0.9 is already full.
INSTANTIATE_TEST_SUITE_P(Progress, AsyncLoad,
                         // Worded as the launch bar words it, so the loading screens agree.
                         ::testing::Values(AsyncCase{0.45f, "LOADING 50%", 0.5f},
                                           AsyncCase{0.9f, "LOADING 100%", 1},
                                           AsyncCase{0, "LOADING 0%", 0}),
                         [](const auto& p) {
                             // Rounding keeps the name right even if 0.45f * 100 comes out a
                             // little under 45, where cutting off would give 44.
                             return "At" + std::to_string(std::lround(p.param.progress * 100)) +
                                    "Percent";
                         });

TEST_F(Loading, WithoutARegisteredLoadTheTextStaysEmptyAndTheBarUntouched) {
    withLauncher = false;
    engine.scenes().Load("Loader");
    Frames(1);
    anim->sceneObject()->Activate(true);
    Frames(5);
    EXPECT_EQ(anim->_LoadingText->text, "");
    // With no load registered only the text is cleared; the bar keeps the fill of 0.3 it was built
    // with, even after five frames.
    EXPECT_FLOAT_EQ(anim->_progressBar->fillLevel, 0.3f);
    EXPECT_EQ(anim->_crs, (std::vector<char>{'L', 'o', 'a', 'd', 'i', 'n', 'g', '.', '.', '.'}));
}

TEST_F(Loading, HearsOfSceneLoadsOnlyWhileActive) {
    withLauncher = false;
    engine.scenes().Load("Loader");
    Frames(1);
    // Loading the scene again builds a new page and points anim at it, so the first object is held
    // here, and kept across loads so that it is there to hear them.
    SceneObject* o = anim->sceneObject();
    engine.KeepAcrossSceneLoads(o);
    std::vector<std::string> lines;
    auto previous = sluice::Log::SetSink([&](sluice::LogLevel level, std::string_view line) {
        if (level == sluice::LogLevel::Debug && line.find("scene loaded") != std::string_view::npos)
            lines.emplace_back(line);
    });
    sluice::Log::SetDebugEnabled(true);
    o->Activate(true);
    engine.scenes().Load("Loader");
    Frames(1);
    const std::size_t heard = lines.size();
    // The pages built by the later loads start switched off, so with this one off as well no
    // listener is left and the count must not grow.
    o->Activate(false);
    sluice::Log::SetDebugEnabled(true);
    engine.scenes().Load("Loader");
    Frames(1);
    sluice::Log::SetSink(previous);
    EXPECT_GE(heard, 1u);
    EXPECT_EQ(lines.size(), heard);
}

}  // namespace
}  // namespace screens_test
