// Timed sequences and delayed calls on the game clock at 60 frames per second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace sluice {
namespace {

class Host : public ComponentOf<Host> {
  public:
    std::vector<std::string> calls;
    // Zero means the sequence has not resumed yet.
    std::uint64_t resumedOnFrame = 0;
    void Ping() { calls.emplace_back("Ping"); }
    void Stopper() {
        calls.emplace_back("Stopper");
        // Cancels by name, so it also ends a repeating call to Ping that something else set up.
        CancelCall("Ping");
    }
    Routine Named() {
        co_await WaitSeconds(0.5f);
        calls.emplace_back("named done");
    }
};

// The host's operations, as a registry would declare them.
void DeclareHostOperations() {
    // The static initializer runs once per process. SetUp calls this function for each test, and
    // without the guard the same operations would be added again every time.
    static const bool declared = [] {
        auto action = [](std::string name, void (Host::*f)()) {
            Operation op;
            op.name = std::move(name);
            // The cast relies on these operations being added to Host's own table and run on a
            // Host. The member pointer is captured by value because it has to outlive this helper.
            op.run = [f](Component& c, const OperationCall&) { (static_cast<Host&>(c).*f)(); };
            return op;
        };
        OperationTable& t = OperationsOf<Host>();
        t.Add(action("Ping", &Host::Ping));
        t.Add(action("Stopper", &Host::Stopper));
        Operation named;
        named.name = "Named";
        // A sequence is declared through make, which hands back the Routine to be scheduled, where
        // a plain action is simply called through run.
        named.make = [](Component& c, const OperationCall&) {
            return static_cast<Host&>(c).Named();
        };
        t.Add(std::move(named));
        return true;
    }();
    (void)declared;
}

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        DeclareHostOperations();
        engine.scenes().Register("s", 0, [](Scene&) {});
        engine.scenes().Load("s");
        // Makes the scene active, so that the host is created in a running scene.
        engine.Tick();
        host = engine.CreateObject("host")->Add<Host>();
    }
    std::uint64_t frame() const { return engine.clock().frameCount; }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(Sequences, WaitOfOneAndAHalfSecondsResumesOnFrame90) {
    // 1.5 s at 60 frames per second is 90 frames, counted from the frame in which the sequence
    // starts. It must still be waiting after 89.
    const std::uint64_t start = frame();
    host->StartRoutine([](Host& h) -> Routine {
        co_await WaitSeconds(1.5f);
        h.resumedOnFrame = GameClock::frameCount();
    }(*host));
    engine.RunFrames(89);
    EXPECT_EQ(host->resumedOnFrame, 0u);
    engine.RunFrames(1);
    EXPECT_EQ(host->resumedOnFrame, start + 90);
}

TEST_F(Sequences, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    bool scaled = false, realtime = false;
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitSeconds(0.5f);
        done = true;
    }(scaled));
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitSecondsRealtime(0.5f);
        done = true;
    }(realtime));
    GameClock::SetTimeScale(0);
    // Two seconds of real time pass but no game time. The scaled wait therefore still needs its
    // full 0.5 s, the 30 frames run after the scale is set back.
    engine.RunFrames(120);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(realtime);
    GameClock::SetTimeScale(1);
    engine.RunFrames(30);
    EXPECT_TRUE(scaled);
}

TEST_F(Sequences, ZeroWaitNextFrameAndEndOfFrame) {
    std::vector<std::string> log;
    host->StartRoutine([](std::vector<std::string>& l) -> Routine {
        l.push_back("start " + std::to_string(GameClock::frameCount()));
        co_await WaitSeconds(0);
        l.push_back("zero " + std::to_string(GameClock::frameCount()));
        co_await EndOfFrame();
        l.push_back("end " + std::to_string(GameClock::frameCount()));
        co_await NextFrame();
        l.push_back("next " + std::to_string(GameClock::frameCount()));
    }(log));
    const auto f = frame();
    engine.RunFrames(3);
    auto at = [&](const char* what, std::uint64_t n) {
        return std::string(what) + " " + std::to_string(n);
    };
    // The body runs up to its first wait inside StartRoutine, hence "start" on frame f. A wait of
    // zero still gives way until the next frame, EndOfFrame resumes later in that same frame, and
    // NextFrame moves on by one.
    EXPECT_EQ(log, (std::vector<std::string>{at("start", f), at("zero", f + 1), at("end", f + 1),
                                             at("next", f + 2)}));
}

TEST_F(Sequences, WaitUntilChildSequencesAndSeveralAtOnce) {
    bool gate = false;
    std::vector<int> order;
    auto child = [](std::vector<int>& o) -> Routine {
        o.push_back(2);
        co_await WaitSeconds(0.1f);
        o.push_back(3);
    };
    // The child lambda is passed by value, so it is stored in this sequence's own frame and stays
    // alive across the waits.
    host->StartRoutine([](std::vector<int>& o, bool& g, auto makeChild) -> Routine {
        o.push_back(1);
        // Awaiting another Routine runs it to its end before going on, so 2 and 3 both come before
        // 4.
        co_await makeChild(o);
        co_await WaitUntil([&g] { return g; });
        o.push_back(4);
    }(order, gate, child));
    int ticks = 0;
    host->StartRoutine([](int& t) -> Routine {
        for (int i = 0; i < 10; ++i) {
            ++t;
            co_await NextFrame();
        }
    }(ticks));
    // The child's 0.1 s takes about 6 frames, so after 12 the outer sequence is held by the gate
    // alone. The counter runs beside it, and its first count comes at the start, before any frame.
    engine.RunFrames(12);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ticks, 10);
    gate = true;
    engine.Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(engine.scheduler().SequenceCount(), 0u);
}

TEST_F(Sequences, StartAndStopByName) {
    EXPECT_TRUE(host->StartRoutine("Named"));
    EXPECT_FALSE(host->StartRoutine("Missing"));
    // The wait takes 30 frames; the 31st is a spare.
    engine.RunFrames(31);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"named done"}));
    host->StartRoutine("Named");
    // Stopped before its wait is over, so the 60 frames that follow must not add a second entry.
    host->StopRoutine("Named");
    engine.RunFrames(60);
    EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(Sequences, DelayedCallsFireRepeatAndCancel) {
    host->CallLater("Ping", 0.5f);
    EXPECT_TRUE(host->IsCallPending("Ping"));
    // 0.5 s is 30 frames, so the call is still pending after 29 and fires on the next. A single
    // call is no longer pending once it has fired.
    engine.RunFrames(29);
    EXPECT_TRUE(host->calls.empty());
    engine.RunFrames(1);
    EXPECT_EQ(host->calls.size(), 1u);
    EXPECT_FALSE(host->IsCallPending("Ping"));

    host->calls.clear();
    host->CallRepeating("Ping", 1.0f, 0.5f);
    host->CallLater("Stopper", 2.1f);  // cancels the repeat after 1.0, 1.5 and 2.0 s
    // Four seconds leave room for the repeats that would come at 2.5 s and later if the cancel had
    // no effect.
    engine.RunFrames(60 * 4);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"Ping", "Ping", "Ping", "Stopper"}));
    EXPECT_FALSE(host->IsCallPending("Ping"));
}

TEST_F(Sequences, UnknownNamesAreRefusedWithAnError) {
    std::vector<std::string> errors;
    // The sink writes into a local vector, and only errors are collected, so other log lines do
    // not disturb the count.
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    host->CallLater("Pong", 0.1f);
    EXPECT_FALSE(host->IsCallPending("Pong"));
    EXPECT_FALSE(host->StartRoutine("Missing"));
    EXPECT_FALSE(host->CallAction("Ping(3)"));  // takes no argument
    engine.RunFrames(10);
    // The old sink goes back before the checks. A failed ASSERT returns from the test at once, and
    // a sink left in place would then write into a vector that no longer exists.
    Log::SetSink(previous);
    EXPECT_TRUE(host->calls.empty());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"Pong\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Missing\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("takes no argument"), std::string::npos) << errors[2];
}

TEST_F(Sequences, DelayedCallsSurviveDeactivationButNotDestruction) {
    host->CallLater("Ping", 0.2f);
    host->sceneObject()->Activate(false);
    // 15 frames are 0.25 s, enough for the 0.2 s call to fire on the inactive object. Sequences
    // differ here: deactivation ends them.
    engine.RunFrames(15);
    EXPECT_EQ(host->calls.size(), 1u);
    host->sceneObject()->Activate(true);
    host->CallLater("Ping", 0.2f);
    engine.Destroy(host->sceneObject());
    engine.RunFrames(30);  // nothing may touch the destroyed component
    // The host is gone by now, so only the scheduler is asked.
    EXPECT_EQ(engine.scheduler().SequenceCount(), 0u);
}

}  // namespace
}  // namespace sluice
