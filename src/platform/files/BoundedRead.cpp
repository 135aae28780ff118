/*
 * Reads a whole regular file into memory, up to a byte cap, and reports a failure as an error kind
 * with a reason in words. The file is opened once and its type and size are taken from the
 * descriptor, so the checks and the reads concern the same file even if the path is replaced
 * meanwhile. Each return after the open closes the descriptor first.
 */
#include "platform/files/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sluice {
namespace {

std::string Size(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

BoundedRead Failed(BoundedReadError error, std::string why) {
    BoundedRead r;
    r.error = error;
    r.why = std::move(why);
    return r;
}

}  // namespace

BoundedRead ReadBounded(const std::filesystem::path& file, std::size_t maxBytes, bool followLinks) {
    // Non-blocking, because opening a pipe with no writer would otherwise wait here before the
    // type check could refuse it. O_NOFOLLOW concerns only the last part of the path; links among
    // its folders are still followed.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return Failed(BoundedReadError::Missing, "does not exist");
        if (errno == ELOOP) return Failed(BoundedReadError::NotAFile, "is a symbolic link");
        return Failed(BoundedReadError::Unreadable, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Copied before the close, which may change errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        return Failed(BoundedReadError::Unreadable, why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(BoundedReadError::NotAFile,
                      S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return Failed(BoundedReadError::TooLarge, "is larger than " + Size(maxBytes));
    }
    // A regular file never blocks; back to blocking reads for the rest.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Sized from the file, which the check above has already held to the cap.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    char extra;
    for (;;) {
        // One byte past the cap tells a file that grew since the check.
        char* into = have < bytes.size() ? bytes.data() + have : &extra;
        const std::size_t want = have < bytes.size() ? bytes.size() - have : 1;
        const ssize_t n = ::read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return Failed(BoundedReadError::Unreadable, why);
        }
        if (n == 0) break;
        // The expected bytes are all in and the file still has more. With a size of 10 and a cap
        // of 12, bytes 11 and 12 are appended one at a time and a 13th fails as too large.
        if (into == &extra) {
            if (have >= maxBytes) {
                ::close(fd);
                return Failed(BoundedReadError::TooLarge, "is larger than " + Size(maxBytes));
            }
            bytes.push_back(extra);
            ++have;
            continue;
        }
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts the unused zeros when the file shrank after its size was taken.
    bytes.resize(have);
    BoundedRead r;
    r.bytes = std::move(bytes);
    return r;
}

}  // namespace sluice
