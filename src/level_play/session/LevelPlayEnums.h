#pragma once

namespace game {
// Level-wide choices set on the scene and on each level root.

// type1: water passes through layer 10; type2: it collides with it.
enum class WaterType { type1 = 0, type2 = 1 };

// Which ambient effect a level shows.
enum class EnvironmentType { leafy = 0, snow = 1, rainy = 2, none = 3 };

// Why a level failed, for the fail page: the cannon ran dry, or poison reached a target.
enum class FailReason { OutOfWater = 0, Poisoned = 1 };

}  // namespace game
