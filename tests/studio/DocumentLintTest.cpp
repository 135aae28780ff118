// The linter reports what the game does with each document of the reader's table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../ads/config/ConfigDocuments.h"
#include "platform/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoredSettings.h"
#include "studio/DocumentLint.h"

using namespace game;

namespace {

using configdocs::Case;

// Gives each test an empty in-memory settings store of its own. The installed store is
// process-wide, while GoogleTest builds a new fixture object per test, so installing in the
// constructor and removing in the destructor keeps values from one test out of the next.
class Lint : public ::testing::Test {
  protected:
    Lint() { sluice::StoredSettings::Install(std::make_unique<sluice::MemorySettingsStore>()); }
    ~Lint() override { sluice::StoredSettings::Install(nullptr); }
};

// Lint already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class LintDocument : public Lint, public ::testing::WithParamInterface<Case> {};

TEST_P(LintDocument, SaysWhatTheGameDoes) {
    const Case& c = GetParam();
    studio::LintOptions o;
    // The linter starts from the networks the table's own helper calls built in, so both sides
    // begin with the same state.
    o.startNetworks = configdocs::BuiltInNetworks();
    const studio::LintResult r = studio::LintDocument(c.doc, "doc.xml", o);
    EXPECT_EQ(r.readToEnd, c.complete) << r.report;
    if (!c.complete) {
        const std::string stop =
            "doc.xml:" + std::to_string(configdocs::LineOf(c.doc, c.stopElement)) + ": stop: ";
        EXPECT_NE(r.report.find(stop), std::string::npos) << r.report;
        EXPECT_NE(r.report.find("the reading stops here"), std::string::npos) << r.report;
    }
    // Checked for complete and stopped documents alike, after the checks that apply to a stop
    // only.
    EXPECT_NE(r.report.find(c.lintSays), std::string::npos) << r.report;
}

// The case name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LintDocument, ::testing::ValuesIn(configdocs::Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Lint, ADocumentThatIsNotXmlNamesTheLineWhereParsingStopped) {
    const studio::LintResult r =
        studio::LintDocument("<GameData>\n  <Coins RateCoins=\"5\"\n</GameData>\n", "bad.xml");
    EXPECT_FALSE(r.readToEnd);
    // Searching backwards from position 0 can match only at index 0, which makes this a "starts
    // with" test: nothing may come before the file name.
    EXPECT_EQ(r.report.rfind("bad.xml:", 0), 0u) << r.report;
    EXPECT_NE(r.report.find("not well-formed XML"), std::string::npos) << r.report;
}

// The "AdIn" element here lacks the attributes for the later settings. Its startFrom="4" must not
// show up either: the report lists AdsStartFromSession among the kept values and prints it as 0.
TEST_F(Lint, SettingsAfterTheStopAreListedAsKeepingTheirValuesAndPrintedWithThem) {
    const std::string doc = configdocs::Document(
        {{"AdIn", R"(<AdIn pages="0_2" MenuAdInPages="1_1_1_1_1_1" startFrom="4"/>)"}});
    const studio::LintResult r = studio::LintDocument(doc, "doc.xml");
    EXPECT_NE(r.report.find(
                  "keep their earlier values: AdsStartFromSession IsMoreGamesOn IsMenuAdOnlyOnce"),
              std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find("  AdInPages = 0_2_0_4_0_6\n"), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("  AdsStartFromSession = 0\n"), std::string::npos) << r.report;
}

// The same document is linted twice and only firstStart differs. The second run proves that the
// phrase does appear for this document, so its absence from the first run comes from the option.
TEST_F(Lint, OnTheFirstStartTheMenuWaitsForTheWelcomePage) {
    const std::string doc =
        configdocs::Document({{"AdIn", R"(<AdIn pages="1" MenuAdInPages="0" startFrom="1"/>)"}});
    studio::LintOptions first;
    first.firstStart = true;
    EXPECT_EQ(studio::LintDocument(doc, "doc.xml", first).report.find("the menu opens at once"),
              std::string::npos);
    EXPECT_NE(studio::LintDocument(doc, "doc.xml").report.find("the menu opens at once"),
              std::string::npos);
}

}  // namespace

namespace {

// The parameter is a path relative to the asset folder.
class ShippedDocument : public Lint, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedDocument, IsReadToItsEnd) {
    const std::string file = std::string(SLUICE_ASSET_DIR) + "/" + GetParam();
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty. The assertion ends the test here and
    // names the path, where going on would only show a puzzling parse error.
    ASSERT_FALSE(text.str().empty()) << file;
    const studio::LintResult r = studio::LintDocument(text.str(), file);
    EXPECT_TRUE(r.readToEnd) << r.report;
    // Reading to the end does not rule out entries reported as ignored, so those are looked for
    // separately.
    EXPECT_EQ(r.report.find(": ignored: "), std::string::npos) << r.report;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedDocument,
                         ::testing::Values("config/allcomman.xml", "studio_sample/allcomman.xml"),
                         [](const auto& p) {
                             // Paths hold slashes and dots, which test names may not, so each is
                             // mapped to a word: "studio_sample/allcomman.xml" begins with
                             // "studio" and gives StudioSample, the other gives BuiltIn. Another
                             // path added to the list needs a name of its own here, since
                             // duplicate names are rejected.
                             return std::string(p.param).find("studio") == 0 ? "StudioSample"
                                                                             : "BuiltIn";
                         });

}  // namespace

namespace {

TEST_F(Lint, ACategoryDocumentIsReadWithTheGamesIdentifierAndStopsWhereTheGameWould) {
    studio::LintOptions o;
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
    EXPECT_NE(r.report.find("MenuAdImgLink = [\"http://p/a.png\"]"), std::string::npos) << r.report;
}

TEST_F(Lint, TheSampleCategoryDocumentIsReadToItsEnd) {
    std::ifstream in(std::string(SLUICE_ASSET_DIR) + "/studio_sample/Casual.xml");
    std::ostringstream text;
    text << in.rdbuf();
    studio::LintOptions o;
    o.applicationId = "com.sluice.waterpuzzle";
    const studio::LintResult r = studio::LintDocument(text.str(), "Casual.xml", o);
    EXPECT_TRUE(r.readToEnd) << r.report;
    EXPECT_EQ(r.report.find(": stop: "), std::string::npos) << r.report;
}

}  // namespace

namespace {

using studio::LintOptions;
using studio::LintResult;

// Builds an app override with all the elements these tests need. The default arguments are the
// values that the expectations below look for, so changing one means changing the other.
std::string Override(const std::string& rotation = "3_2", const std::string& id = "7555555") {
    return "<GameData>\n  <IP On=\"0\"/>\n  <AdType RotationType=\"" + rotation +
           "\" RotationRewardType=\"2\"/>\n  <ThirdAds ID=\"" + id + "\"/>\n</GameData>\n";
}

bool Says(const LintResult& r, const std::string& text) {
    return r.report.find(text) != std::string::npos;
}

// The common document with the app override, read as the game reads the merge: the override's
// rotations, and its ThirdAds id where the common document has none of its own.
TEST_F(Lint, WithAnOverrideItReadsTheMergeAsTheGameDoes) {
    LintOptions o;
    o.overrideText = Override();
    o.overrideName = "com.sluice.waterpuzzle.xml";
    // The common document's "ThirdAds" is blanked out, so an id in the result can only have come
    // from the override.
    const LintResult r =
        studio::LintDocument(configdocs::Document({{"ThirdAds", ""}}), "allcomman.xml", o);
    EXPECT_TRUE(r.readToEnd) << r.report;
    EXPECT_TRUE(Says(r, "  RotationAdsList = 3_2\n")) << r.report;
    EXPECT_TRUE(Says(r, "  ThirdAdsGameID = \"7555555\"\n")) << r.report;
    // An override the merge cannot use stops the whole load, as in the game.
    o.overrideText = "<GameData>\n  <AdType RotationType=\"3\"/>\n</GameData>\n";
    // The options are reused, so the override keeps its name, and the stop must be reported under
    // that name and not under "allcomman.xml". This override lacks "RotationRewardType" and
    // "ThirdAds".
    const LintResult broken = studio::LintDocument(configdocs::Document(), "allcomman.xml", o);
    EXPECT_FALSE(broken.readToEnd);
    EXPECT_TRUE(Says(broken, "com.sluice.waterpuzzle.xml: stop: ")) << broken.report;
}

TEST_F(Lint, AnOverrideOnItsOwnIsReadAsAnOverride) {
    LintOptions o;
    o.applicationId = "com.sluice.waterpuzzle";
    // The file name is the application identifier plus ".xml", and the text is passed as the main
    // document with no overrideText set.
    const LintResult r = studio::LintDocument(Override(), "com.sluice.waterpuzzle.xml", o);
    EXPECT_TRUE(r.readToEnd) << r.report;
    EXPECT_TRUE(Says(r, "app override reader")) << r.report;
    // An override has no "PopUpLvls", an element of the common document; a mention of it would
    // mean the text was judged by the wrong reader's rules.
    EXPECT_FALSE(Says(r, "PopUpLvls")) << r.report;
    EXPECT_TRUE(Says(r, "the rotations become \"3_2\"")) << r.report;
    const LintResult missing = studio::LintDocument(
        "<GameData>\n  <AdType RotationType=\"3\" RotationRewardType=\"2\"/>\n</GameData>\n",
        "com.sluice.waterpuzzle.xml", o);
    EXPECT_FALSE(missing.readToEnd);
    EXPECT_TRUE(Says(missing, "no \"ThirdAds\" with \"ID\"")) << missing.report;
}

// The game refuses a document over 1 MiB before reading it; so does the linter.
TEST_F(Lint, ADocumentOverTheGamesCapIsRefused) {
    std::string doc = configdocs::Document();
    // The padding is an XML comment inside the root, so the document stays well-formed and size is
    // the only reason to refuse it: 1,100,000 characters already exceed 1,048,576. The insertion
    // needs the closing tag to be found, as inserting at npos throws.
    doc.insert(doc.find("</GameData>"), "<!--" + std::string(1'100'000, 'x') + "-->\n");
    const LintResult r = studio::LintDocument(doc, "allcomman.xml");
    EXPECT_FALSE(r.readToEnd);
    EXPECT_TRUE(Says(r, "the game refuses a document over 1048576 bytes"))
        << r.report.substr(0, 300);
}

// The reader follows the root; a file name the game reads as the other kind gets a warning.
TEST_F(Lint, SaysWhichReaderItUsedAndWarnsWhenTheNameIsTheOtherKinds) {
    LintOptions o;
    o.applicationId = "com.sluice.waterpuzzle";
    const std::string category =
        "<games>\n  <common MgLink=\"https://mg/\" exitLink=\"https://ex/\"/>\n"
        "  <Portrait/>\n</games>\n";
    const LintResult asCommon = studio::LintDocument(category, "allcomman.xml", o);
    EXPECT_TRUE(Says(asCommon, "read with the category reader")) << asCommon.report;
    EXPECT_TRUE(Says(asCommon,
                     "allcomman.xml:1: warning: the game reads a file named "
                     "\"allcomman.xml\" with the configuration reader"))
        << asCommon.report;
    EXPECT_TRUE(Says(asCommon, "it stops at line 1 (the root element is \"games\""))
        << asCommon.report;
    EXPECT_EQ(asCommon.warnings, 1);
    // The reverse mismatch: configuration content under a category's name.
    const LintResult asCategory = studio::LintDocument(configdocs::Document(), "Casual.xml", o);
    EXPECT_TRUE(Says(asCategory, "read with the configuration reader")) << asCategory.report;
    EXPECT_TRUE(Says(asCategory, "with the category reader")) << asCategory.report;
    // With name and root in agreement the warning must vanish, which shows that the mismatch alone
    // caused it above.
    const LintResult fine = studio::LintDocument(category, "Casual.xml", o);
    EXPECT_EQ(fine.warnings, 0) << fine.report;
}

// A start tag over several lines: the problem is reported on the attribute's own line.
TEST_F(Lint, ProblemsNameTheAttributesLine) {
    const std::string doc = configdocs::Document(
        {{"Coins", "<Coins\n      RateCoins=\"5\"\n      ShareCoins=\"many\"/>"},
         {"GamesAds", "<GamesAds video1=\"https://v/1.mp4\"\n      FileName1=\"../x\"/>"}});
    // The root is line 1, "PopUpLvls" line 2, so "Coins" starts on line 3.
    const LintResult r = studio::LintDocument(doc, "doc.xml");
    EXPECT_TRUE(Says(r, "doc.xml:5: stop: \"ShareCoins\" value \"many\"")) << r.report;
    // The first document stops at "Coins", so the refused file name is tested in a document where
    // "GamesAds" is the only change.
    const std::string refused = configdocs::Document(
        {{"GamesAds", "<GamesAds video1=\"https://v/1.mp4\"\n      FileName1=\"../x\"/>"}});
    const LintResult f = studio::LintDocument(refused, "doc.xml");
    // LineOf gives the line where the tag opens; "FileName1" stands one line below it.
    const int line = configdocs::LineOf(refused, "GamesAds") + 1;
    EXPECT_TRUE(Says(f, "doc.xml:" + std::to_string(line) + ": refused: \"FileName1\""))
        << f.report;
}

struct WarningCase {
    const char* name;
    std::string doc;
    const char* says;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WarningCase. Without it a parameter is printed as raw bytes, pointers included.
void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class LintWarning : public Lint, public ::testing::WithParamInterface<WarningCase> {};

// Valid documents that cost the maker money or annoy players: a warning, exit status 0 (the
// reading goes on as in the game), an error only with --strict.
TEST_P(LintWarning, WarnsAndStillReads) {
    LintOptions o;
    o.applicationId = "com.sluice.waterpuzzle";
    const WarningCase& c = GetParam();
    // The name is chosen to suit the root, so the warning about a mismatched name cannot arise and
    // satisfy the count by itself.
    const LintResult r =
        studio::LintDocument(c.doc, c.doc.find("<games>") == 0 ? "Casual.xml" : "allcomman.xml", o);
    // A document may earn more than one warning; the text in "says" pins down the one that
    // matters.
    EXPECT_GE(r.warnings, 1) << r.report;
    EXPECT_TRUE(Says(r, ": warning: ")) << r.report;
    EXPECT_TRUE(Says(r, c.says)) << r.report;
}

// "more" becomes the attributes of "moregames", while "extra" is placed before that element as
// whole lines and must bring its own indentation and line end.
std::string Category(const std::string& more, const std::string& extra = {}) {
    return "<games>\n  <common MgLink=\"https://mg/\" exitLink=\"https://ex/\"/>\n"
           "  <Portrait mimg1=\"http://p/a.png\" linkto1=\"market://details?id=com.a\"/>\n" +
           extra + "  <moregames " + more + "/>\n</games>\n";
}

// The two counts are independent so that pairs can be left incomplete: Icons(2, 1) gives
// mgImgLink1, mgImgLink2 and mgLinkto1, leaving the second icon without a link. Every attribute
// starts with a space, so the pieces can simply be appended.
std::string Icons(int icons, int links) {
    std::string s;
    for (int n = 1; n <= icons; ++n)
        s += " mgImgLink" + std::to_string(n) + "=\"http://p/" + std::to_string(n) + ".png\"";
    for (int n = 1; n <= links; ++n)
        s += " mgLinkto" + std::to_string(n) + "=\"market://details?id=com.g" + std::to_string(n) +
             "\"";
    return s;
}

// The misspelt cases differ from the real names in letter case alone, "moreGames" for "moregames"
// and "Mimg2" for "mimg2", because XML names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Cases, LintWarning,
    ::testing::Values(
        WarningCase{"RotationCodeZero",
                    configdocs::Document(
                        {{"AdType", R"(<AdType RotationType="0_2" RotationRewardType="2"/>)"}}),
                    "code 0 is no rotation code"},
        WarningCase{"RotationCodeSeven",
                    configdocs::Document(
                        {{"AdType", R"(<AdType RotationType="2" RotationRewardType="2_7"/>)"}}),
                    "\"RotationRewardType\": code 7 is no rotation code"},
        WarningCase{
            "NegativeAdDelay",
            configdocs::Document(
                {{"Addelay",
                  R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="-5" AdStartdelay="30"/>)"}}),
            "no gap at all between two interstitials"},
        WarningCase{"AudienceNetworkOnTwo", configdocs::Document({{"FBAds", R"(<FBAds On="2"/>)"}}),
                    "Audience Network is never started"},
        WarningCase{
            "StoreLinkTheGameRefuses",
            configdocs::Document(
                {{"GamesAds",
                  R"(<GamesAds video1="https://v/1.mp4" videoLink1="market://details?id=com.a&amp;launch=true"/>)"}}),
            "is a link the game will not open"},
        WarningCase{"StopsBeforeAdIn", configdocs::Document({{"Desc", ""}}),
                    "stops before \"AdIn\""},
        WarningCase{"MoreGamesElementMisspelt", Category(Icons(1, 1), "  <moreGames/>\n"),
                    "element \"moreGames\" is not read"},
        WarningCase{"PictureAttributeMisspelt",
                    "<games>\n  <common MgLink=\"https://mg/\" exitLink=\"https://ex/\"/>\n"
                    "  <Portrait Mimg2=\"http://p/b.png\" linkto2=\"market://details?id=com.b\"/>"
                    "\n</games>\n",
                    "\"Mimg2\" is not read"},
        WarningCase{"PictureNumberTooHigh",
                    "<games>\n  <common MgLink=\"https://mg/\" exitLink=\"https://ex/\"/>\n"
                    "  <Portrait mimg10=\"http://p/b.png\" linkto10=\"market://details?id=c.b\"/>"
                    "\n</games>\n",
                    "\"mimg10\" is not read: numbers go up to 9"},
        WarningCase{"SixMoreGamesLinks", Category(Icons(6, 6)), "6 more-games links"},
        WarningCase{"AnIconWithoutALink", Category(Icons(2, 1)),
                    "\"mgImgLink2\" has no \"mgLinkto2\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Lint, TheShippedDocumentsHaveNoWarnings) {
    for (const char* file :
         {"config/allcomman.xml", "studio_sample/allcomman.xml", "studio_sample/Casual.xml"}) {
        std::ifstream in(std::string(SLUICE_ASSET_DIR) + "/" + file);
        std::ostringstream text;
        text << in.rdbuf();
        LintOptions o;
        o.applicationId = "com.sluice.waterpuzzle";
        const LintResult r = studio::LintDocument(text.str(), file, o);
        // A non-fatal check, so one file with warnings does not hide the results of the files
        // after it.
        EXPECT_EQ(r.warnings, 0) << r.report;
    }
}

// The report is the whole output: no diagnostic line of the readers on the way.
TEST_F(Lint, WritesNoDebugLine) {
    std::vector<std::string> debug;
    // SetSink hands back the sink it replaces, kept for restoring. The new sink refers to the
    // local vector, so it must be gone before this function returns. Lines arrive as views and are
    // copied into strings to be read later.
    const auto previous = sluice::Log::SetSink([&](sluice::LogLevel level, std::string_view l) {
        if (level == sluice::LogLevel::Debug) debug.emplace_back(l);
    });
    const bool wasOn = sluice::Log::DebugEnabled();
    // Debug output has to be on, or an empty list would prove nothing.
    sluice::Log::SetDebugEnabled(true);
    studio::LintDocument(configdocs::Document({{"PopUpLvls", ""}}), "allcomman.xml");
    sluice::Log::SetSink(previous);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(debug.empty()) << debug.front();
    // The linter must leave the process-wide debug switch as it found it, here on. The value from
    // before the test is put back only after this check.
    EXPECT_TRUE(sluice::Log::DebugEnabled()) << "switched back on for the caller";
    sluice::Log::SetDebugEnabled(wasOn);
}

}  // namespace
