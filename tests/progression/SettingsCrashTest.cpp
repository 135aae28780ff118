// Kills a child process that writes coins and progress every frame at random moments and
// checks that every frame it reported as committed survived, in an intact file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../OwnProgram.h"
#include "../platform/settings/SettingsTestSupport.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "progression/SaveKeys.h"

using namespace game;

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Reported {
    bool any = false;
    long long coins = 0;
    long long progress = 0;
};

// Keeps the last complete "committed" line seen in the text read so far.
class ReportParser {
  public:
    void Feed(const char* data, size_t n) {
        pending_.append(data, n);
        size_t start = 0, end;
        while ((end = pending_.find('\n', start)) != std::string::npos) {
            long long c = 0, p = 0;
            if (std::sscanf(pending_.c_str() + start, "committed %lld %lld", &c, &p) == 2)
                last = {true, c, p};
            start = end + 1;
        }
        pending_.erase(0, start);
    }
    Reported last;

  private:
    std::string pending_;
};

// Runs the child, SIGKILLs it `runFor` after it started (fromSpawn) or after its first
// committed frame, and returns the last frame it reported.
Reported RunAndKill(const fs::path& db, unsigned seed, bool fromSpawn,
                    std::chrono::microseconds runFor) {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);

    const std::string child = SLUICE_TEST_BINARY_DIR "/settings_crash_child";
    std::vector<std::string> words = sluice_test::OwnProgram(child);
    words.push_back(db.string());
    words.push_back(std::to_string(seed));
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    ReportParser parser;
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << child << ": " << std::strerror(rc);
        ::close(fds[0]);
        return {};
    }

    char buf[4096];
    bool open = true;
    // Reads for at most until `deadline` or until `done` holds; the child never blocks on a
    // full pipe meanwhile.
    auto readUntil = [&](Clock::time_point deadline, auto done) {
        while (open && !done()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return;
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0)
                open = false;  // the child ended on its own
            else
                parser.Feed(buf, static_cast<size_t>(n));
        }
    };
    if (!fromSpawn) {
        readUntil(Clock::now() + std::chrono::seconds(10), [&] { return parser.last.any; });
        EXPECT_TRUE(parser.last.any) << "the child never reported a committed frame";
    }
    readUntil(Clock::now() + runFor, [] { return false; });
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Lines written before the kill are still in the pipe.
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) parser.Feed(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child exited early, status " << status;
    return parser.last;
}

std::string IntegrityCheck(const fs::path& db) {
    sqlite3* conn = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(conn);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return result;
}

TEST(SettingsCrash, CommittedFramesSurviveSigkill) {
    sluice::testing::TempFolder folder;
    const fs::path db = folder.Path() / "settings.db";
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> runMicros(1000, 40000);
    std::uniform_int_distribution<int> startupMicros(0, 5000);

    long long previousCoins = 0;
    long long previousProgress = 0;
    int runsWithCommits = 0;
    for (int run = 0; run < 50; ++run) {
        // Every fifth kill hits the start-up (opening, checking and recovering the file).
        const bool duringStartup = run % 5 == 0;
        const auto runFor =
            std::chrono::microseconds(duringStartup ? startupMicros(rng) : runMicros(rng));
        const Reported last = RunAndKill(db, rng(), duringStartup, runFor);
        if (HasFatalFailure()) return;
        runsWithCommits += last.any ? 1 : 0;

        if (!fs::exists(db)) {
            // Killed before the file was created; only acceptable if nothing was committed yet.
            ASSERT_FALSE(last.any) << "run " << run;
            ASSERT_EQ(previousCoins, 0) << "run " << run;
            continue;
        }
        ASSERT_EQ(IntegrityCheck(db), "ok") << "run " << run;
        sluice::testing::LogCapture log;
        auto store = sluice::SqliteSettingsStore::Open(db);
        ASSERT_TRUE(log.Errors().empty()) << "run " << run << ": " << log.Errors()[0];
        const long long coins = store->GetInt(SaveKeys::totalCoins.name, 0);
        const long long progress = store->GetInt(SaveKeys::levelsCompleted.name, 0);
        store.reset();

        EXPECT_GE(coins, previousCoins) << "run " << run;
        EXPECT_GE(progress, previousProgress) << "run " << run;
        if (last.any) {
            ASSERT_GE(coins, last.coins) << "run " << run << " lost a committed frame";
            ASSERT_GE(progress, last.progress) << "run " << run << " lost a committed frame";
        }
        previousCoins = coins;
        previousProgress = progress;
    }
    // The frame-loop kills must have seen commits, or the test proves nothing.
    EXPECT_GE(runsWithCommits, 40);
}

}  // namespace
