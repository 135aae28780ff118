/*
 * Keeps queued events in time order and turns the ones that are due into pointer and key state for
 * one frame. Queue accepts times in any order; BeginFrame clears the one-frame flags, then applies
 * due events from the front, while held state and pointer position carry over. The static Input
 * functions read that state from the current engine.
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace sluice {

void InputState::Queue(const InputEvent& e) {
    // Keep time order; events with equal times keep the order they were queued in.
    auto it = std::upper_bound(pending_.begin(), pending_.end(), e.at,
                               [](double t, const InputEvent& q) { return t < q.at; });
    pending_.insert(it, e);
}

void InputState::BeginFrame(double realTime) {
    pointerDown = pointerUp = false;
    wheel = {};
    for (bool& k : keyDown) k = false;
    // The 1e-9 slack lets an event at 0.3 apply when the summed frame times reach only
    // 0.2999999999.
    while (!pending_.empty() && pending_.front().at <= realTime + 1e-9) {
        const InputEvent e = pending_.front();
        pending_.pop_front();
        // The listener runs before the state changes and also hears events that change nothing,
        // such as a second press.
        if (whenApplied) whenApplied(e, realTime);
        const int k = static_cast<int>(e.key);
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                pointerPosition = e.screen;
                // A press and a release due in one frame leave pointerDown and pointerUp true and
                // pointerHeld false.
                if (!pointerHeld) pointerDown = true;
                pointerHeld = true;
                break;
            case InputEvent::Type::PointerUp:
                pointerPosition = e.screen;
                if (pointerHeld) pointerUp = true;
                pointerHeld = false;
                break;
            case InputEvent::Type::PointerMove:
                pointerPosition = e.screen;
                break;
            case InputEvent::Type::KeyDown:
                // Repeated downs of a held key do not count as new presses.
                if (!keyHeld[k]) keyDown[k] = true;
                keyHeld[k] = true;
                break;
            case InputEvent::Type::KeyUp:
                keyHeld[k] = false;
                break;
            case InputEvent::Type::Wheel:
                wheel = wheel + e.wheel;
                break;
        }
    }
}

bool Input::PointerPressed() {
    return Engine::Current().input().pointerDown;
}
bool Input::PointerHeld() {
    return Engine::Current().input().pointerHeld;
}
bool Input::PointerReleased() {
    return Engine::Current().input().pointerUp;
}
Vec2 Input::pointerPosition() {
    return Engine::Current().input().pointerPosition;
}
Vec2 Input::wheelDelta() {
    return Engine::Current().input().wheel;
}
bool Input::KeyPressed(Key k) {
    return Engine::Current().input().keyDown[static_cast<int>(k)];
}
bool Input::KeyHeld(Key k) {
    return Engine::Current().input().keyHeld[static_cast<int>(k)];
}

}  // namespace sluice
