#include "platform/util/PortableMath.h"

#include <cmath>

namespace sluice {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kTanPiOver12 = 0.26794919243112270647;  // 2 - sqrt(3)

// atan(t) for 0 <= t <= 1, in double: t is brought below tan(pi/12) by
// atan(t) = pi/6 + atan((t sqrt3 - 1) / (sqrt3 + t)), where the series' 12th term is below
// 1e-15, far under a float's last place.
double AtanUpToOne(double t) {
    double offset = 0;
    if (t > kTanPiOver12) {
        t = (t * kSqrt3 - 1) / (kSqrt3 + t);
        offset = kPi / 6;
    }
    const double t2 = t * t;
    double sum = 0;
    for (int k = 23; k >= 1; k -= 2) sum = 1.0 / k - t2 * sum;
    return offset + t * sum;
}

}  // namespace

float PortableAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::nanf("");
    if (std::isinf(x) || std::isinf(y)) return std::atan2(y, x);
    const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
    double angle = 0;
    if (ay == 0)
        angle = 0;
    else if (ay <= ax)
        angle = AtanUpToOne(ay / ax);
    else
        angle = kPi / 2 - AtanUpToOne(ax / ay);
    if (std::signbit(x)) angle = kPi - angle;
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

}  // namespace sluice
