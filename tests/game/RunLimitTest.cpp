// Scripted runs wait on the frame clock, which runs on through pause, and every run stops at
// its limit with a message instead of hanging.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameTestSupport.h"
#include "game/GameSetup.h"
#include "game/LevelRun.h"
#include "game/SessionRun.h"
#include "platform/core/Engine.h"

namespace {

namespace fs = std::filesystem;

// A script file in the temp folder, removed with the object.
class TempScript {
  public:
    // The process id in the name keeps tests running in parallel processes from overwriting each
    // other's script.
    TempScript(const std::string& name, const std::string& text)
        : path_(fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name)) {
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before a run reads it.
        std::ofstream(path_) << text;
    }
    ~TempScript() { fs::remove(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Compares whole entries, scene name included, such as "MainGame_Canon_2: page 4".
bool Has(const std::vector<std::string>& pages, const std::string& page) {
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The shipped session's way from the first scene into level 1, so these scripts follow any
// change of the start-up.
std::string IntoLevelOne() {
    std::ifstream in(SLUICE_SOURCE_DIR "/tests/game/sessions/levels_1_to_3.session");
    std::string opening, line;
    while (std::getline(in, line)) {
        opening += line + "\n";
        // rfind from position 0 is a starts-with test. The matching line is already in the
        // opening, so the caller's own lines begin right after the level scene is reached.
        if (line.rfind("until scene MainGame_Canon_2", 0) == 0) return opening;
    }
    ADD_FAILURE() << "the shipped session does not reach the level scene";
    return opening;
}

// Counts newlines, which is the number of lines because IntoLevelOne ends each one with a newline.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The 2 s and 30 frame waits both stand between the pause page and the click on Resume. If they
// counted game time, which stands still there, Resume would not be reached and the session would
// end with an error.
TEST(SessionWaits, RunOnWhileTheGameIsPaused) {
    const TempScript script("paused.session", IntoLevelOne() +
                                                  "wait 1.5\n"
                                                  "click Pause\n"
                                                  "until page 4\n"
                                                  "wait 2\n"
                                                  "wait 30 frames\n"
                                                  "click Resume\n"
                                                  "until page 0\n");
    const game::SessionResult r = game_test::RunOnLoopback(script.path());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(Has(r.pages, "MainGame_Canon_2: page 4")) << "the pause page was shown";
    EXPECT_EQ(r.pages.back(), "MainGame_Canon_2: page 0") << "and play resumed";
}

TEST(SessionLimit, StopsTheSessionAndNamesTheLine) {
    const TempScript script("long.session", "wait 1\nwait 2\nwait 30\nwait 1\n");
    game::SessionOptions options;
    options.limitSeconds = 8;
    const game::SessionResult r = game_test::RunOnLoopback(script.path(), options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.hitLimit);
    EXPECT_NE(r.error.find("line 3: stopped: the session reached its limit of 8 s"),
              std::string::npos)
        << r.error;
}

TEST(SessionLimit, EndsAnUntilThatCannotHappenWhilePaused) {
    const std::string opening = IntoLevelOne();
    // Page 2 is the level-complete page, which cannot open while the level is paused, so only the
    // limit can end this wait.
    const TempScript script("paused-until.session",
                            opening + "wait 1.5\nclick Pause\nuntil page 2\n");
    game::SessionOptions options;
    options.limitSeconds = 40;
    const game::SessionResult r = game_test::RunOnLoopback(script.path(), options);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.hitLimit);
    EXPECT_NE(r.error.find("line " + std::to_string(Lines(opening) + 3) + ": stopped"),
              std::string::npos)
        << r.error;
}

struct BadLine {
    const char* label;
    const char* line;
    const char* says;
};

// GoogleTest finds this overload by argument type and prints the script line for a parameter
// instead of its raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.line;
}

class SessionScriptError : public ::testing::TestWithParam<BadLine> {};

TEST_P(SessionScriptError, NamesItsLine) {
    const TempScript script("bad.session", std::string("wait 1\n") + GetParam().line);
    const game::SessionResult r = game_test::RunOnLoopback(script.path());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.hitLimit);
    EXPECT_NE(r.error.find(std::string("line 2: ") + GetParam().says), std::string::npos)
        << r.error;
}

// Labels use only letters, digits and underscores, as GoogleTest requires of the names the last
// argument returns.
INSTANTIATE_TEST_SUITE_P(
    Lines, SessionScriptError,
    ::testing::Values(
        BadLine{"wait_without_number", "wait soon", "expected \"wait SECONDS\""},
        BadLine{"wait_in_minutes", "wait 2 minutes", "expected \"wait SECONDS\""},
        BadLine{"wait_half_a_frame", "wait 0.5 frames", "expected \"wait SECONDS\""},
        // Beyond what a frame counter holds: the conversion was undefined.
        BadLine{"wait_1e20_frames", "wait 1e20 frames", "expected \"wait SECONDS\""},
        BadLine{"page_without_number", "until page next", "expected \"until page N\""},
        BadLine{"unknown_key", "key Q", "expected a key"},
        BadLine{"developer_key_for_players", "key L", "key L is a developer key"},
        BadLine{"stored_without_number", "stored challangesDone four",
                "expected \"stored NAME N\""},
        BadLine{"stored_with_more", "stored challangesDone 4 5", "expected \"stored NAME N\""}),
    [](const auto& p) { return std::string(p.param.label); });

// A session can start as a returning player: the stored progress holds through start-up and
// the first scene.
TEST(SessionStored, TheSavedSettingHoldsTheValueFromThatLine) {
    // The value is set on the first line, before the start-up and the scene change, so reading 4
    // at the end shows that neither replaced it.
    const TempScript script("returning.session",
                            "stored challangesDone 4\nwait 3\nclick Accept\nuntil scene Menu\n");
    const game::SessionResult r = game_test::RunOnLoopback(script.path());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.storedProgress, 4);
}

// Presses pause at 1.5 s of the level and checks two clocks: game time stays under 2 s, while
// frames run on to the limit, 5 s at 60 a second or 300, give or take 2.
TEST(LevelRunLimit, APausedLevelStopsAtTheLimit) {
    // The pause button sits in the top right corner of the 1080 x 1920 screen.
    const TempScript script("pause.script", "1.5 press screen 1000 1840\n1.6 release\n");
    game::LevelRunOptions run;
    run.level = 3;
    run.script = sluice::AssetReader::Loose(script.path());
    run.maxSeconds = 5;
    std::uint64_t frames = 0;
    // Returning false ends the run. 3000 frames are ten times the expected 300, so the guard acts
    // only if the limit does not, and the assertion on the count then reports it.
    run.afterFrame = [&frames](sluice::Engine&) { return ++frames < 3000; };  // a hang guard
    const game::LevelOutcome o = game::PlayLevel(game_test::ShippedLevels(), run);
    ASSERT_LT(frames, 3000u) << "the run did not end by itself";
    EXPECT_EQ(o.result, game::LevelOutcome::Result::Undecided);
    EXPECT_TRUE(o.hitLimit);
    EXPECT_NEAR(static_cast<double>(frames), 5 * 60, 2);
    EXPECT_LT(o.time, 2) << "game time stopped at the pause";
    EXPECT_NE(game::Describe(o).find("stopped at the run's limit"), std::string::npos);
}

}  // namespace
