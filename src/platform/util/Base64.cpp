/*
 * Converts bytes to padded Base64 text and back. Encode packs three bytes into a 24-bit number and
 * writes it as four 6-bit digits; Decode reverses this with a table derived from the same
 * alphabet, so the two directions agree. Decode is strict and gives no partial result: a bad
 * length, a foreign character, misplaced padding or stray low bits yield nullopt.
 */
#include "platform/util/Base64.h"

#include <array>

namespace sluice::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    // Zero is a real digit value, so characters outside the alphabet need a negative mark.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Bytes 1, 2, 3 make 0x010203, whose digits 0, 16, 8, 3 are written as "AQID".
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The missing bytes count as zero bits: a lone 255 gives digits 63 and 48, so "/w==".
        std::uint32_t n = bytes[i] << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // A non-empty text has at least four characters here, so the index size() - 2 is valid.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t chars = last ? 4 - padding : 4;
        std::uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            std::uint32_t v = 0;
            // Padded places add zero bits, so n is 24 bits wide in every group and the shifts
            // below stay the same.
            if (k < chars) {
                std::int8_t d = kReverse[static_cast<unsigned char>(text[i + k])];
                if (d < 0) return std::nullopt;  // also catches '=' before the end
                v = static_cast<std::uint32_t>(d);
            }
            n = (n << 6) | v;
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (chars >= 3) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (chars == 4) out.push_back(static_cast<std::uint8_t>(n));
        // The bits below the last whole byte must be zero, so each byte string has one text.
        if (chars == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        // "AQI=" leaves a zero low byte and passes; "AQJ=" would give the same two bytes but
        // leaves 0x40 there, so it is refused.
        if (chars == 3 && (n & 0xFF) != 0) return std::nullopt;
    }
    return out;
}

}  // namespace sluice::Base64
