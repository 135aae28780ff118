// Each test process works in a temporary folder of its own (made by the tests' main), so two
// runs on one machine, or two tests at once, never write to the same place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(TestFolder, IsThisProcessesOwnAndTheProgramsItStartsInheritIt) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path();
    EXPECT_EQ(folder.filename().string().rfind("sluice-tests-", 0), 0u) << folder;
    EXPECT_TRUE(fs::is_directory(folder));
    const char* variable = std::getenv("TMPDIR");
    EXPECT_EQ(fs::path(variable ? variable : ""), folder);
}

}  // namespace
