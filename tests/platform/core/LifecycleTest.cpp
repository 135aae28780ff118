// The order in which the engine calls the moments of a component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sluice {
namespace {

std::vector<std::string> g_events;

// The moments other than physics steps, whose count depends on the frame times.
std::vector<std::string> WithoutSteps() {
    std::vector<std::string> out;
    for (const auto& e : g_events)
        if (e.find("FixedUpdate") == std::string::npos) out.push_back(e);
    return out;
}

class Recorder : public Behaviour<Recorder> {
public:
    std::string tag = "r";
    void Awake() override { g_events.push_back(tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(tag + ":OnEnable"); }
    void Start() override { g_events.push_back(tag + ":Start"); }
    void Update() override { g_events.push_back(tag + ":Update"); }
    void LateUpdate() override { g_events.push_back(tag + ":LateUpdate"); }
    void FixedUpdate() override { g_events.push_back(tag + ":FixedUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ":OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        engine.scenes().Register("empty", 0, [](Scene&) {});
        engine.scenes().LoadScene("empty");
        engine.Tick();
        g_events.clear();
    }
    Engine engine;
};

TEST_F(Lifecycle, ActiveObjectCreatedAtRunTime) {
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_events.clear();
    engine.Tick(0.01);  // with the 1/60 s left from the set-up frame: exactly one 0.02 s step
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
    GameObject* o = engine.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    engine.Tick();
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_events.clear();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(Lifecycle, InactiveParentHoldsChildren) {
    GameObject* parent = engine.CreateObject("p");
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("c", parent);
    child->AddComponent<Recorder>()->tag = "c";
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Tick();
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    engine.Tick();
    EXPECT_EQ(WithoutSteps(), (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationStopsUpdatesAndSequences) {
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    int steps = 0;
    r->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(steps));
    engine.Tick();
    const int before = steps;
    o->SetActive(false);
    g_events.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(steps, before);
    o->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(steps, before) << "a sequence ended by deactivation does not come back";
}

struct Probe {
    bool resumed = false;
    bool frameGone = false;
};
struct FrameGuard {
    Probe* p;
    ~FrameGuard() { p->frameGone = true; }
};

TEST_F(Lifecycle, DestroyWhileASequenceWaits) {
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Probe probe;
    r->StartCoroutine([](Probe& p) -> Routine {
        FrameGuard guard{&p};
        co_await WaitSeconds(1.0f);
        p.resumed = true;
    }(probe));
    engine.Tick();
    g_events.clear();
    Ref<GameObject> ref(o);
    engine.Destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the frame's destruction point";
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(WithoutSteps(), (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_TRUE(probe.frameGone);
    engine.RunFrames(120);
    EXPECT_FALSE(probe.resumed);
}

TEST_F(Lifecycle, DeactivatingAndDestroyingReachEveryComponentOfTheSubtree) {
    GameObject* parent = engine.CreateObject("p");
    parent->AddComponent<Recorder>()->tag = "p1";
    parent->AddComponent<Recorder>()->tag = "p2";
    GameObject* child = engine.CreateObject("c", parent);
    child->AddComponent<Recorder>()->tag = "c";
    engine.Tick();
    g_events.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p1:OnDisable", "p2:OnDisable", "c:OnDisable"}));
    parent->SetActive(true);
    g_events.clear();
    engine.Destroy(parent);
    engine.Tick();
    EXPECT_EQ(WithoutSteps(), (std::vector<std::string>{"p1:Update", "p2:Update", "c:Update", "p1:LateUpdate",
                                                        "p2:LateUpdate", "c:LateUpdate", "p1:OnDisable", "p2:OnDisable",
                                                        "c:OnDisable", "p1:OnDestroy", "p2:OnDestroy", "c:OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyOnGameTime) {
    GameObject* o = engine.CreateObject("o");
    Ref<GameObject> ref(o);
    engine.Destroy(o, 0.5f);
    engine.RunFrames(29);
    EXPECT_TRUE(ref);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, SceneDataWakesOnlyAfterTheWholeTreeExists) {
    struct Reader : Behaviour<Reader> {
        GameObject* other = nullptr;
        std::string seen;
        void Awake() override { seen = other ? other->name : "null"; }
    };
    Reader* reader = nullptr;
    engine.scenes().Register("built", 1, [&](Scene& s) {
        GameObject* a = s.CreateObject("a");
        reader = a->AddComponent<Reader>();
        reader->other = s.CreateObject("b");  // set after the component was added
    });
    engine.scenes().LoadScene("built");
    engine.Tick();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, "b");
}

TEST_F(Lifecycle, CloneCopiesSettingsAndChildren) {
    GameObject* original = engine.CreateObject("drop");
    original->layer = 9;
    original->tag = "Water";
    original->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    original->AddComponent<Recorder>()->tag = "drop";
    GameObject* child = engine.CreateObject("shine", original);
    child->transform().SetLocalPosition({1, 0, 0});
    g_events.clear();

    GameObject* copy = engine.Instantiate(*original, {5, 5, 0}, 90, nullptr);
    EXPECT_EQ(copy->name, "drop(Clone)");
    EXPECT_EQ(copy->layer, 9);
    EXPECT_EQ(copy->tag, "Water");
    EXPECT_EQ(copy->GetComponent<Recorder>()->tag, "drop");
    ASSERT_EQ(copy->children().size(), 1u);
    const Vec3 childWorld = copy->children()[0]->transform().position();
    EXPECT_NEAR(childWorld.x, 5.0f, 1e-5f);  // 1 unit along the rotated, scaled x axis
    EXPECT_NEAR(childWorld.y, 5.2f, 1e-5f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"drop:Awake", "drop:OnEnable"}));
}

TEST_F(Lifecycle, RefReadsNullAfterDestroy) {
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    engine.Destroy(o);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Transform, WorldAndLocalRoundTrip) {
    Engine engine;
    engine.scenes().Register("s", 0, [](Scene&) {});
    engine.scenes().LoadScene("s");
    engine.Tick();
    GameObject* p = engine.CreateObject("p");
    p->transform().SetLocalPosition({2, 1, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    GameObject* c = engine.CreateObject("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    const Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 3, 1e-5);
    const Vec3 right = c->transform().right();
    EXPECT_NEAR(right.x, 0, 1e-6);
    EXPECT_NEAR(right.y, 1, 1e-6);
    c->transform().SetPosition({0, 0, 0});
    const Vec3 back = c->transform().position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().localRotation(), 90, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
}

}  // namespace
}  // namespace sluice
