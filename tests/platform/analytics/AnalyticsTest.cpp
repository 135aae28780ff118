// The analytics service: the dependency answer comes later, and each event is one JSON line
// in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/analytics/Analytics.h"
#include "platform/files/DataFolder.h"
#include "platform/time/ManualLocalClock.h"

namespace {

using sluice::Analytics;

// Analytics finds its folder and its time through process-wide current objects. The fixture puts a
// temporary folder and a hand-driven clock in their place for one test.
class AnalyticsTest : public testing::Test {
  protected:
    // The test's name is part of the path, so tests of this suite do not write into each other's
    // folder.
    AnalyticsTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("sluice-analytics-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          folder_(dir_),
          clock_(*sluice::LocalDateTime::Parse("2024-05-06 07:08:09")) {
        // SetCurrent returns the object it replaces, which is kept for the destructor to put back.
        previousFolder_ = sluice::DataFolder::SetCurrent(&folder_);
        previousClock_ = sluice::LocalClock::SetCurrent(&clock_);
    }
    ~AnalyticsTest() override {
        // The previous objects are restored first, because the current ones are members of this
        // fixture and are about to be destroyed.
        sluice::DataFolder::SetCurrent(previousFolder_);
        sluice::LocalClock::SetCurrent(previousClock_);
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, which matters
        // inside a destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        // A file that cannot be read counts as empty and gives no lines. A broken line makes the
        // parser throw, which the test of the size cap relies on.
        std::istringstream in(folder_.Read(Analytics::kFileName, 1 << 30).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // Members are initialised in the order they are declared, so the path must stay above the
    // folder built from it.
    std::filesystem::path dir_;
    sluice::DataFolder folder_;
    sluice::ManualLocalClock clock_;

  private:
    sluice::DataFolder* previousFolder_ = nullptr;
    sluice::LocalClock* previousClock_ = nullptr;
};

TEST_F(AnalyticsTest, AnswersTheDependencyCheckOnlyFromAPoll) {
    for (bool available : {true, false}) {
        Analytics analytics(available);
        int answers = 0;
        // The answer starts as the opposite of the expected one, so a callback that never ran or
        // passed the wrong value is caught.
        bool answer = !available;
        analytics.CheckDependencies([&](bool a) {
            ++answers;
            answer = a;
        });
        EXPECT_EQ(answers, 0);
        analytics.Poll();
        // The second poll shows that an answered check is not answered again.
        analytics.Poll();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, available);
    }
}

TEST_F(AnalyticsTest, AppendsEachEventAsOneJsonLine) {
    Analytics analytics;
    analytics.LogLevelStart("Level3", "Level Start");
    clock_.Advance(5);
    analytics.LogLevelStart("Level3", "Level Complete");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], Analytics::kEventLevelStart);
    EXPECT_EQ(lines[0]["parameters"][Analytics::kParameterLevelName], "Level3");
    EXPECT_EQ(lines[0]["parameters"][Analytics::kParameterContentType], "Level Start");
    EXPECT_EQ(lines[0]["time"], "2024-05-06 07:08:09");
    EXPECT_EQ(lines[1]["parameters"][Analytics::kParameterContentType], "Level Complete");
    EXPECT_EQ(lines[1]["time"], "2024-05-06 07:08:14");
}

TEST_F(AnalyticsTest, KeepsTheFileUnderItsCapWithWholeLines) {
    constexpr std::size_t kCap = 16 * 1024;  // small, so the test rewrites little
    Analytics analytics(true, kCap);
    const std::string name(200, 'x');
    // Each line is longer than its 200-character name, so 300 of them exceed 60,000 bytes against
    // a cap of 16,384 and the file has to be trimmed on the way.
    for (int i = 0; i < 300; ++i) analytics.LogLevelStart(name, "Level Start");
    const std::string file = folder_.Read(Analytics::kFileName, 1 << 30).value_or("");
    EXPECT_LE(file.size(), kCap);
    // The lower bound rules out meeting the cap by simply emptying the file, and the opening brace
    // shows that the cut fell at the start of a line.
    EXPECT_GT(file.size(), kCap / 4);
    EXPECT_EQ(file.front(), '{');
    EXPECT_NO_THROW(Lines()) << "every kept line is whole";
}

// A huge events file is never read: it is moved aside whole and the new event starts a new
// file (a 1 GiB file once cost a 1.8 s frame, then was left empty and the event lost).
TEST_F(AnalyticsTest, AFullFileIsMovedAsideUnreadAndTheEventKept) {
    const std::filesystem::path file = folder_.root() / Analytics::kFileName;
    // The file has to exist before it can be resized. Growing it this way gives a length of 1 GiB
    // without writing the contents from here.
    std::ofstream(file).close();
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
    Analytics analytics;
    analytics.LogLevelStart("Level7", "Level Start");
    // The unchanged size under the old name shows that the file was moved whole, while the new
    // file holds just the one event.
    EXPECT_EQ(std::filesystem::file_size(folder_.root() / Analytics::kOldFileName),
              std::uintmax_t{1} << 30);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameters"][Analytics::kParameterLevelName], "Level7");
}

}  // namespace
