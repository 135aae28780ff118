#pragma once
// Easing curves for tweens: map linear progress 0..1 to eased progress.
#include <string_view>

namespace sluice {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
    InBounce,
    InExpo,
    OutExpo,
    InOutExpo,
    InSine,
    OutSine,
    InOutSine,
    Spring,  // overshoots with a damped wobble and settles at 1
};

// Eased progress for t in 0..1 (t is clamped). Every curve gives exactly 0 at 0 and
// exactly 1 at 1; Back, Elastic and Spring leave 0..1 in between.
float Evaluate(Ease ease, float t);

// Readable name, for diagnostics and test output.
std::string_view EaseName(Ease ease);

}  // namespace sluice
