#pragma once
// What the level's water did in one physics step, as the water sounds hear it: drops the
// cannon let out, how hard drops hit solid shapes, the glass's level, tanks let go, and water
// hissing on lava.
#include <vector>

namespace game {

struct WaterActivity {
    int dropsPoured = 0;         // by the cannon this step
    std::vector<float> impacts;  // speeds (units/s) of drops that began touching a shape
    float glassLevel = -1;       // the target's fill, 0..1; -1: no target
    int tankDrops = 0;           // drops a pin pulled this step had been holding back
    int reactions = 0;           // pairs of water and lava that turned to stone this step
};

}  // namespace game
