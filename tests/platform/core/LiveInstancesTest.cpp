// The live instances of a class answer as the walk over the scene does, through the changes
// a level makes: objects switched off and on, destroyed, a second instance added.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/LiveInstances.h"

namespace sluice {
namespace {

// Registers itself on creation and leaves on destruction, but reports nothing when its object is
// switched on or off. LiveInstances has to account for activity itself.
class Counted : public ComponentOf<Counted> {
  public:
    void OnCreated() override { LiveInstances<Counted>::Add(this); }
    void OnDestroyed() override { LiveInstances<Counted>::Remove(this); }
};

class LiveInstancesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("empty", 0, [](Scene&) {});
        engine.scenes().Load("empty");
        engine.Tick();
    }
    // The cached answers agree with the walk.
    void ExpectAsWalk() {
        // First is compared by address, the active list only by its size.
        EXPECT_EQ(LiveInstances<Counted>::First(), engine.FindFirst<Counted>());
        EXPECT_EQ(LiveInstances<Counted>::Active().size(), engine.FindAll<Counted>().size());
    }
    Engine engine;
};

TEST_F(LiveInstancesTest, AgreesWithTheWalkThroughActivationAndDestruction) {
    ExpectAsWalk();
    SceneObject* first = engine.CreateObject("first");
    // Children without the component, which the walk has to pass over.
    for (int i = 0; i < 20; ++i) engine.CreateObject("drop", first);
    Counted* one = first->Add<Counted>();
    ExpectAsWalk();
    // Checked directly as well, because the comparison alone would also hold if both sides found
    // nothing.
    EXPECT_EQ(LiveInstances<Counted>::First(), one);

    first->Activate(false);
    ExpectAsWalk();
    EXPECT_EQ(LiveInstances<Counted>::First(), nullptr);
    first->Activate(true);
    ExpectAsWalk();

    SceneObject* second = engine.CreateObject("second");
    second->Add<Counted>();
    ExpectAsWalk();
    EXPECT_EQ(LiveInstances<Counted>::Active().size(), 2u);
    // Only the second instance is active now, so First has to move on from the one added earlier.
    first->Activate(false);
    ExpectAsWalk();
    first->Activate(true);

    engine.Destroy(first);
    engine.Tick();
    ExpectAsWalk();
    engine.Destroy(second);
    engine.Tick();
    ExpectAsWalk();
    EXPECT_EQ(LiveInstances<Counted>::First(), nullptr);
}

// The registry belongs to the class, not to an engine, so both engines share it. The inner engine
// goes away without an explicit Destroy of its object; an entry left behind would point at freed
// memory.
TEST_F(LiveInstancesTest, ForgetsInstancesOfAnEngineThatIsGone) {
    {
        Engine other;
        other.scenes().Register("empty", 0, [](Scene&) {});
        other.scenes().Load("empty");
        other.Tick();
        other.CreateObject("o")->Add<Counted>();
    }
    ExpectAsWalk();
    EXPECT_EQ(LiveInstances<Counted>::First(), nullptr);
}

}  // namespace
}  // namespace sluice
