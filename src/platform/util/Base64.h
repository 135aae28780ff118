#pragma once
// Base64 with the standard alphabet and '=' padding, no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sluice::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);

// Strict: rejects characters outside the alphabet (whitespace included), a length that is
// not a multiple of 4, misplaced or excess '=', and padding bits that are not zero.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace sluice::Base64
