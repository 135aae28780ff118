/*
 * Turns plain file names into guarded operations on files directly inside one root folder. Each
 * operation tests its name with ValidName, mostly through Check, before joining it to root_, and
 * reports a failed file call by its return value. Reading goes through Exists and then
 * ReadBounded; replacing goes through a temporary file and a rename. The object keeps only root_
 * and caches nothing about the files.
 */
#include "platform/files/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/Log.h"
#include "platform/files/BoundedRead.h"

namespace sluice {
namespace fs = std::filesystem;
namespace {

DataFolder* gCurrent = nullptr;
std::atomic<unsigned> gTempCounter{0};

// A name for the log line: printable and short.
std::string Printable(std::string_view name) {
    std::string out;
    for (char c : name.substr(0, 64))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (name.size() > 64) out += "...";
    return out;
}

bool WriteFully(int fd, std::string_view bytes) {
    // write may take fewer bytes than offered: of 10 bytes it may take 4, and the next turn offers
    // the other 6. An interrupted call wrote nothing and is repeated.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) Log::Warning("data folder ", root_.string(), " cannot be created: ", ec.message());
}

DataFolder* DataFolder::Current() {
    return gCurrent;
}

DataFolder* DataFolder::SetCurrent(DataFolder* folder) {
    return std::exchange(gCurrent, folder);
}

bool DataFolder::ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    if (name.front() == '.') return false;  // also "." and ".."
    // The length 3 is given because the text holds a NUL, at which a plain C string would end.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Refuses two dots anywhere, so "a..b" is turned down too.
    return name.find("..") == std::string_view::npos;
}

bool DataFolder::Check(std::string_view name, const char* operation) const {
    if (ValidName(name)) return true;
    Log::Warning("data folder: refused to ", operation, " \"", Printable(name),
                 "\": not a plain file name");
    return false;
}

std::optional<fs::path> DataFolder::PathOf(std::string_view name) const {
    if (!Check(name, "name")) return std::nullopt;
    return root_ / fs::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    if (!Check(name, "look for")) return false;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a regular file counts as absent here,
    // and so for Read, SizeOf and the source of Rename.
    return fs::is_regular_file(fs::symlink_status(root_ / std::string(name), ec));
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::size_t maxBytes) const {
    if (!Exists(name)) return std::nullopt;
    BoundedRead read = ReadBounded(root_ / std::string(name), maxBytes);
    if (!read.bytes && read.error != BoundedReadError::Missing)
        Log::Warning("data folder: not reading ", Printable(name), ": it ", read.why);
    return std::move(read.bytes);
}

bool DataFolder::Append(std::string_view name, std::string_view bytes) const {
    if (!Check(name, "append to")) return false;
    const fs::path target = root_ / std::string(name);
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("data folder: cannot append to ", Printable(name), ": ", std::strerror(errno));
        return false;
    }
    const bool ok = WriteFully(fd, bytes);
    // close comes first in the test so that the descriptor is released even after a failed write.
    // Bytes written before a failure stay in the file.
    return ::close(fd) == 0 && ok;
}

std::optional<std::uintmax_t> DataFolder::SizeOf(std::string_view name) const {
    if (!Exists(name)) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(root_ / std::string(name), ec);
    if (ec) return std::nullopt;
    return size;
}

bool DataFolder::Rename(std::string_view from, std::string_view to) const {
    if (!Exists(from) || !Check(to, "rename to")) return false;
    std::error_code ec;
    fs::rename(root_ / std::string(from), root_ / std::string(to), ec);
    if (ec) Log::Warning("data folder: cannot rename ", Printable(from), ": ", ec.message());
    return !ec;
}

std::optional<std::string> DataFolder::Obstacle(std::string_view name) const {
    // ValidName and not Check: asking about a bad name is answered with nothing and not logged.
    if (!ValidName(name)) return std::nullopt;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(root_ / std::string(name), ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
    if (fs::is_symlink(status)) return "a symbolic link";
    if (fs::is_directory(status)) return "a folder";
    return "not a regular file";
}

bool DataFolder::WriteAllBytes(std::string_view name, std::string_view bytes) const {
    if (!Check(name, "write")) return false;
    const fs::path target = root_ / std::string(name);
    // A leading dot keeps the temporary name out of the names the folder hands out.
    const fs::path temp =
        root_ / (".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter++) + "-" +
                 std::string(name.substr(0, 32)));
    // The name is made of process id, counter and up to 32 bytes of the target's name, as in
    // ".tmp-4211-0-intro.mp4"; O_EXCL fails rather than reuse a file already there.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("data folder: cannot write ", Printable(name), ": ", std::strerror(errno));
        return false;
    }
    // The bytes are forced to disk before the rename, or a crash could leave the new name on a
    // file whose data never arrived.
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Warning("data folder: cannot write ", Printable(name), ": ", std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

bool DataFolder::Delete(std::string_view name) const {
    if (!Check(name, "delete")) return false;
    std::error_code ec;
    // remove reports a missing file as false without setting ec, so it counts as success; a link
    // is removed itself, not what it points to.
    fs::remove(root_ / std::string(name), ec);
    if (ec) Log::Warning("data folder: cannot delete ", Printable(name), ": ", ec.message());
    return !ec;
}

}  // namespace sluice
