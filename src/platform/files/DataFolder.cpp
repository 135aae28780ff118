/*
 * Reads, writes and deletes files by plain name inside one root folder. Each operation first puts
 * the name through Check, so a name that could lead out of the folder is refused and logged before
 * the disk is touched. Failures come back as false or an empty optional. Writes go to a temporary
 * file that then replaces the target.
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

namespace sluice {
namespace fs = std::filesystem;
namespace {

DataFolder* gCurrent = nullptr;
std::atomic<unsigned> gTempCounter{0};

// A name for the log line: printable and short.
std::string Printable(std::string_view name) {
    // A refused name may hold line breaks or other control characters, which would spoil the log;
    // each becomes '?'. A name of 70 plain characters is cut to 64 plus "...".
    std::string out;
    for (char c : name.substr(0, 64))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (name.size() > 64) out += "...";
    return out;
}

// One write may take only part of the bytes: if 4 of 10 are taken, the loop goes on with the other
// 6. A call interrupted by a signal is simply tried again.
bool WriteFully(int fd, std::string_view bytes) {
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

// A failure is only logged; the object still exists, and later operations report their own
// failures.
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
    // The explicit length of 3 keeps the zero byte in the set; without it the view would end
    // before that byte. A zero byte in a name would cut the path short in the system calls.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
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
    // The link itself is examined, not its target, so a symbolic link counts as absent, and Read
    // refuses it too.
    return fs::is_regular_file(fs::symlink_status(root_ / std::string(name), ec));
}

// An empty file gives an empty string, which differs from the empty optional of a missing one.
std::optional<std::string> DataFolder::Read(std::string_view name) const {
    if (!Exists(name)) return std::nullopt;
    std::ifstream in(root_ / std::string(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool DataFolder::WriteAllBytes(std::string_view name, std::string_view bytes) const {
    if (!Check(name, "write")) return false;
    const fs::path target = root_ / std::string(name);
    // A leading dot keeps the temporary name out of the names the folder hands out.
    const fs::path temp =
        root_ / (".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter++) + "-" +
                 std::string(name.substr(0, 32)));
    // O_EXCL makes the open fail if the temporary name already exists, so no other file is
    // overwritten. Process id and counter keep the names of parallel writers apart.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("data folder: cannot write ", Printable(name), ": ", std::strerror(errno));
        return false;
    }
    // Synced before the rename, so the target name does not get data that has yet to reach the
    // disk. Until the rename, readers see the old content whole.
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    // The close stands first in the condition so that it also runs after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Warning("data folder: cannot write ", Printable(name), ": ", std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

// Deleting a file that does not exist succeeds, as remove reports no error for it.
bool DataFolder::Delete(std::string_view name) const {
    if (!Check(name, "delete")) return false;
    std::error_code ec;
    fs::remove(root_ / std::string(name), ec);
    if (ec) Log::Warning("data folder: cannot delete ", Printable(name), ": ", ec.message());
    return !ec;
}

}  // namespace sluice
