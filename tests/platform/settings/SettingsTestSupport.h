/*
 * Scoped helpers for tests: one diverts the log into a list, the other provides an empty folder on
 * disk. Both act in the constructor and undo it in the destructor, so a test that returns early
 * still restores the state.
 */
#pragma once
// Small helpers shared by the settings and progression tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace sluice::testing {

// Collects log lines while alive.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture() {
        // The sink keeps a pointer to this object and replaces the previous sink, so nested
        // captures must end in reverse order.
        old_ = Log::SetSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::SetSink(std::move(old_)); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    std::vector<Line> lines;

  private:
    Log::Sink old_;
};

// A fresh folder per test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "sluice-" + std::to_string(::getpid()) + "-" +
                           (info ? std::string(info->test_suite_name()) + "-" + info->name() : "x");
        // Parameterised tests have slashes in their names, which would otherwise create
        // subfolders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which matters in a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace sluice::testing
