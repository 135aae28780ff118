#pragma once
// Functions whose C library forms give other bits on other machines, written with the exact
// operations only (+, -, *, /), so that play steps the same everywhere. Debian's arm64 and
// x86-64 atan2f differ in the last place for some inputs (and tanf); sinf, cosf, expf, logf
// and powf agree.
namespace sluice {

// atan2 in radians, within a float's rounding of the true angle, with std::atan2's signs and
// zeros: (±0, +0) gives ±0, (±0, -0) gives ±pi. A NaN gives NaN; infinities are left to
// std::atan2 (no play reaches them).
float PortableAtan2(float y, float x);

}  // namespace sluice
