#pragma once
// The persistent data folder (downloaded house-ad videos and the like). Every operation takes
// a plain file name, never a path: a name that is empty, longer than 128 bytes, starts with a
// dot, contains '/', '\\' or NUL, or is ".." is refused (false or empty, and a log line), so
// nothing outside the folder is ever touched. Files reached through a symbolic link are not
// read. Writes go to a temporary file in the folder that is then renamed into place, so a
// reader sees the old bytes or the new ones, never a part.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sluice {

class DataFolder {
  public:
    static constexpr std::size_t kMaxNameBytes = 128;

    // The folder is created (with its parents) if missing.
    explicit DataFolder(std::filesystem::path root);

    // The folder game code uses (set by the app from --data); null until one is set.
    static DataFolder* Current();
    // Makes folder the current one (null clears); returns the previous one. Not owned.
    static DataFolder* SetCurrent(DataFolder* folder);

    const std::filesystem::path& root() const { return root_; }

    // True when the name is one this folder accepts.
    static bool ValidName(std::string_view name);

    bool Exists(std::string_view name) const;
    // The whole file, or nothing when refused, missing, unreadable or over maxBytes (the
    // size is checked before reading; a file over the cap is logged).
    std::optional<std::string> Read(std::string_view name, std::size_t maxBytes) const;
    // Adds the bytes at the file's end (creating it); false when refused or the write failed.
    bool Append(std::string_view name, std::string_view bytes) const;
    // The size of a regular file in the folder; nothing when refused or missing.
    std::optional<std::uintmax_t> SizeOf(std::string_view name) const;
    // Renames a file in the folder over another (replacing it); false when refused or failed.
    bool Rename(std::string_view from, std::string_view to) const;
    // Something that is not a regular file (a folder, a symbolic link, a device) under this
    // name: what it is in words; nothing when the name is free or a regular file.
    std::optional<std::string> Obstacle(std::string_view name) const;
    // Replaces the file with these bytes; false when refused or the write failed (the old
    // file is then left as it was).
    bool WriteAllBytes(std::string_view name, std::string_view bytes) const;
    // True when the file is gone afterwards (also when it was not there).
    bool Delete(std::string_view name) const;
    // The full path of a file in the folder; nothing when the name is refused.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  private:
    bool Check(std::string_view name, const char* operation) const;
    std::filesystem::path root_;
};

}  // namespace sluice
