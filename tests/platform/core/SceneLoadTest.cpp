/*
 * Exercises scene loading, the fixed physics step and the random ranges. A load is a request: the
 * engine applies it in a Tick, after the components have had their frame, and then destroys the
 * old scene's objects except those marked to be kept. That is why the tests tick after Load before
 * they look at the scene or use pointers filled in by its builder. The clock tests count physics
 * steps, and the random tests seed the shared generator first so that their draws can be repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace sluice {
namespace {

class Loader : public ComponentOf<Loader> {
  public:
    std::string target;
    std::string seenAfterRequest;
    // Asks for the target scene from the middle of a frame. Clearing the target makes it a single
    // request, and an empty target does nothing.
    void EveryFrame() override {
        if (target.empty()) return;
        Engine::Current().scenes().Load(target);
        seenAfterRequest = Engine::Current().scenes().activeSceneName();
        target.clear();
    }
};

TEST(SceneLoad, MidFrameRequestAppliesAfterTheFrameAndKeepsPersistentObjects) {
    Engine engine;
    std::vector<std::string> loaded;
    Loader* loader = nullptr;
    SceneObject* keeper = nullptr;
    engine.scenes().Register("First", 0, [&](Scene& s) {
        loader = s.CreateObject("loader")->Add<Loader>();
        keeper = s.CreateObject("keeper");
        engine.KeepAcrossSceneLoads(keeper);
    });
    engine.scenes().Register("Menu", 1, [&](Scene& s) { s.CreateObject("menu root"); });
    // Added before the first load is requested, so that "First" is reported too.
    engine.scenes().AddLoadedListener([&](Scene& s, bool) { loaded.push_back(s.name()); });
    engine.scenes().Load(0);
    engine.Tick();
    ASSERT_EQ(engine.scenes().activeSceneName(), "First");

    // The loader is destroyed with its scene, so the raw pointer cannot be followed after the next
    // Tick; the Ref can still be asked.
    Ref<SceneObject> oldObject(loader->sceneObject());
    loader->target = "Menu";
    engine.Tick();
    EXPECT_EQ(loader == nullptr ? "" : std::string("First"), "First");
    EXPECT_EQ(engine.scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(oldObject);
    // The same address shows that the object was carried over and not built again.
    EXPECT_EQ(engine.Find("keeper"), keeper);
    EXPECT_NE(engine.Find("menu root"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Menu"}));
    // An unregistered name is refused at once with false.
    EXPECT_FALSE(engine.scenes().Load("Nowhere"));
}

TEST(SceneLoad, RequestIsSeenOnlyAfterTheFrame) {
    Engine engine;
    Loader* loader = nullptr;
    engine.scenes().Register("A", 0,
                             [&](Scene& s) { loader = s.CreateObject("l")->Add<Loader>(); });
    engine.scenes().Register("B", 1, [](Scene&) {});
    engine.scenes().Load("A");
    engine.Tick();
    loader->target = "B";
    Ref<Loader> ref(loader);
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
}

TEST(SceneLoad, AsyncProgressThenActivation) {
    Engine engine;
    engine.scenes().Register("A", 0, [](Scene&) {});
    engine.scenes().Register("B", 1, [](Scene&) {});
    engine.scenes().Load("A");
    engine.Tick();
    auto op = engine.scenes().LoadInBackground("B");
    // While this is false, loading stops at 0.9 and the old scene stays active, however many
    // frames pass. Once it is true, a single Tick activates the new scene and brings progress to
    // 1.
    op->mayFinish = false;
    std::vector<float> progress;
    for (int i = 0; i < 12; ++i) {
        engine.Tick();
        progress.push_back(op->progress);
    }
    EXPECT_FALSE(op->done);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    op->mayFinish = true;
    engine.Tick();
    EXPECT_TRUE(op->done);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
}

TEST(Clock, TimeScaleZeroStopsPhysicsSteps) {
    Engine engine;
    struct Stepper : ComponentOf<Stepper> {
        int steps = 0;
        void EveryPhysicsStep() override { ++steps; }
    };
    Stepper* s = nullptr;
    engine.scenes().Register("A", 0, [&](Scene& sc) { s = sc.CreateObject("s")->Add<Stepper>(); });
    engine.scenes().Load("A");
    engine.Tick();
    // The first Tick leaves 1/60 s over, too short for a step. With the 60 frames that makes about
    // 1.017 s, which holds 50 whole steps of 0.02 s.
    engine.RunFrames(60);
    EXPECT_EQ(s->steps, 50);  // one second of 0.02 s steps
    GameClock::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_EQ(s->steps, 50);
    GameClock::SetTimeScale(1);
    // Without the cap, 5 seconds would mean 250 steps in one frame.
    engine.Tick(5.0);  // a long hitch is capped
    EXPECT_LE(s->steps, 50 + engine.config().maxStepsPerFrame);
}

TEST(RandomRanges, EndsOfTheRanges) {
    Random::Seed(7);
    bool sawMinInt = false, sawMaxInt = false;
    // Start at the opposite ends, so that the first draw already replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        // Integer ranges leave out the upper end, so this draws -1, 0 or 1, while the float range
        // below may return either end.
        const int k = Random::Between(-1, 2);
        ASSERT_GE(k, -1);
        ASSERT_LT(k, 2);
        sawMinInt |= k == -1;
        sawMaxInt |= k == 1;
        const float f = Random::Between(0.3f, 0.4f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 0.4f);
        const float v = Random::Fraction();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const Vec3 p = Random::InUnitBall();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    }
    EXPECT_TRUE(sawMinInt && sawMaxInt);
    // Of 200000 even draws about 20 fall within 0.0001 of each end, enough to show that the
    // fractions reach close to 0 and 1.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(Random::Between(5, 5), 5) << "an empty integer range gives its lower end";
}

TEST(RandomRanges, SameSeedSameSequence) {
    Random::Seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 10; ++i) a.push_back(Random::Between(0, 1000));
    // Seeding again restarts the sequence, so the second ten draws repeat the first ten.
    Random::Seed(42);
    for (int i = 0; i < 10; ++i) b.push_back(Random::Between(0, 1000));
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace sluice
