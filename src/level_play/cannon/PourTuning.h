#pragma once
// How the cannon pours: the drops' launch speed, their gravity and the time between pour steps.

namespace game {

struct PourTuning {
    float velocityFactor = 3;      // launch speed along the barrel; negative pours against its aim
    int waterGravity = 4;          // gravity scale of every drop
    float waterInterval = 0.012f;  // seconds between pour steps
};

}  // namespace game
