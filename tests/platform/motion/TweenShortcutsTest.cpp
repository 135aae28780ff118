// Tween shortcuts on scene objects: they reach their values on the game clock and end with
// the object they belong to.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

class Shortcuts : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("t", 0, [](Scene&) {});
        engine.scenes().Load("t");
        engine.Tick(0.02);
        o = engine.CreateObject("o");
    }
    void Run(double s) {
        // Adding 0.5 rounds to the nearest frame count. A quotient that lands just under 30, as
        // 0.6 / 0.02 may, would otherwise be truncated to 29.
        for (int i = 0; i < static_cast<int>(s / 0.02 + 0.5); ++i) engine.Tick(0.02);
    }
    Engine engine;
    // Created by the engine and destroyed through it, so the fixture never deletes it.
    SceneObject* o = nullptr;
};

TEST_F(Shortcuts, ReachTheirEndValues) {
    SceneObject* parent = engine.CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* child = engine.CreateObject("c", parent);
    auto* rt = o->Add<UiRect>();
    auto* img = o->Add<Image>();
    // Starts outside the range 0 to 50, so the final value must have come from the callback.
    float counted = -1;
    MoveTo(child->transform(), {1, 2, 0}, 0.5f);
    ScaleTo(o->transform(), 2.0f, 0.5f);
    SlideTo(*rt, {30, 40}, 0.5f);
    FadeTo(*img, 0.25f, 0.5f);
    ValueTo(*img, 0, 50, 0.5f, [&](float v) { counted = v; });
    // Runs 0.1 s past the 0.5 s tweens, so the checks see end values and not a step on the way.
    Run(0.6);
    EXPECT_EQ(child->transform().position(), (Vec3{1, 2, 0}));
    // MoveTo works in world space: with the parent at x = 10, world x = 1 is local x = 1 - 10 =
    // -9.
    EXPECT_EQ(child->transform().localPosition(), (Vec3{-9, 2, 0}));
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(rt->anchorOffset, (Vec2{30, 40}));
    EXPECT_FLOAT_EQ(img->color.a, 0.25f);
    EXPECT_FLOAT_EQ(counted, 50);
}

TEST_F(Shortcuts, FromWritesTheStartAndReturns) {
    o->transform().SetLocalScale({1, 1, 1});
    ScaleFrom(o->transform(), {0, 0, 0}, 0.4f);
    // Checked before any tick, so the call itself must write the start scale. The scale held
    // before the call becomes the end value.
    EXPECT_EQ(o->transform().localScale(), (Vec3{0, 0, 0}));
    Run(0.5);
    EXPECT_EQ(o->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Shortcuts, PunchLandsOnTheStartScale) {
    PunchScale(o->transform(), {0.3f, 0.3f, 0}, 0.5f, 8, 0.5f);
    // 0.2 s is inside the 0.5 s punch; the later 0.4 s brings the total to 0.6 s, past its end.
    Run(0.2);
    EXPECT_NE(o->transform().localScale(), Vec3::One());
    Run(0.4);
    EXPECT_EQ(o->transform().localScale(), Vec3::One());
}

TEST_F(Shortcuts, DestroyingTheObjectKillsItsTweens) {
    auto* img = o->Add<Image>();
    int received = 0;
    Tween move = MoveTo(o->transform(), {5, 0, 0}, 1);
    // The fade and the counter are started on the image, not on the object, yet must end with the
    // object that holds it.
    Tween fade = FadeTo(*img, 0, 1);
    Tween count = ValueTo(*img, 0, 1, 1, [&](float) { ++received; });
    Run(0.1);
    engine.Destroy(o);
    engine.Tick(0.02);
    // The tweens last 1 s and only about 0.12 s has run, so they cannot have ended by themselves.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(count.IsActive());
    const int before = received;
    Run(0.2);
    EXPECT_EQ(received, before);
}

}  // namespace
}  // namespace sluice
