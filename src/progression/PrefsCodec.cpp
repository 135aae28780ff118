/*
 * Booleans go to the stored settings as integers, and boolean arrays pass through a byte block and
 * then Base64, since the settings hold text. Reading an array reverses those steps and checks each
 * layer before using the next: key, Base64, header length, tag, then count.
 */
#include "progression/PrefsCodec.h"

#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/settings/StoredSettings.h"
#include "platform/util/Base64.h"

namespace game {

using sluice::Log;
using sluice::StoredSettings;

namespace {

constexpr std::uint8_t kBoolArrayTag = 2;
constexpr size_t kHeaderSize = 5;

}  // namespace

bool PrefsCodec::GetBool(std::string_view key, bool def) {
    return StoredSettings::GetInt(key, def ? 1 : 0) == 1;
}

void PrefsCodec::SetBool(std::string_view key, bool value) {
    StoredSettings::SetInt(key, value ? 1 : 0);
}

std::vector<std::uint8_t> PrefsCodec::PackBoolArray(const std::vector<bool>& values) {
    const auto n = static_cast<std::uint32_t>(values.size());
    // The added 7 rounds up to whole bytes: 10 values need 17 / 8 = 2 data bytes plus the 5 of the
    // header, 7 in all. Zero filling matters because only true entries are written below.
    std::vector<std::uint8_t> block((values.size() + 7) / 8 + kHeaderSize, 0);
    block[0] = kBoolArrayTag;
    // The count is stored lowest byte first, so 300 becomes 44, 1, 0, 0.
    for (int b = 0; b < 4; ++b) block[1 + b] = static_cast<std::uint8_t>(n >> (8 * b));
    for (size_t i = 0; i < values.size(); ++i) {
        // Entry 9 lands in the second data byte, block[6], at bit 1.
        if (values[i]) block[kHeaderSize + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    return block;
}

void PrefsCodec::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    StoredSettings::SetString(key, sluice::Base64::Encode(PackBoolArray(values)));
}

std::vector<bool> PrefsCodec::GetBoolArray(std::string_view key, bool defValue, int defSize) {
    // A negative defSize counts as 0 here, as it would otherwise convert to a huge vector size.
    if (!StoredSettings::HasKey(key)) return std::vector<bool>(defSize > 0 ? defSize : 0, defValue);

    std::optional<std::vector<std::uint8_t>> block =
        sluice::Base64::Decode(StoredSettings::GetString(key, ""));
    if (!block) {
        Log::Error(key, " is not valid Base64; reading it as an empty array");
        return {};
    }
    // This must precede the reads of the tag and count, and it keeps the subtraction in the
    // capacity check from wrapping below zero.
    if (block->size() < kHeaderSize) {
        Log::Error("Corrupt preference file for ", key);
        return {};
    }
    if ((*block)[0] != kBoolArrayTag) {
        Log::Error(key, " is not a boolean array");
        return {};
    }
    std::uint32_t raw = 0;
    for (int b = 0; b < 4; ++b) raw |= static_cast<std::uint32_t>((*block)[1 + b]) << (8 * b);
    const auto count = static_cast<std::int32_t>(raw);
    // A count the block cannot hold (or a negative one) is damage, not a request to read on.
    if (count < 0 || (static_cast<size_t>(count) + 7) / 8 > block->size() - kHeaderSize) {
        Log::Error("Corrupt preference file for ", key);
        return {};
    }
    std::vector<bool> values(static_cast<size_t>(count));
    // Bits come out in the order PackBoolArray put them in; padding bits of the last byte are
    // never looked at.
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = ((*block)[kHeaderSize + i / 8] >> (i % 8)) & 1u;
    }
    return values;
}

}  // namespace game
