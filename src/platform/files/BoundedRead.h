#pragma once
// Reads a local file only when it is a regular file (a symbolic link is not followed) of at
// most maxBytes, checked before reading and again while reading, so a huge file, a device
// such as /dev/zero or a file that grows meanwhile never fills memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace sluice {

enum class BoundedReadError { None, Missing, NotAFile, TooLarge, Unreadable };

struct BoundedRead {
    std::optional<std::string> bytes;  // set when the whole file was read
    BoundedReadError error = BoundedReadError::None;
    // What went wrong in words ("is a directory", "is larger than 64 KiB", ...).
    std::string why;
};

// followLinks: a symbolic link is refused unless true (for paths a person typed).
BoundedRead ReadBounded(const std::filesystem::path& file, std::size_t maxBytes,
                        bool followLinks = false);

}  // namespace sluice
