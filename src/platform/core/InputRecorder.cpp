/*
 * Hooks into the input state's whenApplied callback and turns each applied event into no, one or
 * two script events, which Write saves as text. The held flag drops moves and releases that have
 * no recorded press, so the script holds only complete drags or one still open at the end.
 */
#include "platform/core/InputRecorder.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Input.h"

namespace sluice {

InputRecorder::InputRecorder(InputState& input, double start, std::function<Vec2(Vec2)> toWorld)
    : input_(input), start_(start), toWorld_(std::move(toWorld)) {
    // The callback captures this, so the recorder must stay at its address; it also replaces any
    // earlier listener.
    input_.whenApplied = [this](const InputEvent& e, double frameTime) { Add(e, frameTime); };
}

InputRecorder::~InputRecorder() {
    // The input state must still be alive here; without this reset its next event would call a
    // destroyed recorder.
    input_.whenApplied = nullptr;
}

void InputRecorder::Add(const InputEvent& e, double frameTime) {
    ScriptEvent s;
    // Uses the frame's time, not e.at: frame time 12.5 with start 10 gives 2.5. Negative results
    // become 0 because the parser rejects them.
    s.at = std::max(0.0, frameTime - start_);
    switch (e.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
            // A move with nothing held does nothing in play; a second press is not a press.
            if (e.type == InputEvent::Type::PointerMove ? !held_ : held_) return;
            s.kind = e.type == InputEvent::Type::PointerDown ? ScriptEvent::Kind::Press
                                                             : ScriptEvent::Kind::Move;
            held_ = true;
            lastScreen_ = e.screen;
            s.world = static_cast<bool>(toWorld_);
            s.point = toWorld_ ? toWorld_(e.screen) : e.screen;
            break;
        case InputEvent::Type::PointerUp:
            if (!held_) return;
            held_ = false;
            // Let go somewhere else than the last move: the pointer goes there first.
            if (e.screen.x != lastScreen_.x || e.screen.y != lastScreen_.y) {
                // The copy shares the release's time, so it must be pushed first to stay ahead of
                // it.
                ScriptEvent move = s;
                move.kind = ScriptEvent::Kind::Move;
                move.world = static_cast<bool>(toWorld_);
                move.point = toWorld_ ? toWorld_(e.screen) : e.screen;
                script_.events.push_back(move);
            }
            // Released where the pointer is: the last press or move put it there.
            s.kind = ScriptEvent::Kind::Release;
            s.world = false;
            // FormatInputScript writes this mark as a bare release, without a point.
            s.point = {-1, -1};
            break;
        case InputEvent::Type::KeyDown:
            s.kind = ScriptEvent::Kind::Key;
            s.key = e.key == Key::L ? "L" : e.key == Key::Delete ? "Delete" : "Back";
            break;
        case InputEvent::Type::KeyUp:
        case InputEvent::Type::Wheel:
            // Key-ups need no entry, since QueueInputScript adds one after every key.
            return;
    }
    script_.events.push_back(s);
}

bool InputRecorder::Write(const std::filesystem::path& file, const std::string& comment,
                          std::string* error) const {
    std::ofstream out(file);
    if (out) {
        // The parser skips text from # to the line's end, so the comment must be a single line.
        if (!comment.empty()) out << "# " << comment << "\n";
        out << FormatInputScript(script_);
    }
    if (!out && error) *error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

}  // namespace sluice
