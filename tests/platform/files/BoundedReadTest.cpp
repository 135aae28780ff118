// Local files are read only when they are regular files within their cap, checked before any
// byte is read: a huge file, a device or a folder never fills memory or stalls a frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../settings/SettingsTestSupport.h"
#include "platform/files/BoundedRead.h"

namespace sluice {
namespace {
namespace fs = std::filesystem;

TEST(ReadBounded, ReadsOnlyARegularFileWithinItsCap) {
    testing::TempFolder folder;
    const fs::path small = folder.Path() / "small.json";
    std::ofstream(small) << "{\"a\": 1}";
    const fs::path huge = folder.Path() / "huge.json";
    std::ofstream(huge).close();
    fs::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: no disk, and no memory if unread
    fs::create_directory(folder.Path() / "folder.json");
    fs::create_symlink(small, folder.Path() / "link.json");

    struct Case {
        const char* name;
        fs::path file;
        std::size_t cap;
        bool followLinks;
        BoundedReadError error;
        const char* why;
    };
    const Case cases[] = {
        {"a small file", small, 64, false, BoundedReadError::None, ""},
        {"exactly the cap", small, 8, false, BoundedReadError::None, ""},
        {"one byte over", small, 7, false, BoundedReadError::TooLarge, "larger than 7 bytes"},
        {"a 1 GiB file", huge, 64 * 1024, false, BoundedReadError::TooLarge, "larger than 64 KiB"},
        {"an endless device", "/dev/zero", 64 * 1024, true, BoundedReadError::NotAFile,
         "not a regular file"},
        {"a folder", folder.Path() / "folder.json", 64, false, BoundedReadError::NotAFile,
         "a directory"},
        {"a link", folder.Path() / "link.json", 64, false, BoundedReadError::NotAFile,
         "symbolic link"},
        {"a link someone typed", folder.Path() / "link.json", 64, true, BoundedReadError::None, ""},
        {"nothing", folder.Path() / "missing.json", 64, false, BoundedReadError::Missing,
         "does not exist"},
    };
    for (const Case& c : cases) {
        const BoundedRead read = ReadBounded(c.file, c.cap, c.followLinks);
        EXPECT_EQ(read.error, c.error) << c.name << ": " << read.why;
        EXPECT_EQ(read.bytes.has_value(), c.error == BoundedReadError::None) << c.name;
        EXPECT_EQ(read.bytes.value_or(""), read.bytes ? "{\"a\": 1}" : "") << c.name;
        EXPECT_NE(read.why.find(c.why), std::string::npos) << c.name << ": " << read.why;
    }
}

}  // namespace
}  // namespace sluice
