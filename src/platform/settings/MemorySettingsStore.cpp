#include "platform/settings/MemorySettingsStore.h"

#include <utility>

namespace sluice {

int MemorySettingsStore::GetInt(std::string_view key, int def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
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

void MemorySettingsStore::Put(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace sluice
