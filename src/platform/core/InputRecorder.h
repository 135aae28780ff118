#pragma once
// Writes down the input a player gives while it takes effect, as an input script that replays
// it: presses, drags and releases at world points (through the camera of the moment), keys,
// each at its frame's time from the start. Wheel turns are not part of a script and are left
// out.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/core/InputScript.h"

namespace sluice {

class InputState;

class InputRecorder {
  public:
    // Listens to `input` from now on; times count from `start` (unscaled seconds, as the
    // script's times do from the moment it is queued). toWorld maps a screen point to the
    // world; empty: points are written as screen pixels.
    InputRecorder(InputState& input, double start, std::function<Vec2(Vec2)> toWorld);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const InputScript& script() const { return script_; }
    // The script with a comment line on top; false with a reason when it cannot be written.
    bool Write(const std::filesystem::path& file, const std::string& comment,
               std::string* error) const;

  private:
    void Add(const struct InputEvent& e, double frameTime);

    InputState& input_;
    double start_;
    std::function<Vec2(Vec2)> toWorld_;
    InputScript script_;
    bool held_ = false;
    Vec2 lastScreen_{};
};

}  // namespace sluice
