/*
 * Keeps one process-wide settings store and works out the folder its database file lives in.
 * Installing replaces the shared store, and the accessor hands it out, creating a memory store on
 * demand when none was installed. The default install joins the platform's data folder with the
 * file name, so the folder is looked up and created before the database is opened.
 */
#include "platform/settings/StoredSettings.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sluice {
namespace {

// A function-local static is built on first use, so a call made while other globals are still
// being initialised finds it ready.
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

// The reference is good only until the next Install, which destroys the store behind it.
SettingsStore& StoredSettings::Store() {
    auto& store = Current();
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return *store;
}

std::filesystem::path DefaultDataFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The desktop keeps the folder its players' saves are already in.
    return DataFolderIn(DataFolderForm::Xdg);
#else
    return DataFolderIn(DataFolderForm::Preferences);
#endif
}

std::filesystem::path DataFolderIn(DataFolderForm form) {
    namespace fs = std::filesystem;
    // When SDL gives no folder, control falls through to the working directory: both environment
    // branches below also test for Xdg.
    if (form == DataFolderForm::Preferences) {
        // SDL makes the folder; its name ends with a separator.
        if (char* found = SDL_GetPrefPath("sluice", "sluice")) {
            std::string folder = found;
            SDL_free(found);
            // Stops at one character, so a bare root "/" is not emptied.
            while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
                folder.pop_back();
            return folder;
        }
    }
    fs::path base;
    // Relative values are invalid by the XDG rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (form == DataFolderForm::Xdg && xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (form == DataFolderForm::Xdg && home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code ec;
        base = fs::current_path(ec);
        Log::Warning(form == DataFolderForm::Xdg
                         ? "Neither XDG_DATA_HOME nor HOME is set"
                         : std::string("No preferences folder (") + SDL_GetError() + ")",
                     ": saved progress goes under the working directory ", base.string());
    }
    fs::path folder = base / "sluice";
    std::error_code ec;
    // An existing folder is not an error here. After a failure the path is still returned, and
    // opening a file in it is left to fail.
    fs::create_directories(folder, ec);
    if (ec) Log::Error("Cannot create data folder ", folder.string(), " (", ec.message(), ")");
    return folder;
}

}  // namespace sluice
