// Built on its own so the header stays self-contained.
#include "progression/GameEnums.h"

namespace game {}  // namespace game
