// The order in which the engine calls the moments of a component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sluice {
namespace {

// Global rather than held by the recorder, so that the events can still be read after the
// component is freed.
std::vector<std::string> g_events;

// The moments other than physics steps, whose count depends on the frame times.
std::vector<std::string> WithoutSteps() {
    std::vector<std::string> out;
    for (const auto& e : g_events)
        if (e.find("EveryPhysicsStep") == std::string::npos) out.push_back(e);
    return out;
}

class Recorder : public ComponentOf<Recorder> {
  public:
    std::string tag = "r";
    void OnCreated() override { g_events.push_back(tag + ":OnCreated"); }
    void OnBecameActive() override { g_events.push_back(tag + ":OnBecameActive"); }
    void BeforeFirstFrame() override { g_events.push_back(tag + ":BeforeFirstFrame"); }
    void EveryFrame() override { g_events.push_back(tag + ":EveryFrame"); }
    void AfterEveryFrame() override { g_events.push_back(tag + ":AfterEveryFrame"); }
    void EveryPhysicsStep() override { g_events.push_back(tag + ":EveryPhysicsStep"); }
    void OnBecameInactive() override { g_events.push_back(tag + ":OnBecameInactive"); }
    void OnDestroyed() override { g_events.push_back(tag + ":OnDestroyed"); }
};

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        engine.scenes().Register("empty", 0, [](Scene&) {});
        engine.scenes().Load("empty");
        // Makes the empty scene active before objects are created. The second clear below drops
        // whatever this frame logged.
        engine.Tick();
        g_events.clear();
    }
    Engine engine;
};

TEST_F(Lifecycle, ActiveObjectCreatedAtRunTime) {
    SceneObject* o = engine.CreateObject("o");
    o->Add<Recorder>();
    // On an active object in a running scene, both moments come inside Add itself, before any
    // frame. BeforeFirstFrame waits for the next Tick.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:OnCreated", "r:OnBecameActive"}));
    g_events.clear();
    engine.Tick(0.01);  // with the 1/60 s left from the set-up frame: exactly one 0.02 s step
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:BeforeFirstFrame", "r:EveryPhysicsStep",
                                                  "r:EveryFrame", "r:AfterEveryFrame"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
    SceneObject* o = engine.CreateObject("o");
    o->Activate(false);
    o->Add<Recorder>();
    engine.Tick();
    EXPECT_TRUE(g_events.empty());
    o->Activate(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:OnCreated", "r:OnBecameActive"}));
    g_events.clear();
    o->Activate(false);
    o->Activate(true);
    // OnCreated comes once in a component's life, so a second activation brings only
    // OnBecameActive.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:OnBecameInactive", "r:OnBecameActive"}));
}

TEST_F(Lifecycle, InactiveParentHoldsChildren) {
    SceneObject* parent = engine.CreateObject("p");
    parent->Activate(false);
    SceneObject* child = engine.CreateObject("c", parent);
    child->Add<Recorder>()->tag = "c";
    // The child's own switch was never turned off; the inactive parent alone keeps it out, and
    // holds back its OnCreated as well.
    EXPECT_FALSE(child->activeInTree());
    engine.Tick();
    EXPECT_TRUE(g_events.empty());
    parent->Activate(true);
    engine.Tick();
    EXPECT_EQ(WithoutSteps(),
              (std::vector<std::string>{"c:OnCreated", "c:OnBecameActive", "c:BeforeFirstFrame",
                                        "c:EveryFrame", "c:AfterEveryFrame"}));
}

TEST_F(Lifecycle, DeactivationStopsUpdatesAndSequences) {
    SceneObject* o = engine.CreateObject("o");
    auto* r = o->Add<Recorder>();
    int steps = 0;
    // The counter is passed as a parameter, not captured. The lambda object is gone at the end of
    // this statement, while the sequence lives on in its own frame, so a capture would dangle
    // after the first wait.
    r->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(steps));
    engine.Tick();
    // Taken after a frame in which the sequence ran, so any later step would show as a difference.
    const int before = steps;
    o->Activate(false);
    g_events.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(steps, before);
    o->Activate(true);
    engine.RunFrames(2);
    EXPECT_EQ(steps, before) << "a sequence ended by deactivation does not come back";
}

// Lives in the test body, outside the sequence, so it can be read after the sequence's frame is
// gone.
struct Probe {
    bool resumed = false;
    bool frameGone = false;
};
struct FrameGuard {
    Probe* p;
    // Runs when the sequence's frame is destroyed, even if the sequence is still suspended in a
    // wait and never reaches its end.
    ~FrameGuard() { p->frameGone = true; }
};

TEST_F(Lifecycle, DestroyWhileASequenceWaits) {
    SceneObject* o = engine.CreateObject("o");
    auto* r = o->Add<Recorder>();
    Probe probe;
    r->StartRoutine([](Probe& p) -> Routine {
        FrameGuard guard{&p};
        co_await WaitSeconds(1.0f);
        p.resumed = true;
    }(probe));
    engine.Tick();
    g_events.clear();
    Ref<SceneObject> ref(o);
    engine.Destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the frame's destruction point";
    engine.Tick();
    EXPECT_FALSE(ref);
    // The object still gets its full frame after Destroy is called; its leaving moments come after
    // AfterEveryFrame. BeforeFirstFrame is absent because it already ran in the earlier Tick.
    EXPECT_EQ(WithoutSteps(), (std::vector<std::string>{"r:EveryFrame", "r:AfterEveryFrame",
                                                        "r:OnBecameInactive", "r:OnDestroyed"}));
    EXPECT_TRUE(probe.frameGone);
    // 120 frames are two seconds, well past the one-second wait, so a sequence that was still
    // scheduled would have resumed by now.
    engine.RunFrames(120);
    EXPECT_FALSE(probe.resumed);
}

// Within each moment, a parent's components come in the order they were added, followed by those
// of its children. One moment is finished for the whole subtree before the next begins, so p1 is
// not told OnDestroyed until c has had OnBecameInactive.
TEST_F(Lifecycle, DeactivatingAndDestroyingReachEveryComponentOfTheSubtree) {
    SceneObject* parent = engine.CreateObject("p");
    parent->Add<Recorder>()->tag = "p1";
    parent->Add<Recorder>()->tag = "p2";
    SceneObject* child = engine.CreateObject("c", parent);
    child->Add<Recorder>()->tag = "c";
    engine.Tick();
    g_events.clear();
    parent->Activate(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p1:OnBecameInactive", "p2:OnBecameInactive",
                                                  "c:OnBecameInactive"}));
    parent->Activate(true);
    g_events.clear();
    engine.Destroy(parent);
    engine.Tick();
    EXPECT_EQ(
        WithoutSteps(),
        (std::vector<std::string>{
            "p1:EveryFrame", "p2:EveryFrame", "c:EveryFrame", "p1:AfterEveryFrame",
            "p2:AfterEveryFrame", "c:AfterEveryFrame", "p1:OnBecameInactive", "p2:OnBecameInactive",
            "c:OnBecameInactive", "p1:OnDestroyed", "p2:OnDestroyed", "c:OnDestroyed"}));
}

TEST_F(Lifecycle, DelayedDestroyOnGameTime) {
    SceneObject* o = engine.CreateObject("o");
    Ref<SceneObject> ref(o);
    engine.Destroy(o, 0.5f);
    // Half a second at 60 frames per second is 30 frames: the object is still there after 29 and
    // gone after the 30th.
    engine.RunFrames(29);
    EXPECT_TRUE(ref);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SceneDataWakesOnlyAfterTheWholeTreeExists) {
    struct Reader : ComponentOf<Reader> {
        SceneObject* other = nullptr;
        std::string seen;
        // Records what is known at the moment of waking. If OnCreated ran inside Add, as it does
        // for objects made at run time, other would not be set yet and this would read "null".
        void OnCreated() override { seen = other ? other->name : "null"; }
    };
    Reader* reader = nullptr;
    engine.scenes().Register("built", 1, [&](Scene& s) {
        SceneObject* a = s.CreateObject("a");
        reader = a->Add<Reader>();
        reader->other = s.CreateObject("b");  // set after the component was added
    });
    engine.scenes().Load("built");
    engine.Tick();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, "b");
}

TEST_F(Lifecycle, CloneCopiesSettingsAndChildren) {
    SceneObject* original = engine.CreateObject("drop");
    original->layer = 9;
    original->tag = "Water";
    original->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    original->Add<Recorder>()->tag = "drop";
    SceneObject* child = engine.CreateObject("shine", original);
    child->transform().SetLocalPosition({1, 0, 0});
    g_events.clear();

    SceneObject* copy = engine.Clone(*original, {5, 5, 0}, 90, nullptr);
    EXPECT_EQ(copy->name, "drop(Clone)");
    EXPECT_EQ(copy->layer, 9);
    EXPECT_EQ(copy->tag, "Water");
    EXPECT_EQ(copy->Get<Recorder>()->tag, "drop");
    ASSERT_EQ(copy->children().size(), 1u);
    const Vec3 childWorld = copy->children()[0]->transform().position();
    EXPECT_NEAR(childWorld.x, 5.0f, 1e-5f);  // 1 unit along the rotated, scaled x axis
    EXPECT_NEAR(childWorld.y, 5.2f, 1e-5f);
    // The copy logs as "drop", so the tag was copied before OnCreated ran. The original logged as
    // "r", since its tag was set only after Add had returned.
    EXPECT_EQ(g_events, (std::vector<std::string>{"drop:OnCreated", "drop:OnBecameActive"}));
}

TEST_F(Lifecycle, RefReadsNullAfterDestroy) {
    SceneObject* o = engine.CreateObject("o");
    auto* r = o->Add<Recorder>();
    // A Ref can follow a component as well as an object, and turns null when the owning object is
    // destroyed.
    Ref<Recorder> ref(r);
    engine.Destroy(o);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Transform, WorldAndLocalRoundTrip) {
    Engine engine;
    engine.scenes().Register("s", 0, [](Scene&) {});
    engine.scenes().Load("s");
    engine.Tick();
    SceneObject* p = engine.CreateObject("p");
    p->transform().SetLocalPosition({2, 1, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    SceneObject* c = engine.CreateObject("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The child's offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved
    // by the parent's (2, 1), which gives (2, 3).
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    // A direction follows the rotation only: its length stays 1 although the parent is scaled by
    // 2.
    const Vec3 right = c->transform().right();
    EXPECT_NEAR(right.x, 0, 1e-6);
    EXPECT_NEAR(right.y, 1, 1e-6);
    // Sets a world position, so the parent's transform has to be undone to store it: world (0, 0)
    // becomes local (-0.5, 1).
    c->transform().SetPosition({0, 0, 0});
    const Vec3 back = c->transform().position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // Leaving the parent keeps the pose in the world. The rotation of 90 and the scale of 2 that
    // came from the parent become the child's own local values.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().localRotation(), 90, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
}

}  // namespace
}  // namespace sluice
