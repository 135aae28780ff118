#pragma once
// Removes its own object a while after it first runs.
#include "platform/core/Component.h"

namespace game {

class AutoDestroy : public sluice::ComponentOf<AutoDestroy> {
  public:
    float duration = 5;  // seconds

    void BeforeFirstFrame() override;
};

}  // namespace game
