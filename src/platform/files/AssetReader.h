#pragma once
// The game's shipped files (maps, scripts, documents, tunes, fonts, videos), read through SDL's
// RWops so that one build reads them from a folder on the desktop and from the package on a
// phone, where SDL opens relative names inside the APK.
//
// A name is relative to the assets folder with '/' between parts ("levels/level_01.tmj"). A
// name that is empty, absolute, holds "..", "." or an empty part, a backslash or NUL is
// refused; so is a file whose real place (after symbolic links) is outside the folder. A
// fallback folder supplies the names under one top folder ("music", "fonts") that the assets
// folder itself lacks: the build's rendered tunes and the system's fonts on the desktop, while
// a packaged assets folder carries its own.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_RWops;

namespace sluice {

struct AssetRead {
    std::optional<std::string> bytes;  // set when the whole file was read
    std::string error;                 // why not, in words ("does not exist", ...)
};

struct AssetFile;

class AssetReader {
  public:
    // Without a folder names go to SDL as they are: the package's assets on Android.
    AssetReader() = default;
    explicit AssetReader(std::filesystem::path folder);
    // The desktop form: the folder, with the build's tunes and the system's fonts where it
    // has none of its own.
    static AssetReader Desktop(std::filesystem::path folder);
    // The folder the build was made from, with its fallbacks.
    static AssetReader BuildDefault();

    // The reader services without a game context use (sound, text); the build's default until
    // one is set. Not owned; null restores the default. Returns the previous one (or null).
    static const AssetReader& Current();
    static const AssetReader* SetCurrent(const AssetReader* reader);

    // Names under `top` (one plain folder name) that the folder lacks come from `folder`.
    void AddFallback(std::string top, std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    static bool ValidName(std::string_view name);

    // The file opened for reading (the caller closes it); null with *error set when refused
    // or missing.
    SDL_RWops* Open(std::string_view name, std::string* error) const;
    // The whole file when it holds at most maxBytes.
    AssetRead Read(std::string_view name, std::size_t maxBytes) const;
    bool Exists(std::string_view name) const;
    // The names of the files directly in a folder of the assets ("": the top), sorted; empty
    // with *error set when it cannot be listed.
    std::vector<std::string> List(std::string_view folder, std::string* error) const;
    // Where the file is, for messages.
    std::string Describe(std::string_view name) const;

    // A loose file a person named by path (the designer's --map or --script): a reader over
    // its folder, after links, and its name there.
    static AssetFile Loose(const std::filesystem::path& file);

  private:
    std::optional<std::filesystem::path> Locate(std::string_view name, std::string* error) const;

    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::filesystem::path>> fallbacks_;
};

// One file to read through a reader.
struct AssetFile {
    AssetReader reader;
    std::string name;  // empty: no file
};

}  // namespace sluice
