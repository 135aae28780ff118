#pragma once
// Settings held in memory only: the store for tests, the fall-back when no file can be
// written, and the read cache in front of the database.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/settings/SettingsStore.h"

namespace sluice {

class MemorySettingsStore : public SettingsStore {
  public:
    using Value = std::variant<int, std::string>;

    int GetInt(std::string_view key, int def) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view def) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void Commit() override {}

    // Puts a value in without going through the typed setters (used when loading a file).
    void Put(std::string key, Value value);
    // The value held under key, or null.
    const Value* Find(std::string_view key) const;
    size_t Size() const { return values_.size(); }

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace sluice
