#pragma once
// The flexible pipe of pipe levels: a curve from a fixed origin to the finger, with the cannon
// riding on its free end. Brought within reach of the connection point it snaps on, a seal is
// placed there, the cannon moves to the outlet and pours backwards, and five seconds later
// the level shows three stars and completes.
#include <vector>

#include "level_play/session/PlayerControl.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace game {

class WaterCreator;

class PipeConnector : public sluice::ComponentOf<PipeConnector>, public game::PlayerControl {
  public:
    // Until it is connected, the pipe's end is grabbed within this many units of it.
    static constexpr float kGrabRadius = 0.9f;
    bool Grabs(sluice::Vec2 world) const override;
    int FirstTimeHint() const override;

    sluice::Ref<sluice::SceneObject> originPoint;
    sluice::Ref<sluice::SceneObject> defaultEndPoint;
    sluice::Ref<sluice::SceneObject> pointToConnect;
    sluice::Ref<sluice::SceneObject> waterGenerator;  // carries the level's cannon
    sluice::Ref<sluice::SceneObject> waterEndPoint;
    sluice::Ref<sluice::Polyline> _line;
    sluice::Ref<sluice::SceneObject> pipeSealRef;

    int total = 10;
    std::vector<sluice::Vec3> positions;
    bool connected = false;
    float timer = 0;  // seconds since connecting

    static constexpr float kConnectDistance = 0.5f;
    static constexpr float kCompleteAfter = 5;

    void BeforeFirstFrame() override;
    void EveryFrame() override;

    void initPipe();
    void createPath();
    static sluice::Vec3 QuadraticBezierPoint(float t, sluice::Vec3 p0, sluice::Vec3 p1,
                                             sluice::Vec3 p2);

    sluice::Routine Complete();

  private:
    bool dragging_ = false;  // a press on the pipe's end is held
    WaterCreator* Cannon() const;
    void PlaceCannonAtPipeEnd();
};

}  // namespace game
