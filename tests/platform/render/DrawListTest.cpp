// What a frame draws, and in which order, without a graphics backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LiquidFill.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

// Fixture for the draw list tests: each test starts with a fresh engine, an almost empty scene and
// one enabled camera, adds objects, then reads back the items that BuildDrawList makes from them.
// Nothing is kept between builds here, so a test can change a component and build again to see the
// effect.
class Frame : public ::testing::Test {
  protected:
    // The scene's builder is empty, so whatever a test finds in the list it has made itself. The
    // camera is created after the first tick, once the scene has been loaded.
    void SetUp() override {
        engine.scenes().Register("r", 0, [](Scene&) {});
        engine.scenes().Load("r");
        engine.Tick();
        camera = engine.CreateObject("Camera")->Add<Camera>();
    }
    SpriteView* MakeSprite(const char* name, int order, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        auto* r = o->Add<SpriteView>();
        r->sprite = {"box"};
        r->drawOrder = order;
        return r;
    }
    // The object names of the items, in paint order (a particle counts once per run of items).
    std::vector<std::string> Order() {
        // Neighbouring items of one object collapse into one name, so an effect with 20 particles
        // in a row counts once. An object painted in two separate runs appears twice, and two
        // different objects of the same name side by side would merge, so tests give their objects
        // distinct names.
        DrawList list;
        BuildDrawList(engine, 1080, 1920, list);
        std::vector<std::string> names;
        for (const DrawItem& it : list.items) {
            const std::string& n = it.source->sceneObject()->name;
            if (names.empty() || names.back() != n) names.push_back(n);
        }
        return names;
    }
    // At the default target of 1080 x 1920 one world unit is 100 pixels and interface rectangles
    // keep their reference size. Tests that pass 540 x 960 halve both.
    DrawList Build(int w = 1080, int h = 1920) {
        DrawList list;
        BuildDrawList(engine, w, h, list);
        return list;
    }
    Engine engine;
    Camera* camera = nullptr;
};

// The world items sort as -1, -1, 0, 2, 5, whatever kind of component draws them. The canvases
// follow, order 1 before order 2, each with parents before children, so the panel lies under its
// caption. The canvas objects add no items of their own and so do not appear in the expected
// names.
TEST_F(Frame, WorldBySortingOrderThenHierarchyThenCanvasesByOrder) {
    MakeSprite("front", 5);
    SpriteView* parent = MakeSprite("backA", -1);
    MakeSprite("backB", -1, parent->sceneObject());  // same order: hierarchy order
    SceneObject* t = engine.CreateObject("label");
    t->Add<WorldText>()->text = "3";
    t->Get<WorldText>()->drawOrder = 0;
    SceneObject* line = engine.CreateObject("line");
    auto* l = line->Add<Polyline>();
    l->SetPositions({{0, 0}, {1, 1}});
    l->drawOrder = 2;
    // Canvases: order 2 is drawn after order 1 even though it was made first.
    SceneObject* top = engine.CreateObject("topCanvas");
    top->Add<Canvas>()->drawOrder = 2;
    SceneObject* topImg = engine.CreateObject("topImage", top);
    topImg->Add<UiRect>();
    topImg->Add<Image>();
    SceneObject* low = engine.CreateObject("lowCanvas");
    low->Add<Canvas>()->drawOrder = 1;
    SceneObject* panel = engine.CreateObject("panel", low);
    panel->Add<UiRect>();
    panel->Add<Image>();
    SceneObject* caption = engine.CreateObject("caption", panel);
    caption->Add<UiRect>();
    caption->Add<Text>()->text = "hi";
    EXPECT_EQ(Order(), (std::vector<std::string>{"backA", "backB", "label", "line", "front",
                                                 "panel", "caption", "topImage"}));
}

// One way of hiding either the sprite or the image. The callback is a plain function pointer, so
// the lambdas given for it cannot capture; they get all they may change as arguments.
struct SkipCase {
    const char* name;
    void (*spoil)(SceneObject& spriteObj, SpriteView& r, SceneObject& imageObj, Image& img);
};

// Frame derives from ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Skipped : public Frame, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skipped, InactiveOrDisabledIsNotDrawn) {
    SpriteView* r = MakeSprite("sprite", 0);
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* imgObj = engine.CreateObject("image", canvas);
    imgObj->Add<UiRect>();
    Image* img = imgObj->Add<Image>();
    MakeSprite("other", 0);
    ASSERT_EQ(Order(), (std::vector<std::string>{"sprite", "other", "image"}));
    GetParam().spoil(*r->sceneObject(), *r, *imgObj, *img);
    const auto order = Order();
    // Both were drawn before, so the sum falls from 2 to 1: a case must hide its target and leave
    // the other one. The sprite "other" must stay in any case.
    EXPECT_EQ(std::count(order.begin(), order.end(), "sprite") +
                  std::count(order.begin(), order.end(), "image"),
              1)
        << GetParam().name;
    EXPECT_NE(std::find(order.begin(), order.end(), "other"), order.end());
}

INSTANTIATE_TEST_SUITE_P(
    Render, Skipped,
    ::testing::Values(
        SkipCase{"spriteObjectInactive",
                 [](SceneObject& o, SpriteView&, SceneObject&, Image&) { o.Activate(false); }},
        SkipCase{"spriteDisabled",
                 [](SceneObject&, SpriteView& r, SceneObject&, Image&) { r.SetEnabled(false); }},
        SkipCase{"imageObjectInactive",
                 [](SceneObject&, SpriteView&, SceneObject& o, Image&) { o.Activate(false); }},
        SkipCase{"imageDisabled",
                 [](SceneObject&, SpriteView&, SceneObject&, Image& i) { i.SetEnabled(false); }},
        SkipCase{"canvasDisabled", [](SceneObject&, SpriteView&, SceneObject& o,
                                      Image&) { o.parent()->Get<Canvas>()->SetEnabled(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

// The sprite itself stays active and enabled, so only the missing camera can empty the list.
TEST_F(Frame, NothingInTheWorldWithoutACamera) {
    MakeSprite("sprite", 0);
    camera->SetEnabled(false);
    const DrawList list = Build();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_TRUE(list.items.empty());
}

TEST_F(Frame, CameraMapsWorldUnitsToTargetPixels) {
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    camera->transform().SetPosition({1, 0, -10});
    SpriteView* r = MakeSprite("sprite", 0);
    r->size = {2, 1};
    r->sceneObject()->transform().SetPosition({2, 3, 0});
    r->sceneObject()->transform().SetLocalScale({-1, 2, 1});
    // The target's centre is (270, 480) and the camera stands at x 1. The sprite at (2, 3) is thus
    // 1 unit right and 3 up: 50 and 150 pixels from the centre, with y growing upwards.
    const DrawList list = Build(540, 960);  // 50 px per unit
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.clear, camera->backgroundColor);
    const DrawItem& it = list.items[0];
    EXPECT_FLOAT_EQ(it.center.x, 270 + 50);
    EXPECT_FLOAT_EQ(it.center.y, 480 + 150);
    // Size times scale is 2 x 1 units by 1 x 2 units, so 100 pixels each way. The sign of the
    // scale does not reach the size; it goes into the mirrored flag.
    EXPECT_FLOAT_EQ(it.size.x, 100);
    EXPECT_FLOAT_EQ(it.size.y, 100);
    EXPECT_TRUE(it.mirrored);  // a negative x scale mirrors
}

TEST_F(Frame, WaterIsDrawnLargerThanItsSize) {
    SpriteView* r = MakeSprite("drop", 0);
    r->sprite = {"water"};
    r->size = {0.2f, 0.2f};
    const DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    // 0.2 units are 20 pixels at this target, before the extra scale for water.
    EXPECT_NEAR(list.items[0].size.x, 0.2f * 100 * kWaterDrawScale, 1e-3);
}

// Alpha of picture pixel (x, y), y up, of a premultiplied RGBA picture.
int PictureAlpha(const DrawPicture& pic, int x, int y) {
    // Rows are stored top first while y counts from the bottom, hence the flip: in a picture 960
    // high, y 455 is row 504. The pixel must lie inside the picture.
    const std::uint32_t p =
        pic.rgba[static_cast<std::size_t>((pic.height - 1 - y) * pic.width + x)];
    // Alpha is the top byte of the packed pixel.
    return static_cast<int>((p >> 24) & 0xFFu);
}

TEST_F(Frame, ContainerFillIsDrawnAsLiquidUpToItsLevel) {
    // A 2 x 2 unit box at the origin, half full: water from y -1 to 0.
    auto* fill = engine.CreateObject("glass")->Add<LiquidFill>();
    fill->size = {2, 2};
    fill->level = 0.5f;
    const DrawList list = Build(540, 960);  // 50 px per unit, origin at (270, 480)
    ASSERT_EQ(list.pictures.size(), 1u);
    const DrawPicture& pic = list.pictures[0];
    // The box covers x 220 to 320 and y 430 to 530, with water up to y 480. The four probes are
    // the middle of the water, a point 5 pixels above the floor, the empty half above the surface,
    // and a point 20 pixels outside the right wall at water height. They use target coordinates as
    // picture coordinates.
    EXPECT_GT(PictureAlpha(pic, 270, 480 - 25), 150);
    EXPECT_GT(PictureAlpha(pic, 250, 480 - 45), 150);
    EXPECT_EQ(PictureAlpha(pic, 270, 480 + 25), 0);
    EXPECT_EQ(PictureAlpha(pic, 270 + 70, 480 - 25), 0);

    fill->level = 0;
    EXPECT_TRUE(Build(540, 960).pictures.empty()) << "an empty container draws nothing";
}

TEST_F(Frame, UiRectanglesScaleToTheTarget) {
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* o = engine.CreateObject("bar", canvas);
    auto* rt = o->Add<UiRect>();
    // With anchors and pivot at the lower left, the offset is the bar's lower left corner. In
    // reference pixels its centre is (100 + 200, 200 + 50) = (300, 250), which halves to (150,
    // 125) on this target.
    rt->anchorLow = rt->anchorHigh = {0, 0};
    rt->pivot = {0, 0};
    rt->anchorOffset = {100, 200};
    rt->size = {400, 100};
    auto* img = o->Add<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillShape::Radial;
    img->fillLevel = 0.25f;
    const DrawList list = Build(540, 960);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_TRUE(it.ui);
    EXPECT_FLOAT_EQ(it.center.x, 150);
    EXPECT_FLOAT_EQ(it.center.y, 125);
    EXPECT_FLOAT_EQ(it.size.x, 200);
    EXPECT_EQ(it.fill, DrawItem::Fill::Radial);
    EXPECT_FLOAT_EQ(it.fillLevel, 0.25f);
    EXPECT_EQ(it.sprite, "box");  // an image without a picture is a plain box
}

TEST_F(Frame, PressedAndDisabledButtonsLookDifferent) {
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* o = engine.CreateObject("button", canvas);
    o->Add<UiRect>();
    o->Add<Image>();
    auto* b = o->Add<Button>();
    // The colour is copied because the list it comes from is a temporary. Using at() makes an
    // empty list fail with an exception instead of reading past its end.
    const Color normal = Build().items.at(0).color;
    b->interactable = false;
    const Color disabled = Build().items.at(0).color;
    EXPECT_LT(disabled.a, normal.a);
    EXPECT_LT(disabled.r, normal.r);
}

class Particles : public Frame {
  protected:
    // With these values a playing effect levels off at 50 x 0.5 = 25 live particles, and the last
    // one dies 1.5 s after Play if it does not loop.
    ParticleEffect* MakeEffect() {
        auto* e = engine.CreateObject("fx")->Add<ParticleEffect>();
        e->rate = 50;
        e->duration = 1;
        e->lifetime = 0.5f;
        return e;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole number of ticks, so a quotient just below 40
        // still gives 40 for 0.8 s.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) engine.Tick(0.02);
    }
};

TEST_F(Particles, NoneBeforePlayThenRateTimesLifetimeThenNoneAfterTheEnd) {
    ParticleEffect* e = MakeEffect();
    Run(0.3);
    EXPECT_TRUE(Build().items.empty());
    e->Play();
    Run(0.8);
    const auto alive = Build().items.size();
    // 0.8 s is longer than one lifetime, so as many particles die as are born; the margin of 2
    // covers those at the edges.
    EXPECT_NEAR(static_cast<double>(alive), 50 * 0.5, 2);
    Run(0.8);  // emission ended at 1 s; the last ones are gone by 1.5 s
    EXPECT_TRUE(Build().items.empty());
}

TEST_F(Particles, StopEndsEmissionButLetsTheLastOnesFade) {
    ParticleEffect* e = MakeEffect();
    e->looping = true;
    e->Play();
    // Two seconds is past the duration of 1 s, so only looping keeps particles coming until Stop.
    Run(2);
    e->Stop();
    EXPECT_FALSE(Build().items.empty());
    Run(0.6);
    EXPECT_TRUE(Build().items.empty());
}

TEST_F(Particles, SameClockSameParticles) {
    ParticleEffect* e = MakeEffect();
    e->style = ParticleEffect::Style::Confetti;
    e->Play();
    Run(0.4);
    // Two builds with no tick between them must agree exactly: building may neither advance the
    // effect nor draw fresh random values.
    const DrawList a = Build(), b = Build();
    ASSERT_EQ(a.items.size(), b.items.size());
    ASSERT_FALSE(a.items.empty());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].center, b.items[i].center);
        EXPECT_EQ(a.items[i].color, b.items[i].color);
    }
    // They move as the clock runs.
    Run(0.02);
    const DrawList c = Build();
    EXPECT_NE(a.items.back().center, c.items.back().center);
}

// An effect placed on a page (it has a rectangle on a canvas) takes its values in reference
// pixels and draws in front of the page around its rectangle's centre, not as world-sized
// shapes behind it.
TEST_F(Particles, AnEffectOnAPageDrawsWithItInPixels) {
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* page = engine.CreateObject("page", canvas);
    page->Add<UiRect>()->size = {1080, 1920};
    page->Add<Image>();
    SceneObject* fx = engine.CreateObject("fx", page);
    fx->Add<UiRect>()->anchorOffset = {0, 400};  // centre (540, 1360)
    auto* e = fx->Add<ParticleEffect>();
    e->style = ParticleEffect::Style::Sparkle;
    e->rate = 50;
    e->lifetime = 0.5f;
    e->speed = 160;
    e->size = 16;
    e->Play();
    Run(0.4);
    DrawList list;
    BuildDrawList(engine, 540, 960, list);  // half the reference canvas
    ASSERT_GE(list.items.size(), 2u);
    EXPECT_EQ(list.items.front().source->sceneObject()->name, "page") << "the page first";
    int particles = 0;
    for (const DrawItem& it : list.items) {
        if (it.source != e) continue;
        ++particles;
        EXPECT_TRUE(it.ui);
        EXPECT_LE(it.size.x, 16 * 1.25f * 0.5f + 1e-3) << "16 reference pixels at most, halved";
        // The allowed distance is 160 x 0.6 x 0.5 s of life, halved for the target: 24 pixels,
        // plus 1 for rounding.
        EXPECT_NEAR(it.center.x, 270, 160 * 0.6f * 0.5f * 0.5f + 1);
        EXPECT_NEAR(it.center.y, 680, 160 * 0.6f * 0.5f * 0.5f + 1);
    }
    EXPECT_GT(particles, 10);
}

TEST_F(Frame, ToggleShowsItsOnOrOffChild) {
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->Add<Canvas>();
    SceneObject* toggle = engine.CreateObject("toggle", canvas);
    toggle->Add<UiRect>();
    auto* anim = toggle->Add<AnimationController>();
    // The child names matter: the switch "isOn" picks between the children called "on" and "off".
    // No tick follows SetSwitch, so the next build must already show the change.
    for (const char* n : {"on", "off"}) {
        SceneObject* c = engine.CreateObject(n, toggle);
        c->Add<UiRect>();
        c->Add<Image>();
    }
    anim->SetSwitch("isOn", true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"on"}));
    anim->SetSwitch("isOn", false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"off"}));
}

TEST_F(Frame, HurtTriggerShakesAndTintsForAShortWhile) {
    SpriteView* r = MakeSprite("boss", 0);
    auto* anim = r->sceneObject()->Add<AnimationController>();
    const Vec2 rest = Build().items.at(0).center;
    anim->FireTrigger("hurt");
    // Three ticks put the build 0.06 s after the trigger, while the shake still runs. The 20
    // further ticks below bring it to 0.46 s, when position and colour must be back exactly, with
    // no offset left over.
    for (int i = 0; i < 3; ++i) engine.Tick(0.02);
    const DrawItem hit = Build().items.at(0);
    EXPECT_NE(hit.center, rest);
    EXPECT_LT(hit.color.g, 1);
    EXPECT_EQ(anim->TriggerCount("hurt"), 0);  // the renderer took it
    for (int i = 0; i < 20; ++i) engine.Tick(0.02);
    const DrawItem after = Build().items.at(0);
    EXPECT_EQ(after.center, rest);
    EXPECT_EQ(after.color, r->color);
}

}  // namespace
}  // namespace sluice
