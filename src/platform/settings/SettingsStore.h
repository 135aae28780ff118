#pragma once
// Persistent key-value store of integers and strings, the way a platform preference store
// works: a key holds one value of one type, and writing either type over a key replaces it.
#include <string>
#include <string_view>

namespace sluice {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // A read of a key that is missing, or holds the other type, yields the default; except
    // that an integer read of text spelling a number ("288", "288.0") yields that number.
    virtual int GetInt(std::string_view key, int def) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view def) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;

    // Makes every write since the last commit durable. Writes are visible to reads at once;
    // this only decides what survives a crash. Called once at the end of every frame.
    virtual void Commit() = 0;

    // True while the saved progress could not be opened yet (a lock, a full disk) and is
    // being tried again: reads then show this run's values only, so nothing may conclude
    // from a missing key that this is the first start.
    virtual bool IsWaitingToOpen() const { return false; }
};

}  // namespace sluice
