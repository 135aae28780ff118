/*
 * Feeds session text to the reader and checks the steps and the error it hands back; no session is
 * run here. The text comes from the committed .session files of two folders, from an inline script
 * that is good throughout, and from one that breaks off at a bad line. In each result errorLine 0
 * stands for a script read to its end, and another value is the line, counted from 1, where
 * reading stopped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/SessionScript.h"

namespace {

using game::SessionVerb;

// Every committed session is read whole: the reader refuses nothing they are written with.
TEST(SessionScript, ReadsEveryCommittedSession) {
    int files = 0;
    for (const char* dir :
         {SLUICE_SOURCE_DIR "/tests/game/sessions", SLUICE_SOURCE_DIR "/docs/screenshots"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".session") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const game::SessionScript script = game::ReadSessionScript(text.str());
            EXPECT_EQ(script.errorLine, 0) << entry.path() << ": " << script.error;
            EXPECT_FALSE(script.steps.empty()) << entry.path();
            ++files;
        }
    }
    // Without this the test would pass on folders holding no sessions, as the checks in the loop
    // would never run.
    EXPECT_GE(files, 10);
}

TEST(SessionScript, StepsKeepTheirLinesAndCheckedValues) {
    const game::SessionScript script = game::ReadSessionScript(
        "# a returning player\n"
        "\n"
        "wait 1.5   # seconds\n"
        "wait 30 frames\n"
        "until shown Watch Video  \n"
        "until page 2\n"
        "until ad closed\n"
        "stored _keysCollected 3\n"
        "expect hidden Daily Reward\n"
        "network off\n");
    ASSERT_EQ(script.errorLine, 0) << script.error;
    // Ten lines less the comment and the blank one make eight steps. An ASSERT, because the
    // indexing below needs all eight.
    ASSERT_EQ(script.steps.size(), 8u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[0].argument, "1.5");
    EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
    // A wait given in seconds leaves frames at -1, which tells it apart from "wait 30 frames".
    EXPECT_EQ(s[0].frames, -1);
    EXPECT_EQ(s[1].frames, 30);
    EXPECT_EQ(s[2].kind, SessionVerb::UntilShown);
    // The two trailing blanks are dropped, the one inside the name is kept.
    EXPECT_EQ(s[2].name, "Watch Video");
    EXPECT_EQ(s[3].kind, SessionVerb::UntilPage);
    EXPECT_EQ(s[3].number, 2);
    EXPECT_EQ(s[4].kind, SessionVerb::UntilAd);
    EXPECT_FALSE(s[4].shown);
    EXPECT_EQ(s[5].name, "_keysCollected");
    EXPECT_EQ(s[5].number, 3);
    EXPECT_EQ(s[6].kind, SessionVerb::Expect);
    EXPECT_EQ(s[6].name, "Daily Reward");
    EXPECT_FALSE(s[6].shown);
    EXPECT_EQ(s[7].kind, SessionVerb::Network);
    EXPECT_FALSE(s[7].reachable);
    EXPECT_EQ(s[7].line, 10);
}

// The reader stops at the first line it cannot read, keeping the steps before it (a session
// runs those, then stops there) and nothing after it.
TEST(SessionScript, StopsAtTheLineItCannotRead) {
    const game::SessionScript script =
        game::ReadSessionScript("wait 1\n\nexpect shown\nwait 2\nbogus\n");
    EXPECT_EQ(script.errorLine, 3);
    EXPECT_EQ(script.error, "expected \"expect shown NAME\" or \"expect hidden NAME\"");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].line, 1);
}

}  // namespace
