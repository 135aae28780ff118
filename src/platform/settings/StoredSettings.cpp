/*
 * Keeps the process's single settings store in a function-local static and works out which folder
 * its file goes in. Install swaps the store, InstallDefault opens the database file and installs
 * that, and Store puts in a memory store when it finds none.
 */
#include "platform/settings/StoredSettings.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sluice {
namespace {

std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

void StoredSettings::Install(std::unique_ptr<SettingsStore> store) {
    if (!store) store = std::make_unique<MemorySettingsStore>();
    Current() = std::move(store);
}

void StoredSettings::InstallDefault() {
    Install(SqliteSettingsStore::Open(DefaultDataFolder() / kFileName));
}

// The reference holds until the next Install, which destroys the store behind it, so callers
// should not keep it.
SettingsStore& StoredSettings::Store() {
    auto& store = Current();
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return *store;
}

std::filesystem::path DefaultDataFolder() {
    namespace fs = std::filesystem;
    fs::path base;
    // Relative values are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code ec;
        base = fs::current_path(ec);
        Log::Warning("Neither XDG_DATA_HOME nor HOME is set: saved progress goes under the ",
                     "working directory ", base.string());
    }
    fs::path folder = base / "sluice";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A failure is only logged: the path is still returned, and SqliteSettingsStore::Open falls
    // back to memory if no file can be had there.
    if (ec) Log::Error("Cannot create data folder ", folder.string(), " (", ec.message(), ")");
    return folder;
}

}  // namespace sluice
