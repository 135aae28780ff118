/*
 * Computes eased progress from linear progress. Evaluate handles the ends and out-of-range input
 * itself and passes only values strictly between 0 and 1 to Curve, which picks the formula; the
 * bounce curves share OutBounce. The functions keep no state, so a result depends only on the
 * curve and t.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace sluice {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // ~10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;
// One full sine wave per 3 units of 10t, that is per 0.3 of progress.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;

// Four parabolas of the same steepness that meet at height 1. Since n = d * d, the first reaches 1
// at t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 midway. For t = 0.5 the second arc
// gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            if (t < 0.5f) return 2.0f * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63: the value first pulls
            // back behind its start.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // InBack mirrored in time and value, so it passes 1 and comes back.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            // At t = 0.5 both branches give 0.5, because the terms in c cancel when u is 1 or -1.
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((c + 1.0f) * u - c) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InBounce:
            // OutBounce run backwards and upside down, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::Spring:
            // A sine whose frequency rises, damped by (1-t)^2.2, scaled so it lands on 1.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                   (1.2f * (1.0f - t) + 1.0f);
    }
    // Reached only for a value outside the enumeration, which then eases linearly.
    return t;
}

}  // namespace

// The negated comparison also sends NaN to 0, so Curve never receives it.
float Evaluate(Ease ease, float t) {
    // The ends are pinned: several formulas only come near 0 or 1 in float arithmetic
    // (the exponential curves never reach them), and tweens rely on landing exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

// A new Ease value needs a case here and in Curve; without one it is named "?" and moves linearly.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InBounce:
            return "InBounce";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::Spring:
            return "Spring";
    }
    return "?";
}

}  // namespace sluice
