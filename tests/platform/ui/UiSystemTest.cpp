// Widget layout and button clicks from queued pointer events.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

// The wanted rectangle holds its lower left corner and its size in canvas pixels, with y pointing
// up. The name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct LayoutCase {
    const char* name;
    Vec2 anchorLow, anchorHigh, pivot, pos, size;
    UiRect::Rect want;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {
  protected:
    Engine engine;
};

// The size is the anchor span times the parent's size, plus the widget's own size. The pivot then
// sits at the matching point between the anchors, moved by the offset. For stretchInset the width
// is 1000 - 100 = 900 around the centre x = 540, so x is 540 - 450 = 90. For topLeftPivot the
// pivot lands on (50, 1910), the top left corner, and a height of 50 puts the lower edge at 1860.
TEST_P(Layout, AnchorsPivotAndSizeInsideAParent) {
    const LayoutCase c = GetParam();
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
    // The parent: the canvas's top half, minus 40 px each side.
    SceneObject* parent = engine.CreateObject("Panel", canvas);
    auto* prt = parent->Add<UiRect>();
    prt->anchorLow = {0, 0.5f};
    prt->anchorHigh = {1, 1};
    // With stretched anchors a negative size is an inset: 1080 - 80 leaves 1000, with 40 on either
    // side because the default pivot is the middle.
    prt->size = {-80, 0};
    // Fatal, because every expected rectangle below is computed from this parent.
    ASSERT_FLOAT_EQ(prt->CanvasRect().x, 40);
    SceneObject* child = engine.CreateObject("Child", parent);
    auto* rt = child->Add<UiRect>();
    rt->anchorLow = c.anchorLow;
    rt->anchorHigh = c.anchorHigh;
    rt->pivot = c.pivot;
    rt->anchorOffset = c.pos;
    rt->size = c.size;
    // Read without a tick, so the rectangle has to follow from the fields as they are now.
    const auto r = rt->CanvasRect();
    EXPECT_NEAR(r.x, c.want.x, 1e-3);
    EXPECT_NEAR(r.y, c.want.y, 1e-3);
    EXPECT_NEAR(r.w, c.want.w, 1e-3);
    EXPECT_NEAR(r.h, c.want.h, 1e-3);
}

// Parent rectangle: x 40, y 960, w 1000, h 960.
INSTANTIATE_TEST_SUITE_P(
    Ui, Layout,
    ::testing::Values(
        LayoutCase{"centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {440, 1390, 200, 100}},
        LayoutCase{"centreOffset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {30, -20},
                   {200, 100},
                   {470, 1370, 200, 100}},
        LayoutCase{
            "topLeftPivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {50, 1860, 100, 50}},
        LayoutCase{"bottomRight", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {940, 960, 100, 50}},
        LayoutCase{
            "stretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {40, 960, 1000, 960}},
        LayoutCase{
            "stretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60}, {90, 990, 900, 900}},
        LayoutCase{"stretchWidthTopBar",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, 0},
                   {0, 120},
                   {40, 1800, 1000, 120}}),
    [](const auto& p) { return std::string(p.param.name); });

// A button scaled about its centre, with a label that sits 60 px right of the centre: the
// label scales with the button (size and offset), and a zero scale leaves it nothing.
TEST(ScaledParent, PassesItsScaleDownToItsChildren) {
    Engine engine;
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
    SceneObject* button = engine.CreateObject("Button", canvas);
    auto* brt = button->Add<UiRect>();
    brt->anchorOffset = {0, 200};  // centre (540, 1160)
    brt->size = {400, 200};
    SceneObject* label = engine.CreateObject("Label", button);
    auto* lrt = label->Add<UiRect>();
    lrt->anchorOffset = {60, 0};
    lrt->size = {100, 50};
    // The button's scale shrinks the label's offset and its size, while the label's own scale
    // changes only its size. With 0.5 and 2 the offset is 30 px, so the centre is x = 570, and the
    // size is 100 x 0.5 x 2 = 100, which puts the left edge at 520.
    const struct {
        float buttonScale, labelScale;
        UiRect::Rect want;
    } cases[] = {{1, 1, {550, 1135, 100, 50}},
                 {0.5f, 1, {545, 1147.5f, 50, 25}},
                 {0.5f, 2, {520, 1135, 100, 50}},
                 {0, 1, {540, 1160, 0, 0}}};
    // The same two objects go through all the cases, so a rectangle kept from the previous scale
    // would fail here.
    for (const auto& c : cases) {
        button->transform().SetLocalScale({c.buttonScale, c.buttonScale, 1});
        label->transform().SetLocalScale({c.labelScale, c.labelScale, 1});
        const auto r = lrt->CanvasRect();
        EXPECT_NEAR(r.x, c.want.x, 1e-3) << c.buttonScale << " " << c.labelScale;
        EXPECT_NEAR(r.y, c.want.y, 1e-3) << c.buttonScale << " " << c.labelScale;
        EXPECT_NEAR(r.w, c.want.w, 1e-3) << c.buttonScale << " " << c.labelScale;
        EXPECT_NEAR(r.h, c.want.h, 1e-3) << c.buttonScale << " " << c.labelScale;
        // Scales multiply down the tree: 0.5 on the button and 2 on the label give 1.
        EXPECT_FLOAT_EQ(lrt->CanvasScale().y, c.buttonScale * c.labelScale);
    }
}

// Sets up an engine with an empty scene, in which each test builds its own canvases and buttons.
// Pointer events go through the engine's input queue and take effect in Tick, so the tests follow
// the same path as real input.
class Clicks : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("ui", 0, [](Scene&) {});
        engine.scenes().Load("ui");
        // Gives the load a frame before a test creates its first object.
        engine.Tick();
    }
    Canvas* MakeCanvas(int order) {
        SceneObject* o = engine.CreateObject("Canvas");
        auto* c = o->Add<Canvas>();
        // Decides which canvas is on top: the higher number is drawn later and gets the pointer
        // first.
        c->drawOrder = order;
        return c;
    }
    // A button whose rectangle is centred at (x, y) reference pixels, 200 x 100.
    Button* MakeButton(Canvas* canvas, Vec2 at, int* clicks) {
        SceneObject* o = engine.CreateObject("Button", canvas->sceneObject());
        auto* rt = o->Add<UiRect>();
        // With both anchors in the canvas's lower left corner the offset is a plain canvas
        // position. A button at (300, 300) covers x 200..400 and y 250..350.
        rt->anchorLow = rt->anchorHigh = {0, 0};
        rt->anchorOffset = at;
        rt->size = {200, 100};
        // The graphic that the pointer hits; the Button beside it turns the hit into a click.
        o->Add<Image>();
        auto* b = o->Add<Button>();
        // Keeps the pointer and not a copy of the number, so the counter must live for as long as
        // clicks can still be delivered.
        b->AddClickAction([clicks] { ++*clicks; });
        return b;
    }
    // A picture without a Button: it can take a press away from what lies under it but has no
    // click of its own.
    Image* MakeBlocker(SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* o = engine.CreateObject("Blocker", parent);
        auto* rt = o->Add<UiRect>();
        rt->anchorLow = rt->anchorHigh = {0, 0};
        rt->anchorOffset = at;
        rt->size = size;
        return o->Add<Image>();
    }
    // Reference pixels to the engine's 1080 x 1920 screen: the same numbers.
    void Press(Vec2 p) { Queue(InputEvent::Type::PointerDown, p); }
    void Release(Vec2 p) { Queue(InputEvent::Type::PointerUp, p); }
    // Runs one frame per event, so Press followed by Release spans two frames. A test that needs
    // both in one frame has to queue them itself.
    void Queue(InputEvent::Type t, Vec2 p) {
        InputEvent e;
        e.type = t;
        e.screen = p;
        engine.input().Queue(e);
        engine.Tick();
    }
    Engine engine;
};

TEST_F(Clicks, PressAndReleaseOnTheSameButton) {
    int clicks = 0;
    Button* b = MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    engine.Tick();
    // The press and the release are at different points, as a click depends on the button under
    // the pointer and not on the pointer staying still.
    Press({310, 290});
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(clicks, 0);
    Release({350, 320});
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, PressAndReleaseInOneFrameStillClicks) {
    int clicks = 0;
    MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    engine.Tick();
    InputEvent down{InputEvent::Type::PointerDown, {300, 300}, Key::L, 0};
    InputEvent up{InputEvent::Type::PointerUp, {300, 300}, Key::L, 0};
    engine.input().Queue(down);
    // Both events wait for the same tick. They must be handled one after the other, since looking
    // only at the pointer's final state would miss the press.
    engine.input().Queue(up);
    engine.Tick();
    EXPECT_EQ(clicks, 1);
}

struct NoClickCase {
    const char* name;
    // Puts the button or its canvas in a state that must not accept clicks. A plain function
    // pointer is enough because the lambdas in the cases capture nothing.
    void (*spoil)(Button& b, Canvas& c);
};

// Clicks already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class NoClick : public Clicks, public ::testing::WithParamInterface<NoClickCase> {};

TEST_P(NoClick, ButtonIsNotClicked) {
    int clicks = 0;
    Canvas* canvas = MakeCanvas(0);
    Button* b = MakeButton(canvas, {300, 300}, &clicks);
    engine.Tick();
    // Applied after a frame has run, so the change has to work on a button that is already live.
    GetParam().spoil(*b, *canvas);
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, NoClick,
    ::testing::Values(
        NoClickCase{"notInteractable", [](Button& b, Canvas&) { b.interactable = false; }},
        NoClickCase{"buttonDisabled", [](Button& b, Canvas&) { b.SetEnabled(false); }},
        NoClickCase{"objectInactive", [](Button& b, Canvas&) { b.sceneObject()->Activate(false); }},
        NoClickCase{"canvasInactive", [](Button&, Canvas& c) { c.sceneObject()->Activate(false); }},
        NoClickCase{"canvasDisabled", [](Button&, Canvas& c) { c.SetEnabled(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Clicks, ReleaseOverAnotherButtonClicksNeither) {
    int a = 0, b = 0;
    Canvas* canvas = MakeCanvas(0);
    MakeButton(canvas, {300, 300}, &a);
    MakeButton(canvas, {300, 600}, &b);
    engine.Tick();
    Press({300, 300});
    Release({300, 600});
    // Counters never go down, so a sum of 0 proves that neither button was clicked.
    EXPECT_EQ(a + b, 0);
    // Starts again on the first button, which also shows that the failed click before left nothing
    // behind that disturbs the next press.
    Press({300, 300});
    Release({600, 1200});  // off every button
    EXPECT_EQ(a + b, 0);
}

TEST_F(Clicks, LosingInteractableBeforeReleaseCancelsTheClick) {
    int clicks = 0;
    Button* b = MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    engine.Tick();
    Press({300, 300});
    // Changed between press and release, so checking the flag only when the pointer goes down
    // would still let the click through.
    b->interactable = false;
    Release({300, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Clicks, HigherCanvasRaycastTargetCoversLowerButtons) {
    int clicks = 0;
    MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    Canvas* popup = MakeCanvas(5);
    // Centred on the canvas and as large as it, so it covers every point, including the button at
    // (300, 300).
    Image* cover = MakeBlocker(popup->sceneObject(), {540, 960}, {1080, 1920});
    engine.Tick();
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(clicks, 0);
    // The cover has no Button, yet the pointer counts as being over the UI: a graphic that catches
    // the pointer is enough.
    EXPECT_TRUE(UiSystem::IsPointerOverUi());
    // A picture that takes no raycasts lets the press through.
    cover->catchesPointer = false;
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, LaterSiblingBlocksAndLowerCanvasDoesNot) {
    int clicks = 0;
    // Created before the canvas with order 1, so the draw order has to decide here and not the
    // order of creation.
    Canvas* top = MakeCanvas(3);
    MakeButton(top, {300, 300}, &clicks);
    // Drawn earlier (lower canvas): under the button, so it does not block.
    MakeBlocker(MakeCanvas(1)->sceneObject(), {300, 300}, {400, 400});
    engine.Tick();
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(clicks, 1);
    // A later sibling on the same canvas is drawn over the button and takes the press.
    MakeBlocker(top->sceneObject(), {300, 300}, {50, 50});
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(clicks, 1);
    // The blocker covers 275..325 both ways and the button reaches to x = 400 and y = 350, so this
    // point hits the button alone.
    Press({380, 330});  // the button's edge, outside the small blocker
    Release({380, 330});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Clicks, ChildGraphicPressesItsButton) {
    int clicks = 0;
    Button* b = MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    // The label covers the button's middle and is drawn over it, so the press lands on the text.
    // The label has no Button, and the press has to go up to the one on its parent.
    SceneObject* label = engine.CreateObject("Label", b->sceneObject());
    auto* rt = label->Add<UiRect>();
    rt->size = {150, 60};
    label->Add<Text>()->text = "PLAY";
    engine.Tick();
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(clicks, 1);
}

// A button that grows in from nothing: while its parent's scale is 0 its label takes no press.
TEST_F(Clicks, AChildOfAZeroScaleParentTakesNoPress) {
    int clicks = 0;
    Button* b = MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    SceneObject* close = engine.CreateObject("Close", b->sceneObject());
    int closed = 0;
    // Centred on the outer button and drawn over it, so at full scale the press at (300, 300)
    // belongs to this inner button.
    close->Add<UiRect>()->size = {80, 80};
    close->Add<Image>();
    close->Add<Button>()->AddClickAction([&closed] { ++closed; });
    b->sceneObject()->transform().SetLocalScale({0, 0, 1});
    engine.Tick();
    Press({300, 300});
    Release({300, 300});
    // At scale 0 both rectangles shrink to nothing, so neither the inner nor the outer button may
    // react, even with the pointer exactly on their common centre.
    EXPECT_EQ(closed + clicks, 0);
    b->sceneObject()->transform().SetLocalScale({1, 1, 1});
    Press({300, 300});
    Release({300, 300});
    EXPECT_EQ(closed, 1);
}

TEST_F(Clicks, PointerOverUiFollowsThePointer) {
    int clicks = 0;
    MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    engine.Tick();
    // A move without any press must already update the answer. The second point is far from the
    // button, the only graphic in the scene.
    Queue(InputEvent::Type::PointerMove, {300, 300});
    EXPECT_TRUE(UiSystem::IsPointerOverUi());
    Queue(InputEvent::Type::PointerMove, {900, 1500});
    EXPECT_FALSE(UiSystem::IsPointerOverUi());
}

TEST_F(Clicks, ScalesScreenPixelsToTheReferenceCanvas) {
    engine.SetScreenSize(540, 960);
    int clicks = 0;
    MakeButton(MakeCanvas(0), {300, 300}, &clicks);
    engine.Tick();
    // The screen is half the size of the 1080 x 1920 canvas, so (150, 150) means (300, 300) there.
    // Read without scaling it would miss the button, whose left edge is at x = 200.
    Press({150, 150});
    Release({150, 150});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sluice

namespace sluice {
namespace {

// Global so that the count does not depend on the life of any scene: the buttons are built anew on
// each load while the clicks are added up across both.
int g_sceneClicks = 0;

TEST(UiScenes, ButtonsOfASceneTakeClicksAcrossReloads) {
    // A global keeps its value if the test is repeated in the same process, so it starts from 0
    // here.
    g_sceneClicks = 0;
    Engine engine;
    engine.scenes().Register("menu", 0, [](Scene& s) {
        SceneObject* canvas = s.CreateObject("Canvas");
        canvas->Add<Canvas>();
        SceneObject* o = s.CreateObject("Play", canvas);
        // Only the size is set, so the button sits in the middle of the canvas at (540, 960),
        // where the clicks below are aimed.
        o->Add<UiRect>()->size = {300, 200};
        o->Add<Image>();
        o->Add<Button>()->AddClickAction([] { ++g_sceneClicks; });
    });
    auto click = [&] {
        engine.input().Queue({InputEvent::Type::PointerDown, {540, 960}, Key::L, 0});
        engine.Tick();
        engine.input().Queue({InputEvent::Type::PointerUp, {540, 960}, Key::L, 0});
        engine.Tick();
    };
    engine.scenes().Load("menu");
    engine.Tick();
    click();
    EXPECT_EQ(g_sceneClicks, 1);
    // Loading the same scene again runs its builder again, so the next click has to reach a newly
    // made button.
    engine.scenes().Load("menu");
    engine.Tick();
    click();
    EXPECT_EQ(g_sceneClicks, 2);
    int systems = 0;
    engine.scenes().ForEachLoadedScene([&](const Scene& s) {
        // Adds 1 for each root object that carries a UiSystem. The total must stay 1 after two
        // loads, as a second one would mean that the reload had piled up another.
        for (const auto& root : s.roots()) systems += root->Get<UiSystem>() != nullptr;
    });
    EXPECT_EQ(systems, 1);
}

// A scrolling window of tiles: a tile half out of the window shows only its inside half and
// takes presses only there; what lies outside the window is neither drawn nor pressed.
TEST_F(Clicks, AClippingWindowHidesAndShieldsWhatLiesOutsideIt) {
    Canvas* canvas = MakeCanvas(0);
    SceneObject* window = engine.CreateObject("Window", canvas->sceneObject());
    auto* wrt = window->Add<UiRect>();
    wrt->anchorLow = wrt->anchorHigh = {0, 0};
    wrt->anchorOffset = {500, 500};
    wrt->size = {400, 200};  // x 300..700, y 400..600
    // Limits drawing and pointer hits of the objects below this one to its rectangle.
    wrt->clipsChildren = true;
    int clicks = 0;
    SceneObject* tile = engine.CreateObject("Tile", window);
    auto* trt = tile->Add<UiRect>();
    trt->anchorOffset = {0, 100};  // y 450..750: its top half lies above the window
    trt->size = {200, 300};
    Image* face = tile->Add<Image>();
    tile->Add<Button>()->AddClickAction([&clicks] { ++clicks; });
    // Lies outside the window's rectangle but is a child of the canvas, so the window's clipping
    // must not touch it.
    Image* outside = MakeBlocker(canvas->sceneObject(), {100, 100}, {50, 50});
    engine.Tick();

    Press({500, 700});
    Release({500, 700});
    EXPECT_EQ(clicks, 0) << "the part above the window takes no press";
    // The hidden part does not block either: a raycast there finds nothing at all, not a tile that
    // merely refuses the click.
    EXPECT_EQ(UiSystem::RaycastTop({500, 700}), nullptr);
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(clicks, 1);

    DrawList list;
    BuildDrawList(engine, 1080, 1920, list);
    const DrawItem* tileItem = nullptr;
    const DrawItem* outsideItem = nullptr;
    for (const DrawItem& it : list.items) {
        // An item is recognised by the component it was made from. The pointers lead into
        // list.items, so the list must not change while they are in use.
        if (it.source == face) tileItem = &it;
        if (it.source == outside) outsideItem = &it;
    }
    ASSERT_NE(tileItem, nullptr);
    EXPECT_TRUE(tileItem->clipped);
    // The clip rectangle is the whole window and not its overlap with the tile, which would be
    // (400, 450) to (600, 600). It matches canvas pixels because the list is built for a 1080 x
    // 1920 screen.
    EXPECT_EQ(tileItem->clipMin, (Vec2{300, 400}));
    EXPECT_EQ(tileItem->clipMax, (Vec2{700, 600}));
    ASSERT_NE(outsideItem, nullptr);
    EXPECT_FALSE(outsideItem->clipped);
}

}  // namespace
}  // namespace sluice
