// The ring handle a level puts on each pin: at the end the pin is pulled towards, sized from the
// pin's thickness however the pin lies (a standing gate once got a ring from its height, a
// huge one that hid the tank).
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/LevelControls.h"
#include "level_play/pins/PinPuller.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderers.h"

namespace {

using sluice::SceneObject;
using sluice::Vec2;
using sluice::Vec3;

struct PinCase {
    const char* name;
    Vec2 size;      // the pin's picture, world units
    Vec3 target;    // where it is pulled, from the pin's centre
    Vec2 handleAt;  // expected place of the ring, from the pin's centre
};

class PinHandle : public ::testing::TestWithParam<PinCase> {};

TEST_P(PinHandle, SitsAtTheEndPulledTowardsAndFitsThePin) {
    const PinCase c = GetParam();
    sluice::Engine engine;
    engine.scenes().Register("level", 0, [&](sluice::Scene& s) {
        SceneObject* root = s.CreateObject("level_11");
        SceneObject* pin = s.CreateObject("gate", root);
        pin->Add<sluice::SpriteView>()->size = c.size;
        SceneObject* target = s.CreateObject("target", root);
        target->transform().SetPosition(c.target);
        pin->Add<game::PinPuller>()->targetPoint = target;
        game::ShowLevelControls(s, *root);
    });
    engine.scenes().Load("level");
    engine.Tick();
    SceneObject* handle = engine.Find("handle");
    ASSERT_NE(handle, nullptr);
    const Vec2 ring = handle->Get<sluice::SpriteView>()->size;
    EXPECT_NEAR(ring.x, 0.26f * 2.2f, 1e-4f) << "2.2 times the pin's thickness";
    const Vec3 at = handle->transform().localPosition();
    EXPECT_NEAR(at.x, c.handleAt.x, 1e-3f);
    EXPECT_NEAR(at.y, c.handleAt.y, 1e-3f);
}

// A 2.4-unit pin 0.26 thick: the ring (0.572) sits 1.2 - 0.2 = 1.0 from the centre along it.
INSTANTIATE_TEST_SUITE_P(
    Pins, PinHandle,
    ::testing::Values(PinCase{"LyingPulledRight", {2.4f, 0.26f}, {3, 0.5f, 0}, {1.0f, 0}},
                      PinCase{"LyingPulledLeft", {2.4f, 0.26f}, {-3, 0, 0}, {-1.0f, 0}},
                      PinCase{"StandingPulledUp", {0.26f, 2.4f}, {0.2f, 3, 0}, {0, 1.0f}},
                      PinCase{"StandingPulledDown", {0.26f, 2.4f}, {0, -3, 0}, {0, -1.0f}},
                      PinCase{"LyingPulledUp", {2.4f, 0.26f}, {0, 3, 0}, {0, 0.13f}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
