#pragma once
// Reads a decimal number as std::from_chars does (general format), with the same results on
// every standard library: some (libc++ before 17, as Android's NDK ships) have no float
// from_chars at all.
#include <optional>
#include <string_view>

namespace sluice {

// The whole text must be one number: an optional '-', digits with at most one '.', at least
// one digit, and an optional exponent ('e' or 'E', an optional sign, digits). No spaces, no
// '+' in front, no hexadecimal, infinity or NaN. Rounded to the nearest float (ties to even),
// whatever the C locale's decimal point. Nothing when the text is not such a number, when it
// is too large for a float, or when it is not zero but rounds to zero; a number that only a
// subnormal float holds is read as that.
std::optional<float> ParseDecimalFloat(std::string_view text);

}  // namespace sluice
