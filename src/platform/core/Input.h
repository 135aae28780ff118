#pragma once
// Pointer and key state for one frame. Screen positions are in pixels of the screen the
// engine reports, origin bottom-left, y up. A backend (the window) or a script of timed
// events feeds it; the engine applies the queued events at the start of each frame, so a
// press and its release in the same frame are both seen.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace sluice {

enum class Key { L, Delete, Back, Count };

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Wheel };
    Type type = Type::PointerMove;
    Vec2 screen{};  // pointer events
    Key key = Key::L;
    double at = 0;  // unscaled clock time at which it happens (scripts); 0: next frame
    Vec2 wheel{};   // wheel events: notches, x to the right, y away from the player
};

class InputState {
  public:
    // Queues an event; it takes effect on the first frame whose unscaled time reaches `at`.
    void Queue(const InputEvent& e);
    // Applies the events due at realTime; called by the engine at the start of a frame.
    void BeginFrame(double realTime);
    bool HasPending() const { return !pending_.empty(); }
    // Told of every event as it takes effect, with the unscaled time of its frame (a recorder
    // of the player's input); empty: nobody listens.
    std::function<void(const InputEvent&, double frameTime)> whenApplied;

    bool pointerDown = false;  // pressed this frame
    bool pointerHeld = false;
    bool pointerUp = false;  // released this frame
    Vec2 pointerPosition{};
    Vec2 wheel{};  // wheel notches turned this frame (x right, y away from the player)
    bool keyDown[static_cast<int>(Key::Count)] = {};
    bool keyHeld[static_cast<int>(Key::Count)] = {};

  private:
    std::deque<InputEvent> pending_;
};

// Reads the running engine's input.
class Input {
  public:
    static bool PointerPressed();
    static bool PointerHeld();
    static bool PointerReleased();
    static Vec2 pointerPosition();
    static Vec2 wheelDelta();
    static bool KeyPressed(Key k);
    static bool KeyHeld(Key k);
};

}  // namespace sluice
