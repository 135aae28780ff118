// Many objects destroyed at one destruction point: what the leaving moments of the later ones
// see of the earlier ones, the lists left behind, and the order objects are freed in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace sluice {
namespace {

// Shared by the components of a test and kept outside them, because entries are still added while
// they are being freed.
std::vector<std::string> g_log;

// Logs its leaving moment and when it is freed.
class Leaver : public ComponentOf<Leaver> {
  public:
    // Declaring the copy constructor suppresses the implicit default one, so both are written out.
    Leaver() = default;
    Leaver(const Leaver&) = default;
    ~Leaver() override {
        // A leaver without a tag is freed silently, so only the tagged ones show up in the
        // expected logs.
        if (!tag.empty()) g_log.push_back(tag + ":freed");
    }
    std::string tag;
    void OnDestroyed() override { g_log.push_back(tag + ":OnDestroyed"); }
};

// What a looker saw; kept outside it, since the looker is freed at the same point.
struct Seen {
    bool refNull = false, findNull = false, transformFindNull = false;
    std::size_t leaversFound = 0;
};
Seen g_seen;

// In its leaving moment, looks for an object destroyed earlier at the same point.
class Looker : public ComponentOf<Looker> {
  public:
    Ref<SceneObject> earlier;
    std::string earlierName;
    void OnDestroyed() override {
        // Objects leaving at one point are freed only after the leaving moments have run, as the
        // log in SurvivorsKeepTheirOrder shows. The earlier object is therefore still in memory
        // here, and a null result means that the Ref and the tree have already let go of it.
        g_seen.refNull = !earlier;
        SceneObject* parent = sceneObject()->parent();
        g_seen.findNull = parent->FindInChildren(earlierName) == nullptr;
        g_seen.transformFindNull = parent->transform().Find(earlierName) == nullptr;
        std::vector<Leaver*> leavers;
        // The looker is not a Leaver itself, so a count above zero could only come from the
        // earlier object still being reachable.
        parent->GetAllInChildren(leavers, true);
        g_seen.leaversFound = leavers.size();
    }
};

class DestructionPoint : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing in TearDown is not enough. The engine is a member of the fixture and is
        // destroyed after TearDown, so leavers still alive then add their entries to the log
        // afterwards.
        g_log.clear();
        g_seen = {};
        engine.scenes().Register("empty", 0, [](Scene&) {});
        engine.scenes().Load("empty");
        engine.Tick();
    }
    void TearDown() override { g_log.clear(); }
    // The tag is the object's name, so log entries can be matched to objects.
    SceneObject* MakeLeaver(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->Add<Leaver>()->tag = name;
        return o;
    }
    Engine engine;
};

std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (const auto& c : o.children()) names.push_back(c->name);
    return names;
}

TEST_F(DestructionPoint, LaterLeaversSeeEarlierOnesGone) {
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* first = MakeLeaver("first", parent);
    SceneObject* second = engine.CreateObject("second", parent);
    auto* looker = second->Add<Looker>();
    looker->earlier = first;
    looker->earlierName = "first";
    engine.Tick();
    // The order of these two calls matters: the looker has to leave second to find the first
    // object gone.
    engine.Destroy(first);
    engine.Destroy(second);
    engine.Tick();
    EXPECT_TRUE(g_seen.refNull);
    EXPECT_TRUE(g_seen.findNull);
    EXPECT_TRUE(g_seen.transformFindNull);
    EXPECT_EQ(g_seen.leaversFound, 0u);
}

TEST_F(DestructionPoint, SurvivorsKeepTheirOrder) {
    SceneObject* parent = engine.CreateObject("parent");
    std::vector<SceneObject*> made;
    for (int i = 0; i < 8; ++i) made.push_back(MakeLeaver("o" + std::to_string(i), parent));
    engine.Tick();
    // The indices are out of order on purpose, so that the log can tell the order of the Destroy
    // calls (6, 1, 3, 4) from the order of the children (1, 3, 4, 6). The children left over keep
    // their creation order.
    for (int i : {6, 1, 3, 4}) engine.Destroy(made[static_cast<std::size_t>(i)]);
    engine.Tick();
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"o0", "o2", "o5", "o7"}));
    // Freed in the order they were destroyed, each after its leaving moment.
    EXPECT_EQ(g_log, (std::vector<std::string>{"o6:OnDestroyed", "o1:OnDestroyed", "o3:OnDestroyed",
                                               "o4:OnDestroyed", "o6:freed", "o1:freed", "o3:freed",
                                               "o4:freed"}));
}

struct PairCase {
    const char* name;
    bool childFirst;
    std::vector<std::string> log;
};

class ChildAndParent : public DestructionPoint, public ::testing::WithParamInterface<PairCase> {};

// The child is destroyed twice over, by its own call and as part of its parent, yet it may leave
// and be freed only once.
TEST_P(ChildAndParent, EachLeavesOnceAndIsFreedOnce) {
    SceneObject* root = engine.CreateObject("root");
    SceneObject* parent = MakeLeaver("p", root);
    SceneObject* child = MakeLeaver("c", parent);
    MakeLeaver("sibling", parent);
    engine.Tick();
    if (GetParam().childFirst) engine.Destroy(child);
    engine.Destroy(parent);
    if (!GetParam().childFirst) engine.Destroy(child);
    engine.Tick();
    EXPECT_EQ(g_log, GetParam().log);
    EXPECT_TRUE(root->children().empty());
}

// Leaving goes from parent to children and freeing from children to parent. With the child first,
// c leaves by itself, then p and the remaining sibling. With the parent first, p takes c and
// sibling along in tree order, and the later call for c adds nothing.
INSTANTIATE_TEST_SUITE_P(
    BothOrders, ChildAndParent,
    ::testing::Values(PairCase{"ChildFirst",
                               true,
                               {"c:OnDestroyed", "p:OnDestroyed", "sibling:OnDestroyed", "c:freed",
                                "sibling:freed", "p:freed"}},
                      PairCase{"ParentFirst",
                               false,
                               {"p:OnDestroyed", "c:OnDestroyed", "sibling:OnDestroyed", "c:freed",
                                "sibling:freed", "p:freed"}}),
    [](const ::testing::TestParamInfo<PairCase>& each) { return std::string(each.param.name); });

// Makes a new root when it leaves, as a moment may during a scene unload.
class RootMaker : public ComponentOf<RootMaker> {
  public:
    void OnDestroyed() override {
        g_log.push_back(sceneObject()->name + ":OnDestroyed");
        // The new root appears while the old scene's roots are still being taken down, so the
        // unload has to pick it up as well.
        SceneObject* late = Engine::Current().CreateObject("late");
        late->Add<Leaver>()->tag = "late";
    }
};

TEST_F(DestructionPoint, SceneUnloadTakesTheLastRootFirstAndRootsMadeOnTheWay) {
    engine.scenes().Register("level", 1, [](Scene& s) {
        s.CreateObject("a")->Add<Leaver>()->tag = "a";
        s.CreateObject("b")->Add<RootMaker>();
        s.CreateObject("c")->Add<Leaver>()->tag = "c";
    });
    engine.scenes().Register("next", 2, [](Scene&) {});
    engine.scenes().Load("level");
    engine.Tick();
    g_log.clear();
    engine.scenes().Load("next");
    engine.Tick();
    // Roots are taken from the end of the list. After c, b leaves and adds late, which is now the
    // last root and so goes before a. There is no "b:freed" because RootMaker does not log when it
    // is freed.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"c:OnDestroyed", "b:OnDestroyed", "late:OnDestroyed",
                                        "a:OnDestroyed", "c:freed", "late:freed", "a:freed"}));
    EXPECT_EQ(engine.Find("late", true), nullptr);
}

}  // namespace
}  // namespace sluice
