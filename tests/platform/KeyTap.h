#pragma once
// A player's tap of one key: its press and release, queued for the next frame.
#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace sluice_test {

inline void QueueKeyTap(sluice::Engine& engine, sluice::Key key) {
    sluice::InputEvent e;
    e.at = engine.clock().realTime;
    e.type = sluice::InputEvent::Type::KeyDown;
    e.key = key;
    engine.input().Queue(e);
    e.type = sluice::InputEvent::Type::KeyUp;
    engine.input().Queue(e);
}

}  // namespace sluice_test
