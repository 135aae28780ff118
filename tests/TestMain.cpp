// The tests' main. Each test process works in a temporary folder of its own (TMPDIR, which
// the programs it starts inherit too), removed at its end, so two runs on one machine never
// meet; and web requests reach loopback only: a request to any other host fails the test that
// made it, before a name look-up or a connection could leave the machine.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/net/WebClient.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "sluice-tests-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::perror("sluice_tests: cannot make a temporary folder");
        return 2;
    }
    // Others may look in: a test gives up root to find a file it may read but not write.
    ::chmod(folder.c_str(), 0755);
    ::setenv("TMPDIR", folder.c_str(), 1);
    ::setenv("SLUICE_LOOPBACK_ONLY", "1", 1);
    sluice::WebClient::SetLoopbackOnly(true);
    sluice::WebClient::SetNotLoopbackHandler([](const std::string& url) {
        ADD_FAILURE() << "web request outside loopback: " << url
                      << "\n  point the test's hosts at a loopback host (a studio host or a closed "
                         "loopback port) or run it offline";
    });
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return result;
}
