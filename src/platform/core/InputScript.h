#pragma once
// Recorded or hand-written input: timed pointer and key events, so a level can be replayed
// exactly. One event per line; '#' starts a comment; times are seconds of game time from
// the moment the script is queued.
//
//   1.0 press world 0 -4        pointer down at a world point (or "screen X Y" in pixels)
//   1.0 hold 5.5 world 0 -4     press there and release 5.5 s later
//   2.0 move world 1.5 -3       pointer moves (while held this drags)
//   6.5 release                 pointer up where it is
//   3.0 key L                   a key press (L, Delete, Back)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/files/AssetReader.h"

namespace sluice {

class InputState;

struct ScriptEvent {
    enum class Kind { Press, Move, Release, Key };
    Kind kind = Kind::Press;
    double at = 0;
    bool world = true;  // the point is in world units (else screen pixels)
    Vec2 point{};
    std::string key;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in time order
    double Duration() const { return events.empty() ? 0 : events.back().at; }
};

// Parses the text; on error returns nullopt and sets error to "line N: what".
std::optional<InputScript> ParseInputScript(const std::string& text, std::string* error);
// Reads a script shipped with a level, or a loose one (AssetReader::Loose).
std::optional<InputScript> LoadInputScript(const AssetFile& file, std::string* error);

// The script as text that ParseInputScript reads back to the same events: times to a tenth
// of a millisecond, never later than the event (so it lands on the same frame), world points
// to 1e-5 units. A hold becomes its press and its release.
std::string FormatInputScript(const InputScript& script);

// Small deviations of a player from a recorded script, for measuring how forgiving a level is.
struct ScriptPerturbation {
    double timing = 0.1;  // seconds: each gesture starts up to this much earlier or later,
                          // and its release moves by up to this much again
    float aim = 0.1f;     // world units: each gesture's points move together by up to this
                          // much along x and along y (screen points by 100 pixels a unit)
};

// The script with each gesture (a press with its moves and release, or a key) shifted in time
// and place by uniformly drawn amounts within the perturbation's bounds; the same seed gives
// the same script. Gestures keep their order and never overlap, times stay at or above 0.
InputScript PerturbInputScript(const InputScript& script, const ScriptPerturbation& bounds,
                               std::uint64_t seed);

// Queues the script's events starting at unscaled time `start`; world points go through
// toScreen (usually the main camera).
void QueueInputScript(const InputScript& script, InputState& input, double start,
                      const std::function<Vec2(Vec2)>& toScreen);

}  // namespace sluice
