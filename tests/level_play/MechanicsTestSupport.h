#pragma once
// A small level world for the pin, pipe, prop, hint and timer tests: an engine at 60 frames
// a second with physics, a portrait camera at the origin (1080 x 1920 px show 10.8 x 19.2
// units, so 100 px are one unit) and pointer helpers in world units.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "LevelPlayDoubles.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/settings/StoredSettings.h"

namespace mechanics_test {

using sluice::SceneObject;
using sluice::Vec2;
using sluice::Vec3;

class MechanicsTest : public ::testing::Test {
  protected:
    MechanicsTest() {
        level_play_test::ResetLevelPlay(ui);
        sluice::StoredSettings::Install(nullptr);
        game::GameManager::play.gameActive = true;
        auto* cam = engine.CreateObject("Main Camera")->Add<sluice::Camera>();
        cam->halfHeight = 9.6f;
        camera = cam;
    }
    ~MechanicsTest() override { level_play_test::ResetLevelPlay(nullptr); }

    // An object built in one go, so its components see their settings when created.
    SceneObject* Make(const std::string& name, Vec3 at, SceneObject* parent = nullptr,
                      const std::function<void(SceneObject&)>& setUp = {}) {
        engine.BeginConstruction();
        SceneObject* o = engine.CreateObject(name, parent);
        o->transform().SetPosition(at);
        if (setUp) setUp(*o);
        engine.EndConstruction();
        return o;
    }
    SceneObject* Point(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
        return Make(name, at, parent);
    }
    static sluice::BoxShape* Box(SceneObject& o, Vec2 size) {
        auto* box = o.Add<sluice::BoxShape>();
        box->size = size;
        return box;
    }

    Vec2 Screen(Vec3 world) const { return camera->WorldToScreen(world).xy(); }

    void Queue(sluice::InputEvent::Type type, Vec2 screen) {
        sluice::InputEvent e;
        e.type = type;
        e.screen = screen;
        engine.input().Queue(e);
    }
    // Each of these takes effect on the next frame and runs it.
    void PressScreen(Vec2 s) {
        Queue(sluice::InputEvent::Type::PointerDown, s);
        engine.Tick();
    }
    void MoveScreen(Vec2 s) {
        Queue(sluice::InputEvent::Type::PointerMove, s);
        engine.Tick();
    }
    void ReleaseScreen(Vec2 s) {
        Queue(sluice::InputEvent::Type::PointerUp, s);
        engine.Tick();
    }
    void Press(Vec3 w) { PressScreen(Screen(w)); }
    void Move(Vec3 w) { MoveScreen(Screen(w)); }
    void Release(Vec3 w) { ReleaseScreen(Screen(w)); }
    void Tap(Vec3 w) {
        Press(w);
        Release(w);
    }
    void Key(sluice::Key k) {
        sluice::InputEvent down;
        down.type = sluice::InputEvent::Type::KeyDown;
        down.key = k;
        engine.input().Queue(down);
        sluice::InputEvent up = down;
        up.type = sluice::InputEvent::Type::KeyUp;
        engine.Tick();
        engine.input().Queue(up);
        engine.Tick();
    }

    void Frames(int n) { engine.RunFrames(n); }
    // Runs whole frames for about that much game time.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5)); }
    double Now() const { return engine.clock().time; }

    sluice::Engine engine;
    sluice::PhysicsSystem physics{engine};
    sluice::Camera* camera = nullptr;
    level_play_test::RecordingScreens screensDouble;
    level_play_test::RecordingScreens* ui = &screensDouble;
};

}  // namespace mechanics_test
