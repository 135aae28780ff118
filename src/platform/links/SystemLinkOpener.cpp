/*
 * Rewrites a checked address for the desktop and starts program_ with it as a child process,
 * returning as soon as the start has worked or failed.
 */
#include "platform/links/SystemLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace sluice {

std::string SystemLinkOpener::BrowserAddressFor(const std::string& address) {
    static constexpr std::string_view kMarketPrefix = "market://details?id=";
    static constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
    if (address.rfind(kMarketPrefix, 0) != 0) return address;
    return std::string(kStorePage) + address.substr(kMarketPrefix.size());
}

bool SystemLinkOpener::Launch(const std::string& address) {
    std::string program = program_;
    std::string argument = BrowserAddressFor(address);
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // rc is the error number itself; errno is not used. Success means only that the program
    // started, not that it opened the address.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("cannot start ", program_, ": ", std::strerror(rc));
        return false;
    }
    // Without a waitpid the ended child would stay a zombie; the thread holds just the pid, so it
    // may outlive this object.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace sluice
