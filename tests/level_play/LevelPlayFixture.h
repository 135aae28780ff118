/*
 * Builds a level in code, hands it to a session and plays it frame by frame. A test makes its
 * level roots first, hangs cannons and targets under them, and then calls StartSession, which
 * lists just the roots made by then. The pointer and key helpers only queue events, so nothing
 * reacts until RunFor or RunUntil ticks the engine. Level play's static state is reset both before
 * and after a test, because the doubles it points at live inside the fixture.
 */
#pragma once
// Small level scenes built in code for the level-play tests: a camera, recording screens and
// ads, level roots with a cannon and a target, and a session. Everything runs on the
// engine's fixed-step game clock (frames of 1/60 s, physics steps of 0.02 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LevelPlayDoubles.h"
#include "level_play/cannon/WaterCreator.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelInfo.h"
#include "level_play/target/WaterTrigger.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "progression/UpgradeHandler.h"

namespace level_play_test {

using namespace game;

using game::HelpHandler;

using sluice::SceneObject;
using sluice::Vec2;
using sluice::Vec3;

// Stands in the session's help handler slot. Both overrides only note the game time of the call,
// so a test can check how often and when help was asked for.
class RecordingHelp : public sluice::ComponentOf<RecordingHelp, HelpHandler> {
  public:
    std::vector<double> showHelps, tapValidations;
    void ShowHelps() override { showHelps.push_back(sluice::GameClock::time()); }
    void TapToWaterHelpValidation() override {
        tapValidations.push_back(sluice::GameClock::time());
    }
};

// Borrowed pointers to the parts of one cannon in the scene. They are null until AddCannon fills
// them, and copying the struct copies the pointers, not the cannon.
struct Cannon {
    SceneObject* object = nullptr;
    WaterCreator* creator = nullptr;
    SceneObject* base = nullptr;
    SceneObject* body = nullptr;
    SceneObject* muzzle = nullptr;
    SceneObject* container = nullptr;
    SceneObject* drop = nullptr;  // the particle template
    sluice::WorldText* counter = nullptr;
    sluice::ParticleEffect* spray = nullptr;
};

// The same kind of handle for one target: the trigger under test and the parts it was wired to,
// all null until AddTarget.
struct Target {
    SceneObject* object = nullptr;
    WaterTrigger* trigger = nullptr;
    sluice::WorldText* percent = nullptr;
    sluice::ParticleEffect* splash = nullptr;
    SceneObject* rays = nullptr;
};

class LevelPlayTest : public ::testing::Test {
  protected:
    LevelPlayTest() {
        // The reset also installs no ad framework, so adsDouble hears nothing unless a test
        // installs it after this.
        ResetLevelPlay(ui);
        sluice::StoredSettings::Install(nullptr);
        // A fixed seed makes the random spread and drop sizes the same on every run.
        sluice::Random::Seed(7);

        SceneObject* cam = engine.CreateObject("Main Camera");
        camera = cam->Add<sluice::Camera>();

        SceneObject* helpObject = engine.CreateObject("Help");
        help = helpObject->Add<RecordingHelp>();
    }
    ~LevelPlayTest() override {
        // This body runs before the members are destroyed, so the statics let go of screensDouble
        // while it still exists.
        ResetLevelPlay(nullptr);
        sluice::StoredSettings::Install(nullptr);
    }

    // --- scene parts ---

    SceneObject* AddLevelRoot() {
        // Names count from one: the first root is "level_1".
        SceneObject* root = engine.CreateObject("level_" + std::to_string(roots.size() + 1));
        // Switched off before anything is added, so the level stays inactive while a test is still
        // building it.
        root->Activate(false);
        root->Add<LevelInfo>();
        roots.push_back(root);
        return root;
    }

    // A cannon at `at` whose muzzle points along aimDeg (0: right), with a small-drop
    // template (circle collider, dynamic body, layer 9) under an inactive holder.
    Cannon AddCannon(SceneObject* root, Vec3 at = {0, 0, 0}, float aimDeg = 0) {
        Cannon c;
        c.object = engine.CreateObject("cannon", root);
        c.object->transform().SetPosition(at);
        c.base = engine.CreateObject("cannon Base", c.object);
        c.base->Add<sluice::SpriteView>();
        c.body = engine.CreateObject("Cannon Body", c.object);
        // The body sits on the cannon's own position, so changing its rotation turns the barrel
        // about that point.
        c.body->transform().SetPosition(at);
        c.body->transform().SetRotation(aimDeg);
        c.body->Add<sluice::SpriteView>();
        c.muzzle = engine.CreateObject("genPoint", c.body);
        // Half a unit along the barrel: a cannon at the origin aimed at -90 degrees has its muzzle
        // at (0, -0.5).
        c.muzzle->transform().SetLocalPosition({0.5f, 0, 0});
        c.spray = engine.CreateObject("spray", c.muzzle)->Add<sluice::ParticleEffect>();
        c.counter = engine.CreateObject("counter", c.object)->Add<sluice::WorldText>();
        c.container = engine.CreateObject("waterContainer", root);
        SceneObject* templates = engine.CreateObject("Templates", root);
        // The inactive holder keeps the template itself out of play; poured copies go to the
        // container instead.
        templates->Activate(false);
        c.drop = engine.CreateObject("drop", templates);
        c.drop->layer = 9;
        c.drop->Add<sluice::CircleShape>()->radius = 0.5f;
        c.drop->Add<sluice::Body>();

        c.creator = c.object->Add<WaterCreator>();
        // One template serves all three water slots and the coin slot, so tests tell drops apart
        // by scale, speed and number, not by template.
        c.creator->waterParticle = c.drop;
        c.creator->waterParticle2 = c.drop;
        c.creator->waterParticle3 = c.drop;
        c.creator->coinParticleRef = c.drop;
        c.creator->waterContainer = c.container;
        c.creator->cannonBody = c.body;
        c.creator->countText = c.counter;
        c.creator->genPoint = c.muzzle;
        c.creator->genEffect = c.spray;
        return c;
    }

    // The default box spans y from -7 to -5, straight below a cannon at the origin that aims down.
    Target AddTarget(SceneObject* root, Vec2 centre = {0, -6}, Vec2 size = {2, 2},
                     std::string name = "target") {
        Target t;
        t.object = engine.CreateObject(std::move(name), root);
        t.object->transform().SetPosition(centre);
        auto* box = t.object->Add<sluice::BoxShape>();
        box->size = size;
        // A trigger reports what enters it without stopping it.
        box->isTrigger = true;
        t.percent = engine.CreateObject("percent", t.object)->Add<sluice::WorldText>();
        t.splash = engine.CreateObject("splash", t.object)->Add<sluice::ParticleEffect>();
        t.rays = engine.CreateObject("rays", t.object);
        t.rays->Activate(false);
        t.trigger = t.object->Add<WaterTrigger>();
        t.trigger->_countTxt = t.percent;
        t.trigger->splash = t.splash;
        t.trigger->rays = t.rays;
        return t;
    }

    // The session over the level roots made so far; created (and set up) at once.
    game::GameManager* StartSession(int testingLevel = 0,
                                    const std::function<void(game::GameManager&)>& configure = {}) {
        SceneObject* o = engine.CreateObject("GameManager");
        // Held inactive until the level list, help, camera and the test's own settings are in
        // place, so the session wakes up fully wired.
        o->Activate(false);
        session = o->Add<game::GameManager>();
        session->testingLevel = testingLevel;
        session->_helpHandler = help;
        session->bgCam = camera;
        for (SceneObject* r : roots) session->levelsList.emplace_back(r);
        // Runs after the default wiring, so a test can override any of it.
        if (configure) configure(*session);
        o->Activate(true);
        return session;
    }

    // A fresh, inactive water drop for driving a trigger by hand.
    SceneObject* LooseDrop(int layer = 9) {
        // Parentless and without a body, so no physics step moves it into the target.
        SceneObject* d = engine.CreateObject("loose");
        d->Activate(false);
        d->layer = layer;
        d->Add<sluice::CircleShape>();
        return d;
    }
    // Calls the trigger's handler directly, with no physics step. The drop must have a shape,
    // since the pointer is dereferenced unchecked.
    void Enter(WaterTrigger& t, SceneObject* drop) {
        t.OnTriggerEntered(*drop->Get<sluice::Shape>());
    }
    // Makes a new drop for each entry, so the trigger sees n different objects rather than one
    // object n times.
    void EnterDrops(WaterTrigger& t, int n, int layer = 9) {
        for (int i = 0; i < n; ++i) Enter(t, LooseDrop(layer));
    }

    // --- clock and input ---

    double Now() const { return engine.clock().time; }
    // Runs whole frames until the time is reached: 0.02 s takes two frames of 1/60 s. The small
    // slack stops rounding in the clock from adding a frame when the time is a whole number of
    // frames.
    void RunFor(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) engine.Tick();
    }
    // Tests the condition after each frame, so a frame runs even if it already held. Returns false
    // when time runs out.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = Now() + maxSeconds;
        while (Now() < end) {
            engine.Tick();
            if (done()) return true;
        }
        return false;
    }
    Vec2 ToScreen(Vec2 world) const { return camera->WorldToScreen(world).xy(); }
    // The world point becomes pixels here, when queued, so a later camera move does not shift the
    // event.
    void Queue(sluice::InputEvent::Type type, Vec2 world) {
        sluice::InputEvent e;
        e.type = type;
        e.screen = ToScreen(world);
        engine.input().Queue(e);
    }
    void Press(Vec2 world) { Queue(sluice::InputEvent::Type::PointerDown, world); }
    void Move(Vec2 world) { Queue(sluice::InputEvent::Type::PointerMove, world); }
    void Release(Vec2 world) { Queue(sluice::InputEvent::Type::PointerUp, world); }
    void PressKey(sluice::Key k) {
        sluice::InputEvent e;
        e.type = sluice::InputEvent::Type::KeyDown;
        e.key = k;
        engine.input().Queue(e);
        sluice::InputEvent up = e;
        up.type = sluice::InputEvent::Type::KeyUp;
        // The release is stamped 0.05 s of real time ahead, about three frames, so the key is held
        // for a while instead of going down and up together.
        up.at = engine.clock().realTime + 0.05;
        engine.input().Queue(up);
    }

    int StoredKeys() const {
        return sluice::StoredSettings::GetInt(SaveKeys::keysCollected.name,
                                              SaveKeys::keysCollected.def);
    }

    // Declared first and so destroyed last: the physics system below keeps a reference to it.
    sluice::Engine engine;
    sluice::PhysicsSystem physics{engine};
    sluice::Camera* camera = nullptr;
    RecordingScreens screensDouble;
    RecordingScreens* ui = &screensDouble;
    RecordingAds adsDouble;
    RecordingHelp* help = nullptr;
    std::vector<SceneObject*> roots;
    game::GameManager* session = nullptr;
};

// Collects log lines of one level for the life of a test.
class LogCapture {
  public:
    // Takes over the log sink and keeps the previous one. Lines of other levels are dropped, not
    // passed on. The sink holds this object's address, so the capture must stay where it was made,
    // and nested captures must end in reverse order.
    explicit LogCapture(sluice::LogLevel level) {
        old_ = sluice::Log::SetSink([this, level](sluice::LogLevel l, std::string_view line) {
            if (l == level) lines.emplace_back(line);
        });
    }
    ~LogCapture() { sluice::Log::SetSink(old_); }
    bool Has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Copies of the text, since the sink only receives a view of each line.
    std::vector<std::string> lines;

  private:
    sluice::Log::Sink old_;
};

}  // namespace level_play_test
