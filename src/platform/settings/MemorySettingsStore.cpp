/*
 * Keeps integers and strings in one hash map, where a key has a single variant value that a write
 * of either kind replaces. The getters look the key up and fall back on the caller's default; an
 * integer read also tries to parse stored text, while a string read does not convert a stored
 * integer. Put and Find pass raw variants in and out, past those typed reads.
 */
#include "platform/settings/MemorySettingsStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace sluice {

namespace {
// A number kept as text ("288", "288.0", as other tools write them) read as an integer:
// whole numbers exactly, others to the nearest, clamped to the int range.
bool NumberInText(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    long long whole = 0;
    // The whole text must be consumed: "288" ends here, while "288.0" stops at the dot and goes on
    // to strtod below.
    auto [end, ec] = std::from_chars(first, last, whole);
    if (ec == std::errc() && end == last) {
        out = static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
        return true;
    }
    // strtod skips leading spaces, so " 288" has to be refused before it gets there.
    if (std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* realEnd = nullptr;
    const double real = std::strtod(first, &realEnd);
    // "12ab" leaves a rest, and "inf" parses but is not finite; out stays untouched.
    if (realEnd != last || !std::isfinite(real)) return false;
    // Clamped before the cast, since casting a double outside the int range is undefined. "2.6"
    // gives 3.
    out = static_cast<int>(
        std::clamp(std::round(real), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    return true;
}
}  // namespace

int MemorySettingsStore::GetInt(std::string_view key, int def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    int number = 0;
    return NumberInText(std::get<std::string>(it->second), number) ? number : def;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
}

bool MemorySettingsStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

const MemorySettingsStore::Value* MemorySettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::Put(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace sluice
