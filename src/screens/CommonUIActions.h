#pragma once
// Actions every page offers its buttons.
#include <string_view>

#include "platform/core/Component.h"

namespace game {

class CommonUIActions : public sluice::ComponentOf<CommonUIActions> {
  public:
    // The more-games strip is not part of this game; the button stays harmless.
    void ShowMoreGames() {}
};

}  // namespace game
