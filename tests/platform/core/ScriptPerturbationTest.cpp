// Perturbed scripts stand for a player who is a little early, late or off target: each gesture
// moves as a whole, within the bounds, the same way for the same seed, and never runs into the
// next one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/InputScript.h"

namespace sluice {
namespace {

// Two drags of the barrel close together, pours in short bursts, a key and a screen tap.
InputScript Sample() {
    std::string error;
    auto s = ParseInputScript(
        "0.50 press screen 540 804\n"
        "1.20 press world -2.6 -5.6\n1.30 move world -2.4 -5.5\n1.40 move world -2.2 -5.4\n"
        "1.45 release\n"
        "1.46 press world 1 1\n1.50 release\n"
        "2.00 hold 0.3 world 0 3\n2.40 hold 0.3 world 0 3\n2.80 hold 0.03 world 0 3\n"
        "3.00 key L\n",
        &error);
    EXPECT_TRUE(s) << error;
    return s ? *s : InputScript{};
}

// Indices of the first and last event of each gesture: a press with the moves after it and its
// release (a press never released, as the first one, stands alone), or a key.
std::vector<std::pair<std::size_t, std::size_t>> Gestures(const InputScript& s) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        std::size_t last = i;
        if (s.events[i].kind == ScriptEvent::Kind::Press)
            while (last + 1 < s.events.size() &&
                   s.events[last].kind != ScriptEvent::Kind::Release &&
                   s.events[last + 1].kind != ScriptEvent::Kind::Press &&
                   s.events[last + 1].kind != ScriptEvent::Kind::Key)
                ++last;
        out.push_back({i, last});
        i = last;
    }
    return out;
}

TEST(ScriptPerturbation, WithoutBoundsTheScriptStaysAsItIs) {
    const InputScript original = Sample();
    const InputScript same = PerturbInputScript(original, {0, 0}, 7);
    ASSERT_EQ(same.events.size(), original.events.size());
    for (std::size_t i = 0; i < original.events.size(); ++i) {
        EXPECT_EQ(same.events[i].at, original.events[i].at) << i;
        EXPECT_EQ(same.events[i].point, original.events[i].point) << i;
        EXPECT_EQ(same.events[i].kind, original.events[i].kind) << i;
    }
}

TEST(ScriptPerturbation, TheSameSeedGivesTheSameScriptAndOthersDiffer) {
    const InputScript original = Sample();
    const ScriptPerturbation bounds{0.05, 0.05f};
    const std::string a = FormatInputScript(PerturbInputScript(original, bounds, 3));
    EXPECT_EQ(a, FormatInputScript(PerturbInputScript(original, bounds, 3)));
    EXPECT_NE(a, FormatInputScript(PerturbInputScript(original, bounds, 4)));
    EXPECT_NE(a, FormatInputScript(original));
}

struct BoundsCase {
    double timing;
    float aim;
};

class PerturbedWithin : public testing::TestWithParam<BoundsCase> {};

TEST_P(PerturbedWithin, GesturesMoveAsAWholeWithinTheBoundsInOrder) {
    const auto [timing, aim] = GetParam();
    const InputScript original = Sample();
    const auto gestures = Gestures(original);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const InputScript p = PerturbInputScript(original, {timing, aim}, seed);
        ASSERT_EQ(p.events.size(), original.events.size());
        double previousEnd = -1;
        for (const auto& [first, last] : gestures) {
            const ScriptEvent& start = p.events[first];
            // Later than the previous gesture, never before 0; a gesture pushed by the one
            // before it may start later than its own bound.
            EXPECT_GT(start.at, previousEnd) << "seed " << seed << " event " << first;
            EXPECT_GE(start.at, 0);
            if (start.at > previousEnd + 0.021) {
                EXPECT_LE(std::abs(start.at - original.events[first].at), timing + 1e-9)
                    << "seed " << seed << " event " << first;
            }
            const Vec2 moved = start.point - original.events[first].point;
            const float scale = start.world ? 1.0f : 100.0f;
            if (start.kind != ScriptEvent::Kind::Key) {
                EXPECT_LE(std::abs(moved.x), aim * scale + 1e-4f) << "seed " << seed;
                EXPECT_LE(std::abs(moved.y), aim * scale + 1e-4f) << "seed " << seed;
            }
            for (std::size_t i = first + 1; i <= last; ++i) {
                const ScriptEvent& e = p.events[i];
                EXPECT_GT(e.at, p.events[i - 1].at) << "seed " << seed << " event " << i;
                if (e.kind == ScriptEvent::Kind::Move) {
                    // A drag keeps its shape: same time offsets, same displacement.
                    EXPECT_NEAR(e.at - start.at, original.events[i].at - original.events[first].at,
                                1e-9);
                    const Vec2 d = e.point - original.events[i].point;
                    EXPECT_NEAR(d.x, moved.x, 1e-5f);
                    EXPECT_NEAR(d.y, moved.y, 1e-5f);
                }
            }
            previousEnd = p.events[last].at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, PerturbedWithin,
                         testing::Values(BoundsCase{0.05, 0.05f}, BoundsCase{0.3, 0.2f},
                                         BoundsCase{0, 0.5f}, BoundsCase{1.0, 0}));

TEST(ScriptPerturbation, DrawsSpreadOverTheWholeRange) {
    // Not stuck at one side: over many seeds the first press lands early and late, left and
    // right, near the bounds.
    const InputScript original = Sample();
    double earliest = 1, latest = -1;
    float left = 1, right = -1;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const InputScript p = PerturbInputScript(original, {0.1, 0.1f}, seed);
        const double dt = p.events[1].at - original.events[1].at;
        const float dx = p.events[1].point.x - original.events[1].point.x;
        earliest = std::min(earliest, dt);
        latest = std::max(latest, dt);
        left = std::min(left, dx);
        right = std::max(right, dx);
    }
    EXPECT_LT(earliest, -0.09);
    EXPECT_GT(latest, 0.09);
    EXPECT_LT(left, -0.09f);
    EXPECT_GT(right, 0.09f);
}

struct FormatCase {
    const char* text;
};

class FormattedScript : public testing::TestWithParam<FormatCase> {};

TEST_P(FormattedScript, ReadsBackToTheSameEventsOnTheSameFrames) {
    std::string error;
    const auto script = ParseInputScript(GetParam().text, &error);
    ASSERT_TRUE(script) << error;
    const std::string text = FormatInputScript(*script);
    const auto back = ParseInputScript(text, &error);
    ASSERT_TRUE(back) << error << "\n" << text;
    ASSERT_EQ(back->events.size(), script->events.size()) << text;
    for (std::size_t i = 0; i < script->events.size(); ++i) {
        const ScriptEvent& a = script->events[i];
        const ScriptEvent& b = back->events[i];
        EXPECT_EQ(b.kind, a.kind) << text;
        EXPECT_EQ(b.world, a.world) << text;
        EXPECT_EQ(b.key, a.key) << text;
        EXPECT_LE(b.at, a.at + 1e-10) << text;
        EXPECT_GT(b.at, a.at - 1e-4) << text;
        EXPECT_NEAR(b.point.x, a.point.x, 1e-5f) << text;
        EXPECT_NEAR(b.point.y, a.point.y, 1e-5f) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FormattedScript,
    testing::Values(FormatCase{"1.2 press world -2.6 -5.6\n1.21666666667 move world -2.4 -5.5\n"
                               "1.6 release\n"},
                    FormatCase{"0.016666666666 hold 9.5 screen 540 300\n"},
                    FormatCase{"3 key L\n3.5 key Delete\n4 key Back\n"},
                    FormatCase{"0 press world 0.123456 -9.87654\n0.1 release\n"}));

}  // namespace
}  // namespace sluice
