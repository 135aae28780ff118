// The category document's reader: which menu ads, page addresses and more-games entries the
// game takes from a document, and where a missing required item stops the reading.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/config/GamesListReader.h"
#include "platform/xml/XmlDocument.h"

using namespace game;

namespace {

// The reader gets this name as its second argument and looks for it in two places: as the name of
// an element under the root, and inside links, where it marks an entry that would advertise the
// running game.
constexpr const char* kGame = "com.sluice.waterpuzzle";
using Texts = std::vector<std::string>;

// One document with the state the list must have afterwards. The icon fields are compared only
// when the document holds a "moregames" element, and stopLine only when complete is false.
struct Case {
    const char* name;
    std::string document;  // the children of "games"
    Texts menuPictures;
    Texts menuLinks;
    std::string moreGamesPage;
    Texts icons;
    Texts iconLinks;
    bool complete = true;
    int stopLine = 0;  // the document's line where the reading stops, when not complete
};

// A document whose root is on line 1 and whose children follow one a line.
std::string Document(const std::string& children) {
    return "<games>\n" + children + "</games>\n";
}

// The raw string ends with its own line break, so whatever a case appends starts on a new line and
// the stop lines stay right.
const std::string kCommon =
    R"(<common MgLink="https://mg.example/all" exitLink="https://ex.example/all"/>
)";

// The stopping cases also pin the order of reading. Without the game's element and "common", even
// a good picture set gives nothing. A fault in the pictures leaves the page address empty although
// "common" is there, so addresses are taken after pictures. A fault in "moregames" leaves the
// address filled, so that part comes last. When a whole element is absent, the line reported is
// the root's, 1.
std::vector<Case> Cases() {
    return {
        {"GameElementNamingThisGameGivesNoMenuAdButItsAddresses",
         std::string(
             R"(<com.sluice.waterpuzzle mimg="http://p/own.png" linkto="market://details?id=com.sluice.waterpuzzle" MgLink="https://mg.example/own" exitLink="https://ex.example/own"/>
)") + kCommon +
             R"(<Portrait mimg1="http://p/a.png" linkto1="market://details?id=com.a"/>
)",
         {"http://p/a.png"},
         {"market://details?id=com.a"},
         "https://mg.example/own",
         {},
         {}},
        {"WithoutTheGameElementCommonGivesTheAddresses",
         kCommon + R"(<Portrait mimg1="http://p/a.png" linkto1="market://details?id=com.a"/>
)",
         {"http://p/a.png"},
         {"market://details?id=com.a"},
         "https://mg.example/all",
         {},
         {}},
        {"ThirdPictureWithoutTheSecondBecomesTheSecondMenuAd",
         std::string(
             R"(<com.sluice.waterpuzzle mimg="http://p/own.png" linkto="market://details?id=com.own" MgLink="https://mg.example/own" exitLink="https://ex.example/own"/>
)") + R"(<Portrait mimg1="http://p/a.png" linkto1="market://details?id=com.a" mimg3="http://p/c.png" linkto3="market://details?id=com.c"/>
)",
         {"http://p/own.png", "http://p/a.png", "http://p/c.png"},
         {"market://details?id=com.own", "market://details?id=com.a", "market://details?id=com.c"},
         "https://mg.example/own",
         {},
         {}},
        {"TwoPicturesWithTheSameLinkEnterOnce",
         kCommon +
             R"(<Portrait mimg1="http://p/a.png" linkto1="market://details?id=com.a" mimg2="http://p/a2.png" linkto2="market://details?id=com.a"/>
)",
         {"http://p/a.png"},
         {"market://details?id=com.a"},
         "https://mg.example/all",
         {},
         {}},
        {"TheOrientationPicksThePictureSet",
         kCommon + R"(<LandScape mimg1="http://p/wide.png" linkto1="market://details?id=com.w"/>
<Portrait mimg1="http://p/tall.png" linkto1="market://details?id=com.t"/>
)",
         {"http://p/tall.png"},
         {"market://details?id=com.t"},
         "https://mg.example/all",
         {},
         {}},
        {"TwoMoreGamesEntriesInARowNamingThisGameAreBothRemoved",
         kCommon + R"(<Portrait/>
<moregames mgImgLink1="http://i/1.png" mgLinkto1="market://details?id=com.sluice.waterpuzzle" mgImgLink2="http://i/2.png" mgLinkto2="https://play.google.com/store/apps/details?id=com.sluice.waterpuzzle" mgImgLink3="http://i/3.png" mgLinkto3="market://details?id=com.c"/>
)",
         {},
         {},
         "https://mg.example/all",
         {"http://i/3.png"},
         {"market://details?id=com.c"}},
        {"MoreGamesWithOnlyThisGameStopsThere",
         kCommon + R"(<Portrait/>
<moregames mgImgLink1="http://i/1.png" mgLinkto1="market://details?id=com.sluice.waterpuzzle"/>
)",
         {},
         {},
         "https://mg.example/all",
         {},
         {},
         false,
         4},
        {"APictureWithoutItsLinkStopsTheReadingKeepingWhatCameBefore",
         kCommon +
             R"(<Portrait mimg1="http://p/a.png" linkto1="market://details?id=com.a" mimg2="http://p/b.png"/>
)",
         {"http://p/a.png"},
         {"market://details?id=com.a"},
         "",
         {},
         {},
         false,
         3},
        {"NoPictureSetStops", kCommon, {}, {}, "", {}, {}, false, 1},
        {"NeitherTheGameElementNorCommonStops",
         R"(<Portrait mimg1="http://p/a.png" linkto1="market://details?id=com.a"/>
)",
         {},
         {},
         "",
         {},
         {},
         false,
         1},
    };
}

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class GamesListReading : public ::testing::TestWithParam<Case> {};

TEST_P(GamesListReading, TakesWhatTheGameWouldShow) {
    const Case& c = GetParam();
    const sluice::XmlDocument doc = sluice::XmlDocument::Parse(Document(c.document));
    ASSERT_TRUE(doc.Root());
    GamesList list;
    list.MgImgLinkList = {"stale"};  // a list the document has no "moregames" for stays as it was
    // With false as the third argument the reader takes "Portrait", even in the case where
    // "LandScape" stands first in the document.
    const GamesListReport report = GamesListReader(list, kGame, false).Read(doc.Root());
    EXPECT_EQ(list.MenuAdImgLink, c.menuPictures);
    EXPECT_EQ(list.MenuAdLinkTo, c.menuLinks);
    EXPECT_EQ(list.MgLink, c.moreGamesPage);
    // Once the element is there, the "stale" entry must be gone, even if every entry names this
    // game and the result is empty: the reader replaces the old list and does not append to it.
    if (c.document.find("<moregames") != std::string::npos) {
        EXPECT_EQ(list.MgImgLinkList, c.icons);
        EXPECT_EQ(list.MgLinkToList, c.iconLinks);
        // The pictures get one slot for each link, so a position means the same entry in all three
        // lists.
        EXPECT_EQ(list.MgImgList.size(), c.icons.size());
        EXPECT_EQ(report.iconsListed, !c.icons.empty());
    } else {
        EXPECT_EQ(list.MgImgLinkList, Texts{"stale"});
    }
    EXPECT_EQ(report.read.complete, c.complete) << report.read.stopReason;
    if (!c.complete) {
        // The line is checked apart from complete, because a reading that stops at the wrong
        // element would still count as incomplete.
        EXPECT_EQ(report.read.stopLine, c.stopLine) << report.read.stopReason;
    }
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Documents, GamesListReading, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// Two separate rules are checked. The first address matches no listed link but contains this
// game's name. The second is only a piece of the listed link, which shows that the search looks
// for the address inside the link and not the other way round. The third meets neither rule.
TEST(GamesListReader, AUrlIsFoundWhenItNamesThisGameOrIsInsideAListedLink) {
    GamesList list;
    list.MenuAdLinkTo = {"market://details?id=com.other.game"};
    const GamesListReader reader(list, kGame, false);
    EXPECT_TRUE(reader.IsFoundInList("https://x.example/?id=com.sluice.waterpuzzle&hl=en"));
    EXPECT_TRUE(reader.IsFoundInList("id=com.other.game"));
    EXPECT_FALSE(reader.IsFoundInList("market://details?id=com.third"));
}

}  // namespace
