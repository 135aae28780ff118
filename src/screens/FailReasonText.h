#pragma once
// Put on the level-fail page: when it opens, its title and line say why the level was lost
// (the cannon ran dry, or poison got into a glass).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

class FailReasonText : public sluice::ComponentOf<FailReasonText> {
  public:
    sluice::Ref<sluice::Text> title;
    sluice::Ref<sluice::Text> line;

    static constexpr const char* kOutOfWaterTitle = "OUT OF WATER";
    static constexpr const char* kPoisonedTitle = "POISONED!";
    static constexpr const char* kPoisonedLine = "Poison got into the glass";

    void OnBecameActive() override;
};

}  // namespace game
