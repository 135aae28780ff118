#include "platform/core/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Input.h"
#include "platform/files/BoundedRead.h"

namespace sluice {

namespace {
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
    auto fail = [&](const std::string& what) {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        double at;
        if (!(in >> at)) {
            std::string rest;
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
            if (!(in >> e.key) || (e.key != "L" && e.key != "Delete" && e.key != "Back"))
                return fail("expected a key: L, Delete or Back");
            script.events.push_back(e);
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
    }
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error) {
    constexpr std::size_t kMaxBytes = 4 << 20;
    const BoundedRead read = ReadBounded(path, kMaxBytes, true);
    if (!read.bytes) {
        if (error) *error = "cannot read " + path + ": it " + read.why;
        return std::nullopt;
    }
    std::string why;
    auto s = ParseInputScript(*read.bytes, &why);
    if (!s && error) *error = path + ": " + why;
    return s;
}

void QueueInputScript(const InputScript& script, InputState& input, double start,
                      const std::function<Vec2(Vec2)>& toScreen) {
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
            up.at += 1e-3;
            input.Queue(up);
            continue;
        }
        Vec2 p = e.point;
        if (e.kind == ScriptEvent::Kind::Release && p.x < 0)
            p = last;
        else if (e.world)
            p = toScreen(p);
        last = p;
        ie.screen = p;
        ie.type = e.kind == ScriptEvent::Kind::Press  ? InputEvent::Type::PointerDown
                  : e.kind == ScriptEvent::Kind::Move ? InputEvent::Type::PointerMove
                                                      : InputEvent::Type::PointerUp;
        input.Queue(ie);
    }
}

}  // namespace sluice
