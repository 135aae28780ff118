/*
 * Parses small text scripts of timed pointer and key actions and plays them into the input state.
 * ParseInputScript turns the text into events sorted by time, or fails with a message that names
 * the line. QueueInputScript then shifts those events by a start time, and each BeginFrame applies
 * the ones that have come due.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/core/InputScript.h"

namespace sluice {
namespace {

TEST(InputScript, HoldBecomesPressAndReleaseInTimeOrder) {
    std::string error;
    auto s = ParseInputScript(
        "# aim, then pour\n2.0 move world 1 2\n1.0 hold 3.5 world 0 -4\n 0.5 key L\n", &error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events.size(), 4u);
    EXPECT_EQ(s->events[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(s->events[1].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(s->events[2].kind, ScriptEvent::Kind::Move);
    EXPECT_EQ(s->events[3].kind, ScriptEvent::Kind::Release);
    // The hold starts at 1.0 and lasts 3.5 seconds, so its release falls at 4.5, after the move
    // that the script lists first.
    EXPECT_DOUBLE_EQ(s->events[3].at, 4.5);
}

TEST(InputScript, QueuedEventsDrivePointerStatePerFrame) {
    auto s =
        ParseInputScript("0.1 press screen 10 20\n0.2 move screen 30 40\n0.3 release\n", nullptr);
    ASSERT_TRUE(s);
    InputState input;
    // Script times count from the start time of 1.0, so the press at 0.1 is due at 1.1. The
    // mapping returns positions unchanged.
    QueueInputScript(*s, input, 1.0, [](Vec2 p) { return p; });
    input.BeginFrame(1.05);
    EXPECT_FALSE(input.pointerHeld);
    input.BeginFrame(1.1);
    EXPECT_TRUE(input.pointerDown && input.pointerHeld);
    input.BeginFrame(1.2);
    // pointerDown lasts only for the frame of the press, while pointerHeld stays set until the
    // release.
    EXPECT_FALSE(input.pointerDown);
    EXPECT_EQ(input.pointerPosition, (Vec2{30, 40}));
    input.BeginFrame(1.3);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_EQ(input.pointerPosition, (Vec2{30, 40})) << "a release happens where the pointer is";
}

TEST(InputScript, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 press world 0", "line 1: expected two numbers"},
        {"\n-1 release", "line 2: times cannot be negative"},
        {"1 jump", "line 1: unknown action \"jump\""},
        {"1 key Q", "line 1: expected a key"},
        {"soon press world 0 0", "line 1: expected a time"},
        {"1 hold world 0 0", "line 1: expected how many seconds"},
        {"1 release now", "line 1: unexpected \"now\""},
    };
    for (const auto& [text, expect] : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(text, &error)) << text;
        EXPECT_NE(error.find(expect), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
}  // namespace sluice
