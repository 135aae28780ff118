// The toast overlay on the unscaled clock, seen through the draw list.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Widgets.h"

namespace sluice {
namespace {

// Each test shows a toast, runs whole frames of 1/60 s and then reads back the text in the draw
// list. Texts() builds that list without advancing time, and also leaves behind lastTextY and
// lastIsToast, which describe only its latest call. The scene holds a full-screen Image at draw
// order 100 and no text, so whatever text appears is the toast's.
class ToastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("a", 0, [](Scene& s) {
            SceneObject* c = s.CreateObject("GameCanvas");
            c->Add<Canvas>()->drawOrder = 100;
            c->Add<Image>();  // a full-screen page under the toast
        });
        engine.scenes().Register("b", 1, [](Scene&) {});
        engine.scenes().Load("a");
        engine.Tick();
    }
    // Texts the frame shows, in paint order.
    std::vector<std::string> Texts() {
        DrawList list;
        BuildDrawList(engine, 1080, 1920, list);
        std::vector<std::string> out;
        for (const DrawItem& it : list.items) {
            if (it.kind == DrawItem::Kind::Text) {
                out.emplace_back(it.text);
                lastTextY = it.center.y;
            }
        }
        lastIsToast = !list.items.empty() && list.items.back().kind == DrawItem::Kind::Text;
        return out;
    }
    Engine engine;
    float lastTextY = 0;
    bool lastIsToast = false;
};

TEST_F(ToastTest, ShowsAtTheBottomOnTopOfEverythingForTwoSeconds) {
    Toast::Show("Saved!");
    engine.RunFrames(1);
    ASSERT_EQ(Texts(), std::vector<std::string>{"Saved!"});
    EXPECT_TRUE(lastIsToast) << "painted after the game's canvases";
    // y grows upward from the bottom edge, so the bottom quarter is below 480.
    EXPECT_LT(lastTextY, 1920 * 0.25f) << "in the bottom quarter";
    engine.RunFrames(112);  // about 1.9 s in
    EXPECT_EQ(Texts().size(), 1u);
    engine.RunFrames(12);  // about 2.1 s in
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ToastTest, CountsUnscaledTimeWhileThePauseHoldsTheGameClock) {
    GameClock::SetTimeScale(0);
    Toast::Show("Paused");
    engine.RunFrames(125);
    // Read before the scale goes back to 1. The scale is set by a static call, not on this engine,
    // so the test restores it itself.
    const bool gone = Texts().empty();
    GameClock::SetTimeScale(1);
    EXPECT_TRUE(gone);
}

TEST_F(ToastTest, NewestReplacesAndRestartsTheTime) {
    Toast* first = Toast::Show("one");
    engine.RunFrames(90);  // 1.5 s
    Toast* second = Toast::Show("two");
    EXPECT_EQ(first, second) << "one overlay";
    engine.RunFrames(90);  // 3 s after the first, 1.5 s after the second
    EXPECT_EQ(Texts(), std::vector<std::string>{"two"});
    // 130 frames after the second Show, about 2.17 s, so past the two seconds counted from "two".
    engine.RunFrames(40);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(ToastTest, SurvivesASceneLoad) {
    Toast::Show("Loading menu");
    engine.scenes().Load("b");
    engine.RunFrames(2);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Loading menu"});
}

}  // namespace
}  // namespace sluice
