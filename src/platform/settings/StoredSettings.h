#pragma once
// The game's one way into the stored settings. Until a store is installed the values live
// in memory, so code and tests that never install one still work.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/SettingsStore.h"

namespace sluice {

class StoredSettings {
  public:
    static constexpr const char* kFileName = "settings.db";

    // Replaces the current store (the old one is destroyed, which commits it).
    // Installing nothing goes back to an empty memory store.
    static void Install(std::unique_ptr<SettingsStore> store);
    // Opens DefaultDataFolder()/"settings.db" and installs it.
    static void InstallDefault();
    static SettingsStore& Store();

    static int GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view def) {
        return Store().GetString(key, def);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    // The saved progress could not be opened yet: a missing key says nothing about a first
    // start now (see SettingsStore::IsWaitingToOpen).
    static bool IsWaitingToOpen() { return Store().IsWaitingToOpen(); }
    // Called by the game loop once at the end of every frame.
    static void EndFrame() { Store().Commit(); }
};

// How a platform keeps an application's data: the XDG folders of a Linux desktop, or the
// preferences folder SDL finds (Android's internal storage, Windows' and macOS' own places).
enum class DataFolderForm { Xdg, Preferences };

// The player's data folder in this platform's form, created if missing.
std::filesystem::path DefaultDataFolder();
// Xdg: $XDG_DATA_HOME/sluice, else $HOME/.local/share/sluice. Preferences: SDL's preferences
// folder for the game. Else (with a warning) sluice/ under the working directory.
std::filesystem::path DataFolderIn(DataFolderForm form);

}  // namespace sluice
