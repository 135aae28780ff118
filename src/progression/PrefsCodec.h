#pragma once
// The two encodings layered on the stored settings: booleans as integers 1/0, and boolean
// arrays as a Base64 text of a tagged, bit-packed byte block.
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class PrefsCodec {
  public:
    // True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool def);
    static void SetBool(std::string_view key, bool value);

    static void SetBoolArray(std::string_view key, const std::vector<bool>& values);
    // A missing key gives defSize copies of defValue; a stored array comes back with its own
    // length. Damaged text is logged and read as an empty array.
    static std::vector<bool> GetBoolArray(std::string_view key, bool defValue, int defSize);

    // The byte block before Base64: tag 2, the count as 32-bit little-endian, then the
    // entries eight to a byte, lowest bit first.
    static std::vector<std::uint8_t> PackBoolArray(const std::vector<bool>& values);
};

}  // namespace game
