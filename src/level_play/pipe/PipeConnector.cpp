/*
 * Bends a pipe from its origin to the dragged end and runs the level's finish once it is
 * connected. Each frame decides whether the press holds the end, lets createPath rebuild the curve
 * and then moves the cannon to the last point. positions is the shared state: the line is drawn
 * from it, and both the cannon's place and Grabs use its last entry. Once connected is set,
 * dragging stops, the cannon stays at the outlet and a timer leads to Complete.
 */
#include "level_play/pipe/PipeConnector.h"

#include "level_play/cannon/WaterCreator.h"
#include "level_play/hints/HelpHandler.h"
#include "level_play/session/GameManager.h"
#include "level_play/session/LevelScreens.h"
#include "level_play/session/MechanicsSupport.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"

using namespace sluice;

namespace game {

namespace {
const Vec3 kDown{0, -1, 0};
const Vec3 kRight{1, 0, 0};
}  // namespace

Vec3 PipeConnector::QuadraticBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    // The weights add up to 1, and p1 counts for half at t = 0.5, so a control point 4 units off
    // the midpoint bends the middle by 2.
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

WaterCreator* PipeConnector::Cannon() const {
    // Looked up on each call and null when there is no generator or it carries no cannon, so
    // callers test the result.
    return waterGenerator ? waterGenerator->Get<WaterCreator>() : nullptr;
}

void PipeConnector::PlaceCannonAtPipeEnd() {
    if (waterGenerator && !positions.empty())
        waterGenerator->transform().SetPosition(positions.back());
}

void PipeConnector::BeforeFirstFrame() {
    // Must come first: the curve methods write total entries and give up when the list is empty.
    positions.assign(static_cast<std::size_t>(total), Vec3{});
    initPipe();
    PlaceCannonAtPipeEnd();
    if (WaterCreator* cannon = Cannon()) cannon->pour.velocityFactor = 3;
}

void PipeConnector::initPipe() {
    if (!originPoint || !defaultEndPoint || positions.empty()) return;
    const Vec3 o = originPoint->transform().position();
    const Vec3 e = defaultEndPoint->transform().position();
    // Sag below the midpoint when the end is above the origin, bulge above it otherwise.
    const Vec3 p1 = (o + e) / 2 + kDown * (e.y > o.y ? 4.0f : -4.0f);
    for (int i = 1; i <= total; ++i)
        positions[static_cast<std::size_t>(i - 1)] =
            QuadraticBezierPoint(static_cast<float>(i) / static_cast<float>(total), o, p1, e);
    // The loop starts at t = 1/total so that its last point is exactly the end. With 10 points,
    // slot 0 held t = 0.1 and now takes the origin, while slot 9 holds t = 1.
    positions[0] = o;
    if (_line) _line->SetPositions(positions);
}

void PipeConnector::createPath() {
    if (!originPoint || positions.empty()) return;
    const Vec3 o = originPoint->transform().position();
    for (int i = 1; i <= total; ++i) {
        Vec3 t;
        if (!mechanics::PointerWorld(t)) return;
        t.z = o.z;  // onto the play plane
        if (!connected && pointToConnect &&
            mechanics::Distance(t, pointToConnect->transform().position()) < kConnectDistance) {
            // Set at once, so that later passes of this loop and later frames do not place another
            // seal or finish the hint again.
            connected = true;
            if (HelpHandler::Instance) HelpHandler::Instance->FinishHelp();  // hint followed
            const Transform& c = pointToConnect->transform();
            if (pipeSealRef)
                Engine::Current().Clone(*pipeSealRef, c.position(), c.rotation(),
                                        pointToConnect->parent());
            t = c.position();
        }
        // Unlike the resting curve, a dragged one also bulges to the right.
        const Vec3 p1 = (o + t) / 2 + kDown * (t.y > o.y ? 4.0f : -4.0f) + kRight * 4.0f;
        positions[static_cast<std::size_t>(i - 1)] =
            QuadraticBezierPoint(static_cast<float>(i) / static_cast<float>(total), o, p1, t);
    }
    positions[0] = o;
    if (_line) _line->SetPositions(positions);
}

bool PipeConnector::Grabs(Vec2 world) const {
    // A connected pipe can no longer be taken hold of.
    if (connected || positions.empty()) return false;
    return (positions.back().xy() - world).Length() < kGrabRadius;
}

int PipeConnector::FirstTimeHint() const {
    return HelpHandler::kPipeHint;
}

// Only a drag that starts on the pipe's end moves it: a press anywhere else pours from where
// the end is.
void PipeConnector::EveryFrame() {
    const float h = static_cast<float>(Engine::Current().screenHeight());
    const float y = Input::pointerPosition().y;
    Vec3 pointer;
    // Decided only at the press, so a held end keeps following even when the finger gets further
    // away than the grab radius.
    if (Input::PointerPressed())
        dragging_ = game::GameManager::play.gameActive && mechanics::PointerWorld(pointer) &&
                    Grabs(pointer.xy());
    if (!Input::PointerHeld()) dragging_ = false;
    // Only the middle of the screen moves the pipe: on a height of 1000, y between 200 and 800.
    // Outside it the pipe waits and follows again when the finger returns.
    if (dragging_ && !connected && y > 0.2f * h && y < 0.8f * h) {
        SceneObject* hit = mechanics::ObjectUnderPointer();
        WaterCreator* cannon = Cannon();
        // Over such an object the pipe keeps its shape and the cannon is switched off until the
        // drag goes on elsewhere.
        if (hit && hit->HasTag("IgnorePipe")) {
            if (cannon) cannon->SetEnabled(false);
            return;
        }
        if (cannon) cannon->SetEnabled(true);
        createPath();
        // After createPath, because it reads the new last point.
        PlaceCannonAtPipeEnd();
    }
    // Tested after the drag, since createPath may have connected the pipe in this very frame; the
    // outlet then replaces the place just given to the cannon.
    if (connected) {
        if (waterGenerator && waterEndPoint)
            waterGenerator->transform().SetPosition(waterEndPoint->transform().position());
        if (WaterCreator* cannon = Cannon())
            cannon->pour.velocityFactor = -5;  // pours against its aim
        timer += GameClock::frameTime();
        if (timer > kCompleteAfter) {
            StartRoutine(Complete(), "Complete");
            // The timer keeps counting, so without this Complete would start again every frame;
            // from -100 the test takes another 105 seconds to pass.
            timer = -100;
        }
    }
}

Routine PipeConnector::Complete() {
    // Stars and win are set before the first wait, so the result stands while the stars are still
    // appearing.
    if (game::LevelScreens* screens = game::LevelScreens::Current()) screens->SetStarsCollected(3);
    if (game::GameManager::Instance) game::GameManager::Instance->DeclareWon();
    Log::Debug("starsCollected ", 3);
    for (int i = 0; i < 3; ++i) {
        // Fetched again on each pass, as the current screens may change during a wait.
        if (game::LevelScreens* screens = game::LevelScreens::Current()) screens->ShowStar(i);
        co_await WaitSeconds(1);
    }
    // Comes a second after the third star, about eight seconds after connecting.
    if (game::GameManager::Instance) game::GameManager::Instance->StartRoutine("LevelComplete");
}

}  // namespace game
