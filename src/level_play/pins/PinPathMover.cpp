/*
 * Moves one object between points at a fixed step per frame. The points become a list of positions
 * before the first frame, and nothing moves until PinPulled sets the object going. From then on
 * each active frame steps toward the current point and moves the index on when the object is close
 * enough, turning round at the ends.
 */
#include "level_play/pins/PinPathMover.h"

#include <cmath>

#include "level_play/session/GameManager.h"
#include "level_play/session/MechanicsSupport.h"
#include "platform/util/PortableMath.h"

using namespace sluice;

namespace game {

void PinPathMover::BeforeFirstFrame() {
    if (pathPoints.empty())
        for (const auto& child : sceneObject()->children())
            if (child.get() != pathMoveObj.Get()) pathPoints.emplace_back(child.get());
    path.clear();
    for (const auto& p : pathPoints)
        if (p) path.push_back(p->transform().position());
}

void PinPathMover::EveryFrame() {
    if (!game::GameManager::play.gameActive || !pinTriggered) return;
    if (_switch)
        MoveForward();
    else
        MoveBackwards();
}

void PinPathMover::PinPulled() {
    pinTriggered = true;
    _switch = !_switch;
}

void PinPathMover::MoveForward() {
    if (path.empty() || !pathMoveObj) return;
    const int last = static_cast<int>(path.size()) - 1;
    // With three points, reaching the last makes the index 3; the next frame sets it back to 2,
    // turns round and does not move.
    if (myPathIndex > last) {
        myPathIndex = last;
        _switch = !_switch;
        return;
    }
    StepToward(0);
    // A step is not shortened to land exactly on a point, so arrival is a radius, which must stay
    // wide compared with speed.
    if (mechanics::Distance(pathMoveObj->transform().position(),
                            path[static_cast<std::size_t>(myPathIndex)]) < 0.1f)
        ++myPathIndex;
}

void PinPathMover::MoveBackwards() {
    if (path.empty() || !pathMoveObj) return;
    if (myPathIndex < 0) {
        myPathIndex = 0;
        _switch = !_switch;
        return;
    }
    // The way back points the opposite way, so -180 keeps the object facing as it did going
    // forward: heading left gives 180 - 180 = 0.
    StepToward(-180);
    if (mechanics::Distance(pathMoveObj->transform().position(),
                            path[static_cast<std::size_t>(myPathIndex)]) < 0.1f)
        --myPathIndex;
}

void PinPathMover::StepToward(float angleOffset) {
    Transform& t = pathMoveObj->transform();
    const Vec3 target = path[static_cast<std::size_t>(myPathIndex)];
    direction = mechanics::Normalized(target - t.position());
    t.SetPosition(t.position() + direction * speed);
    if (pathOrientation) {
        const float angle =
            sluice::PortableAtan2(direction.y, direction.x) * kRadToDeg + angleOffset;
        t.SetRotation(mechanics::LerpAngle(t.rotation(), angle, speed));
    }
}

}  // namespace game
