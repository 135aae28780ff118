// The linter reports what the game does with each document of the reader's table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../ads/config/ConfigDocuments.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "studio/DocumentLint.h"

using namespace game;

namespace {

using configdocs::Case;

// Runs the document linter on sample, broken and shipped configuration texts and searches its
// report for the expected lines. The fixture gives each test its own in-memory settings store, so
// values left by one document cannot leak into the next. Table-driven cases compare the linter
// with the expectations listed beside each document, while single tests pin down the wording for
// malformed XML, settings left unread, the first start and category documents. Most checks print
// the full report when they fail.
class Lint : public ::testing::Test {
  protected:
    Lint() { sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>()); }
    ~Lint() override { sluice::StoredSettings::Install(nullptr); }
};

class LintDocument : public Lint, public ::testing::WithParamInterface<Case> {};

TEST_P(LintDocument, SaysWhatTheGameDoes) {
    const Case& c = GetParam();
    studio::LintOptions o;
    // The table's expectations assume the built-in networks as the starting point, so the linter
    // has to begin from the same ones.
    o.startNetworks = configdocs::BuiltInNetworks();
    const studio::LintResult r = studio::LintDocument(c.doc, "doc.xml", o);
    EXPECT_EQ(r.readToEnd, c.complete) << r.report;
    if (!c.complete) {
        const std::string stop =
            "doc.xml:" + std::to_string(configdocs::LineOf(c.doc, c.stopElement)) + ": stop: ";
        EXPECT_NE(r.report.find(stop), std::string::npos) << r.report;
        EXPECT_NE(r.report.find("the reading stops here"), std::string::npos) << r.report;
    }
    // This text is expected whether or not the document was read to its end.
    EXPECT_NE(r.report.find(c.lintSays), std::string::npos) << r.report;
}

INSTANTIATE_TEST_SUITE_P(Table, LintDocument, ::testing::ValuesIn(configdocs::Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Lint, ADocumentThatIsNotXmlNamesTheLineWhereParsingStopped) {
    // The Coins tag lacks its closing bracket, so the parser runs into the next line's tag while
    // still inside this one.
    const studio::LintResult r =
        studio::LintDocument("<GameData>\n  <Coins RateCoins=\"5\"\n</GameData>\n", "bad.xml");
    EXPECT_FALSE(r.readToEnd);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix; the line number after it is left open.
    EXPECT_EQ(r.report.rfind("bad.xml:", 0), 0u) << r.report;
    EXPECT_NE(r.report.find("not well-formed XML"), std::string::npos) << r.report;
}

TEST_F(Lint, SettingsAfterTheStopAreListedAsKeepingTheirValuesAndPrintedWithThem) {
    const std::string doc = configdocs::Document(
        {{"AdIn", R"(<AdIn pages="0_2" MenuAdInPages="1_1_1_1_1_1" startFrom="4"/>)"}});
    const studio::LintResult r = studio::LintDocument(doc, "doc.xml");
    EXPECT_NE(r.report.find(
                  "keep their earlier values: AdsStartFromSession IsMoreGamesOn IsMenuAdOnlyOnce"),
              std::string::npos)
        << r.report;
    // The line break at the end of the search text pins the whole value; a longer list starting
    // with the same numbers would not match.
    EXPECT_NE(r.report.find("  AdInPages = 0_2_0_4_0_6\n"), std::string::npos) << r.report;
    // The document says startFrom="4", but the reading stops before that is applied, so the
    // earlier 0 is printed.
    EXPECT_NE(r.report.find("  AdsStartFromSession = 0\n"), std::string::npos) << r.report;
}

TEST_F(Lint, OnTheFirstStartTheMenuWaitsForTheWelcomePage) {
    // One document is linted twice with only firstStart changed, so the difference in the reports
    // can come from nothing else.
    const std::string doc =
        configdocs::Document({{"AdIn", R"(<AdIn pages="1" MenuAdInPages="0" startFrom="1"/>)"}});
    studio::LintOptions first;
    first.firstStart = true;
    EXPECT_EQ(studio::LintDocument(doc, "doc.xml", first).report.find("the menu opens at once"),
              std::string::npos);
    // The message must appear with default options; without this half, the check above would also
    // pass if the linter never wrote it.
    EXPECT_NE(studio::LintDocument(doc, "doc.xml").report.find("the menu opens at once"),
              std::string::npos);
}

}  // namespace

namespace {

class ShippedDocument : public Lint, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedDocument, IsReadToItsEnd) {
    const std::string file = std::string(SLUICE_ASSET_DIR) + "/" + GetParam();
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives empty text here, so a wrong asset path stops the test
    // with the file name instead of a puzzling lint result.
    ASSERT_FALSE(text.str().empty()) << file;
    const studio::LintResult r = studio::LintDocument(text.str(), file);
    EXPECT_TRUE(r.readToEnd) << r.report;
    // Reading to the end is not enough for a shipped document: no part of it may be reported as
    // ignored either.
    EXPECT_EQ(r.report.find(": ignored: "), std::string::npos) << r.report;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedDocument,
                         ::testing::Values("config/allcomman.xml", "studio_sample/allcomman.xml"),
                         [](const auto& p) {
                             // GoogleTest does not accept slashes or dots in test names, so the
                             // path is mapped to a plain word by its leading folder.
                             return std::string(p.param).find("studio") == 0 ? "StudioSample"
                                                                             : "BuiltIn";
                         });

}  // namespace

namespace {

TEST_F(Lint, ACategoryDocumentIsReadWithTheGamesIdentifierAndStopsWhereTheGameWould) {
    studio::LintOptions o;
    // This matches the name of the first element inside games, which is how the linter can tell
    // the game's own entry from the others.
    o.applicationId = "com.sluice.waterpuzzle";
    const std::string doc =
        "<games>\n"
        "<com.sluice.waterpuzzle mimg=\"http://p/own.png\" "
        "linkto=\"market://details?id=com.sluice.waterpuzzle\" MgLink=\"https://mg/\" "
        "exitLink=\"https://ex/\"/>\n"
        "<Portrait mimg1=\"http://p/a.png\" linkto1=\"market://details?id=com.a\" "
        "mimg2=\"http://p/b.png\"/>\n"
        "</games>\n";
    const studio::LintResult r = studio::LintDocument(doc, "Casual.xml", o);
    EXPECT_FALSE(r.readToEnd);
    EXPECT_NE(r.report.find("Casual.xml:2: refused: its \"linkto\" names this game"),
              std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find("Casual.xml:3: stop: \"linkto2\" is missing"), std::string::npos)
        << r.report;
    // The first image has its link and is kept; the second has none, so the list holds one entry
    // even though the reading stopped in the same element.
    EXPECT_NE(r.report.find("MenuAdImgLink = [\"http://p/a.png\"]"), std::string::npos) << r.report;
}

TEST_F(Lint, TheSampleCategoryDocumentIsReadToItsEnd) {
    std::ifstream in(std::string(SLUICE_ASSET_DIR) + "/studio_sample/Casual.xml");
    std::ostringstream text;
    text << in.rdbuf();
    studio::LintOptions o;
    // The identifier is the same as in the test above, so the sample is read as this game would
    // read it.
    o.applicationId = "com.sluice.waterpuzzle";
    const studio::LintResult r = studio::LintDocument(text.str(), "Casual.xml", o);
    EXPECT_TRUE(r.readToEnd) << r.report;
    EXPECT_EQ(r.report.find(": stop: "), std::string::npos) << r.report;
}

}  // namespace
