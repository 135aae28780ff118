/*
 * Exercises DataFolder on a real disk: bytes come back unchanged, an overwrite replaces, and a
 * failed write or refused name leaves nothing new behind. The fixtures give each test its own
 * TempFolder with a DataFolder on its data subfolder, so tests share no files. Tree lists what is
 * really on disk, which catches leftovers, and LogCapture shows that failures and refusals reach
 * the log. The last test covers the current folder that SetCurrent swaps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../settings/SettingsTestSupport.h"
#include "platform/files/DataFolder.h"

namespace sluice {
namespace {
namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempFolder;

// Every entry of a folder tree, so a test can tell that nothing else appeared.
std::vector<std::string> Tree(const fs::path& root) {
    // Folders are listed too, relative to root. The iterator gives no fixed order, hence the sort
    // before tests compare whole lists.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out.push_back(fs::relative(e.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

class DataFolderTest : public ::testing::Test {
  protected:
    // Declaration order matters: root is built from temp and folder from root, and destruction
    // runs the other way, so the DataFolder goes before the TempFolder.
    TempFolder temp;
    fs::path root = temp.Path() / "data";
    DataFolder folder{root};
};

TEST_F(DataFolderTest, WriteReadDeleteRoundTrip) {
    // The length 7 is needed: built from the literal alone, the string would end at the leading
    // zero byte and be empty.
    const std::string bytes("\0video\xff", 7);
    EXPECT_FALSE(folder.Exists("clip.MP4"));
    ASSERT_TRUE(folder.WriteAllBytes("clip.MP4", bytes));
    EXPECT_TRUE(folder.Exists("clip.MP4"));
    EXPECT_EQ(folder.Read("clip.MP4", 1 << 20), bytes);
    EXPECT_EQ(folder.PathOf("clip.MP4"), root / "clip.MP4");
    ASSERT_TRUE(folder.WriteAllBytes("clip.MP4", "new"));
    EXPECT_EQ(folder.Read("clip.MP4", 1 << 20), "new");
    EXPECT_EQ(Tree(root), std::vector<std::string>{"clip.MP4"})
        << "no temporary file may stay behind";
    EXPECT_TRUE(folder.Delete("clip.MP4"));
    EXPECT_FALSE(folder.Exists("clip.MP4"));
    EXPECT_TRUE(folder.Delete("clip.MP4")) << "deleting a missing file leaves it missing";
    EXPECT_FALSE(folder.Read("clip.MP4", 1 << 20).has_value());
}

TEST_F(DataFolderTest, FailedWriteLeavesNoTemporaryFile) {
    // A folder in the way makes the final rename fail.
    fs::create_directories(root / "clip.MP4" / "inside");
    LogCapture log;
    EXPECT_FALSE(folder.WriteAllBytes("clip.MP4", "bytes"));
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(Tree(root), (std::vector<std::string>{"clip.MP4", "clip.MP4/inside"}));
    EXPECT_FALSE(folder.Exists("clip.MP4")) << "a folder is not a file";
}

TEST_F(DataFolderTest, LinkToAFileOutsideIsNotRead) {
    const fs::path outside = temp.Path() / "secret.txt";
    std::ofstream(outside) << "secret";
    // Needs root to exist before any write, so constructing the DataFolder has to create it.
    fs::create_symlink(outside, root / "video.MP4");
    EXPECT_FALSE(folder.Exists("video.MP4"));
    EXPECT_FALSE(folder.Read("video.MP4", 1 << 20).has_value());
    ASSERT_TRUE(folder.WriteAllBytes("video.MP4", "mine"));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret")
        << "the link is replaced, not followed";
}

struct NameCase {
    const char* label;
    std::string name;
    bool accepted;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class DataFolderNames : public ::testing::TestWithParam<NameCase> {
  protected:
    TempFolder temp;
    fs::path root = temp.Path() / "data";
    DataFolder folder{root};
};

// The order matters: Exists is asked after the write and before Delete. A refused name makes
// Delete return false, unlike a valid name that is merely missing.
TEST_P(DataFolderNames, RefusedNamesTouchNothing) {
    const NameCase& c = GetParam();
    EXPECT_EQ(DataFolder::ValidName(c.name), c.accepted);
    LogCapture log;
    const bool wrote = folder.WriteAllBytes(c.name, "x");
    EXPECT_EQ(wrote, c.accepted);
    EXPECT_EQ(folder.Exists(c.name), c.accepted);
    EXPECT_EQ(folder.PathOf(c.name).has_value(), c.accepted);
    EXPECT_EQ(folder.Delete(c.name), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(log.lines.empty());
    } else {
        EXPECT_FALSE(log.lines.empty()) << "a refusal is logged";
        EXPECT_TRUE(Tree(temp.Path()) == std::vector<std::string>{"data"})
            << "nothing written anywhere";
    }
}

// The labels become part of the test names, so they hold letters only. 128 characters pass and 129
// do not, which pins the limit; the Nul case needs its explicit length 3 to keep the part after
// the zero byte.
INSTANTIATE_TEST_SUITE_P(Names, DataFolderNames,
                         ::testing::Values(NameCase{"Plain", "Game1.MP4", true},
                                           NameCase{"MaxLength", std::string(128, 'a'), true},
                                           NameCase{"OverMaxLength", std::string(129, 'a'), false},
                                           NameCase{"Empty", "", false},
                                           NameCase{"Slash", "sub/file.MP4", false},
                                           NameCase{"ParentPath", "../escape.MP4", false},
                                           NameCase{"Backslash", "a\\b.MP4", false},
                                           NameCase{"DotDot", "..", false},
                                           NameCase{"LeadingDot", ".hidden", false},
                                           NameCase{"Nul", std::string("a\0b", 3), false},
                                           NameCase{"AbsolutePath", "/etc/passwd", false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(DataFolderCurrent, SetCurrentReturnsThePrevious) {
    TempFolder temp;
    DataFolder a(temp.Path() / "a"), b(temp.Path() / "b");
    DataFolder* before = DataFolder::SetCurrent(&a);
    EXPECT_EQ(DataFolder::Current(), &a);
    EXPECT_EQ(DataFolder::SetCurrent(&b), &a);
    // Puts the earlier folder back before a and b are destroyed, so Current does not keep pointing
    // at a dead object.
    EXPECT_EQ(DataFolder::SetCurrent(before), &b);
}

}  // namespace
}  // namespace sluice
