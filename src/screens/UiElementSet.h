#pragma once
// One group of page elements that slide, fade or scale together when their page opens and
// closes. Element i starts after Delay + i * elementsDelay.
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Widgets.h"

namespace game {

struct UiElementSet {
    std::vector<sluice::Ref<sluice::UiRect>> elements;
    float distance = 500;  // reference pixels travelled when sliding
    float time = 0.4f;
    float Delay = 0;
    float elementsDelay = 0.01f;
    bool needFade = true;
    sluice::Ease momentEaseIn = sluice::Ease::OutBack;
    sluice::Ease momentEaseOut = sluice::Ease::OutBounce;

    float StartDelay(int i) const { return Delay + static_cast<float>(i) * elementsDelay; }
};

}  // namespace game
