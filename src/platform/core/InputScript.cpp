/*
 * Converts input scripts between text, a list of timed events and queued input. Parsing yields
 * events sorted by time, which formatting, perturbing and queueing then walk in list order.
 * PerturbInputScript returns a seeded variation and leaves its source as it was; QueueInputScript
 * hands the events to an InputState, which applies them frame by frame. A release at screen point
 * -1, -1 means that the pointer stays where the last press or move put it.
 */
#include "platform/core/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/files/AssetReader.h"

namespace sluice {

namespace {
// Reads a point such as "world 1.5 -2". The error pointer must not be null here, unlike in the
// public functions; on failure e may be partly filled, and the callers drop it.
bool ReadPoint(std::istringstream& in, ScriptEvent& e, std::string* error) {
    std::string space;
    if (!(in >> space) || (space != "world" && space != "screen")) {
        *error = "expected \"world X Y\" or \"screen X Y\"";
        return false;
    }
    e.world = space == "world";
    if (!(in >> e.point.x >> e.point.y)) {
        *error = "expected two numbers after \"" + space + "\"";
        return false;
    }
    return true;
}
}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::string why;
    // Returning std::nullopt lets each failing check report and leave in one statement; the
    // message starts with the line's number, counted from 1.
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Cutting the comment first allows one after an action and makes a line with only a
        // comment count as blank.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        double at;
        if (!(in >> at)) {
            std::string rest;
            // A missing time can mean a blank line or wrong text. A fresh stream over the same
            // line tells them apart: "press world 1 2" still yields a word, a blank line yields
            // none.
            if (std::istringstream(line) >> rest) return fail("expected a time in seconds");
            continue;  // blank
        }
        if (at < 0) return fail("times cannot be negative");
        std::string verb;
        if (!(in >> verb)) return fail("expected press, hold, move, release or key");
        ScriptEvent e;
        e.at = at;
        if (verb == "press" || verb == "move") {
            e.kind = verb == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Move;
            if (!ReadPoint(in, e, &why)) return fail(why);
            script.events.push_back(e);
        } else if (verb == "hold") {
            double seconds;
            if (!(in >> seconds) || seconds < 0) return fail("expected how many seconds to hold");
            e.kind = ScriptEvent::Kind::Press;
            if (!ReadPoint(in, e, &why)) return fail(why);
            script.events.push_back(e);
            // A hold becomes two events: "1.5 hold 0.5 world 2 3" gives a press at 1.5 and a
            // release at 2.0, both at 2, 3.
            ScriptEvent up = e;
            up.kind = ScriptEvent::Kind::Release;
            up.at = at + seconds;
            script.events.push_back(up);
        } else if (verb == "release") {
            e.kind = ScriptEvent::Kind::Release;
            e.world = false;
            e.point = {-1, -1};  // where the pointer is
            script.events.push_back(e);
        } else if (verb == "key") {
            e.kind = ScriptEvent::Kind::Key;
            // Must match the names QueueInputScript maps, because there any name other than L and
            // Delete becomes Back.
            if (!(in >> e.key) || (e.key != "L" && e.key != "Delete" && e.key != "Back"))
                return fail("expected a key: L, Delete or Back");
            script.events.push_back(e);
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
    }
    // A hold's release may belong after later lines: a hold at 1 for 2 seconds ends at 3, past a
    // move at 2. The sort must be stable so that a move and a release at the same time keep their
    // order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> LoadInputScript(const AssetFile& file, std::string* error) {
    constexpr std::size_t kMaxBytes = 4 << 20;
    const std::string path = file.reader.Describe(file.name);
    const AssetRead read = file.reader.Read(file.name, kMaxBytes);
    if (!read.bytes) {
        // The reader's error text follows the word "it", so it has to read as the rest of a
        // sentence.
        if (error) *error = "cannot read " + path + ": it " + read.error;
        return std::nullopt;
    }
    std::string why;
    auto s = ParseInputScript(*read.bytes, &why);
    if (!s && error) *error = path + ": " + why;
    return s;
}

std::string FormatInputScript(const InputScript& script) {
    // Rounded down to 1e-4 s: the event stays on its frame (a frame is far longer); the tiny
    // lift keeps a time such as 1.2, stored as 1.1999..., at 1.2000.
    auto time = [](double at) { return std::floor(at * 1e4 + 1e-6) / 1e4; };
    std::string out;
    char line[160];
    const auto& events = script.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& e = events[i];
        const char* space = e.world ? "world" : "screen";
        const double x = e.point.x, y = e.point.y;
        // A press released where it was made, with nothing between: a hold, as it was read.
        const bool hold = e.kind == ScriptEvent::Kind::Press && i + 1 < events.size() &&
                          events[i + 1].kind == ScriptEvent::Kind::Release &&
                          events[i + 1].world == e.world && events[i + 1].point == e.point;
        switch (e.kind) {
            case ScriptEvent::Kind::Press:
            case ScriptEvent::Kind::Move:
                // Only a press can be a hold, so a move always takes the other branch.
                if (hold) {
                    // The length is the difference of the rounded times, so reading it back
                    // restores the rounded release. A press at 1.00006 and a release at 1.50004
                    // give 1.0000 and 0.5000; rounding the raw difference would give 0.4999.
                    std::snprintf(line, sizeof line, "%.4f hold %.4f %s %.5f %.5f\n", time(e.at),
                                  time(events[i + 1].at) - time(e.at), space, x, y);
                    // Skips the release, which the hold line already covers.
                    ++i;
                } else {
                    std::snprintf(line, sizeof line, "%.4f %s %s %.5f %.5f\n", time(e.at),
                                  e.kind == ScriptEvent::Kind::Press ? "press" : "move", space, x,
                                  y);
                }
                break;
            case ScriptEvent::Kind::Release:
                // Released at a point of its own: the pointer goes there first.
                if (e.world || e.point.x >= 0) {
                    // A release line carries no point, so a move at the same time does; the
                    // parser's stable sort keeps the pair in order.
                    std::snprintf(line, sizeof line, "%.4f move %s %.5f %.5f\n", time(e.at), space,
                                  x, y);
                    out += line;
                }
                std::snprintf(line, sizeof line, "%.4f release\n", time(e.at));
                break;
            case ScriptEvent::Kind::Key:
                std::snprintf(line, sizeof line, "%.4f key %s\n", time(e.at), e.key.c_str());
                break;
        }
        out += line;
    }
    return out;
}

// Shifts each gesture in time by up to bounds.timing and in place by up to bounds.aim, keeping the
// order of events. Expects events sorted by time; the same script, bounds and seed give the same
// result.
InputScript PerturbInputScript(const InputScript& script, const ScriptPerturbation& bounds,
                               std::uint64_t seed) {
    // A gesture: a press with the moves after it up to its release; anything else alone.
    struct Gesture {
        std::size_t first, last;
    };
    std::vector<Gesture> gestures;
    const auto& events = script.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::size_t last = i;
        // Stops at a release, or before a key or another press. Press, move, key, release
        // therefore makes three gestures: the press with its move, the key, and the release alone.
        if (events[i].kind == ScriptEvent::Kind::Press)
            while (last + 1 < events.size() && events[last].kind != ScriptEvent::Kind::Release &&
                   (events[last + 1].kind == ScriptEvent::Kind::Move ||
                    events[last + 1].kind == ScriptEvent::Kind::Release))
                ++last;
        gestures.push_back({i, last});
        i = last;
    }
    Random::Stream stream(seed);
    auto within = [&stream](double bound) {
        // Maps a draw of 0 to -bound and a draw of 4294967295 to +bound.
        return (static_cast<double>(stream.Next()) / 4294967295.0 * 2 - 1) * bound;
    };
    // The least gap kept between one gesture and the next, or a press and its release (never
    // more than the script's own gap, so that unperturbed the script stays as it is).
    constexpr double kGap = 0.02;
    InputScript out = script;
    double previousEnd = 0;  // the last perturbed time so far
    double previousOriginal = 0;
    for (const Gesture& g : gestures) {
        // Every gesture takes four draws in this order, even a key that uses only the first.
        // Changing their number or order changes the results for a given seed.
        const double shift = within(bounds.timing);
        const double releaseShift = within(bounds.timing);
        const Vec2 move{static_cast<float>(within(bounds.aim)),
                        static_cast<float>(within(bounds.aim))};
        const double originalStart = events[g.first].at;
        const double gap = std::min(kGap, originalStart - previousOriginal);
        // With an original start of 1.0, a shift of -0.3, a previous end moved to 0.9 and a gap of
        // 0.02, the choice is between 0.7, 0.92 and 0, so the gesture starts at 0.92.
        const double start =
            std::max({originalStart + shift, previousEnd + std::max(gap, 0.0), 0.0});
        for (std::size_t i = g.first; i <= g.last; ++i) {
            ScriptEvent& e = out.events[i];
            e.at = events[i].at - originalStart + start;
            // A release gets a second shift, which varies how long the press lasts. For a press at
            // 1.0 and a release at 1.5, a release shift of -0.6 would give 0.9, so the minimum gap
            // puts it at 1.02.
            if (e.kind == ScriptEvent::Kind::Release && i > g.first) {
                const double held = std::min(kGap, events[i].at - events[i - 1].at);
                e.at = std::max(e.at + releaseShift, out.events[i - 1].at + std::max(held, 0.0));
            }
            // A release marked with x = -1 must not move: an offset of 2 pixels would make x 1,
            // which reads as a real point.
            const bool placed = e.kind == ScriptEvent::Kind::Press ||
                                e.kind == ScriptEvent::Kind::Move ||
                                (e.kind == ScriptEvent::Kind::Release && e.point.x >= 0);
            // One offset for the whole gesture keeps a drag's shape. Screen points are in pixels
            // and get 100 times the offset, so 0.05 world units become 5 pixels.
            if (placed) e.point = e.point + (e.world ? move : move * 100.0f);
        }
        previousEnd = out.events[g.last].at;
        previousOriginal = events[g.last].at;
    }
    return out;
}

// World points go through toScreen now, not when the events take effect, so later changes to the
// view do not alter them. toScreen must be set if a press or move uses a world point.
void QueueInputScript(const InputScript& script, InputState& input, double start,
                      const std::function<Vec2(Vec2)>& toScreen) {
    // A bare release before any press or move falls back to this 0, 0.
    Vec2 last{};
    for (const ScriptEvent& e : script.events) {
        InputEvent ie;
        ie.at = start + e.at;
        if (e.kind == ScriptEvent::Kind::Key) {
            ie.type = InputEvent::Type::KeyDown;
            ie.key = e.key == "L" ? Key::L : e.key == "Delete" ? Key::Delete : Key::Back;
            input.Queue(ie);
            InputEvent up = ie;
            up.type = InputEvent::Type::KeyUp;
            // The key-up sorts just after its key-down. Even when both apply in one frame the
            // press is seen, because a key-up clears only keyHeld.
            up.at += 1e-3;
            input.Queue(up);
            continue;
        }
        Vec2 p = e.point;
        if (e.kind == ScriptEvent::Kind::Release && p.x < 0)
            p = last;
        else if (e.world)
            p = toScreen(p);
        // Kept in screen pixels, so a following bare release needs no second conversion.
        last = p;
        ie.screen = p;
        ie.type = e.kind == ScriptEvent::Kind::Press  ? InputEvent::Type::PointerDown
                  : e.kind == ScriptEvent::Kind::Move ? InputEvent::Type::PointerMove
                                                      : InputEvent::Type::PointerUp;
        input.Queue(ie);
    }
}

}  // namespace sluice
