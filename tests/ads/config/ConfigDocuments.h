/*
 * Builds configuration documents as text and pairs each with the result expected from reading it.
 * Document starts from the complete list of elements, swaps or drops some and appends others, and
 * Cases wraps each outcome in a Case with a check function. A test reads the case's text, compares
 * whether and where the reading stopped, using LineOf for the line, and then passes the settings,
 * report and effects to the check. Element order matters throughout, because a stopped reading
 * keeps what came before the stop and leaves the rest at its defaults.
 */
#pragma once
// Common configuration documents and what the game makes of them, shared by the reader's
// tests and the linter's: one complete document with each case's changes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"
#include "ads/config/ConfigReadReport.h"

namespace configdocs {

using namespace game;

// The elements of a complete document, one a line after the root's line 1.
inline const std::vector<std::pair<std::string, std::string>>& CompleteElements() {
    static const std::vector<std::pair<std::string, std::string>> e = {
        {"PopUpLvls", R"(<PopUpLvls RateInLvls="3_7" ShareInLvls="5" Unlockupgradevideo="4_8"/>)"},
        {"Coins", R"(<Coins RateCoins="50" ShareCoins="40"/>)"},
        {"FBAds", R"(<FBAds On="1" Normal="11_12" Rewarded="11_13"/>)"},
        {"ThirdAds", R"(<ThirdAds ID="7000001"/>)"},
        {"AppReview", R"(<AppReview On="1"/>)"},
        {"AdType", R"(<AdType RotationType="2_4_3" RotationRewardType="4_2"/>)"},
        {"Desc", R"(<Desc RateDesc="Rate us" ShareDesc="Share us"/>)"},
        {"Addelay",
         R"(<Addelay lcaddelay="1.5" lfaddelay="0.5" prelfdelay="0.25" upldelay="0.75" AdCallDelay="2" Addelay="45" AdStartdelay="30"/>)"},
        {"shareLink", R"(<shareLink urlFB="https://example.org/share"/>)"},
        {"AdIn",
         R"(<AdIn pages="1_2_3_4_5_6" MenuAdInPages="1_1_0_1_1" startFrom="2" moregames="1" IsMenuAdOnlyOnce="0"/>)"},
        {"GamesAds", R"(<GamesAds/>)"},
        {"MiniGamesAds", R"(<MiniGamesAds AdSessionStartCount="3" AdStartdelay="25"/>)"},
    };
    return e;
}

// The complete document with elements replaced (an empty text removes one) and lines added
// before the root's end.
inline std::string Document(const std::map<std::string, std::string>& replace = {},
                            const std::vector<std::string>& extra = {}) {
    std::string doc = "<GameData>\n";
    // The order comes from the complete list and not from the map. A replacement therefore has to
    // use a name from that list, or it has no effect; new elements go in through extra.
    for (const auto& [name, text] : CompleteElements()) {
        auto it = replace.find(name);
        const std::string& line = it == replace.end() ? text : it->second;
        if (!line.empty()) doc += "  " + line + "\n";
    }
    // Extras follow all of the document's own elements, which makes an extra ThirdAds the second
    // one whenever the document has its own.
    for (const auto& line : extra) doc += "  " + line + "\n";
    return doc + "</GameData>\n";
}

// The 1-based line on which an element starts (the root: 1); 0 when absent.
inline int LineOf(const std::string& doc, const std::string& element) {
    std::istringstream in(doc);
    std::string line;
    // The character after the name must be a space, "/" or ">", so a longer name with the same
    // beginning does not match. The leading "<" keeps GamesAds from matching inside
    // "<MiniGamesAds". The first match wins, and "<GameData>" gives 1.
    for (int n = 1; std::getline(in, line); ++n)
        if (line.find("<" + element + " ") != std::string::npos ||
            line.find("<" + element + "/") != std::string::npos ||
            line.find("<" + element + ">") != std::string::npos)
            return n;
    return 0;
}

// What reading did, besides the settings.
struct Effects {
    int menuOpenedAtOnce = 0;
    int rotationRestarts = 0;
    // Indexes count from 0: the second video of a list is recorded as 1.
    std::vector<int> downloads;
};

// One row of the table. The name becomes part of a GoogleTest test name, so it must be unique and
// free of spaces and punctuation.
struct Case {
    const char* name;
    std::string doc;
    bool complete;
    const char* stopElement;  // where an incomplete read stops (its element's line)
    std::function<void(const AdSettings&, const AdNetworkSettings&, const ConfigReadReport&,
                       const Effects&)>
        check;
    const char* lintSays = "";  // a line of the linter's report
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it, a failing case would be printed as raw bytes.
inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The settings before any document: defaults and the build's built-in identifiers.
inline AdNetworkSettings BuiltInNetworks() {
    // The values fill the fields by position: the FBAds switch, the interstitial id, the rewarded
    // id and the ThirdAds id. They differ from the ids in the documents, so a check can tell which
    // source won.
    return {0, "100_200", "100_300", "1234567"};
}

using V = std::vector<int>;
using S = std::vector<std::string>;

inline std::vector<Case> Cases() {
    // Checks that compare with the defaults capture this by value, because they run long after
    // Cases has returned and a reference would dangle.
    const AdSettings defaults;
    return {
        {"CompleteDocument", Document(), true, "",
         [](const AdSettings& a, const AdNetworkSettings& n, const ConfigReadReport& r,
            const Effects& e) {
             // Lists are split at underscores: RateInLvls="3_7" gives 3 and 7.
             EXPECT_EQ(a.RatingPopInLevels, (V{3, 7}));
             EXPECT_EQ(a.ShareCoins, 40);
             EXPECT_EQ(n.IsFBAdsOn, 1);
             EXPECT_EQ(n.FBInterstitialID, "11_12");
             EXPECT_EQ(n.ThirdAdsGameID, "7000001");
             EXPECT_EQ(a.IsAppReviewOn, 1);
             EXPECT_EQ(a.RotationAdsList, (V{2, 4, 3})) << "Audience Network is on: 4 stays";
             EXPECT_FLOAT_EQ(a.UpgradeAdDelay, 0.75f) << "upldelay sets both";
             EXPECT_FLOAT_EQ(a.LastAdShownTime, -45) << "minus the document's AdDelay";
             EXPECT_EQ(a.MenuAdInPages, (std::array<int, 5>{1, 1, 0, 1, 1}));
             EXPECT_EQ(a.IsMenuAdOnlyOnce, 0);
             // Addelay has an AdStartdelay too, with 30; the 25 shows that this setting takes the
             // one from MiniGamesAds.
             EXPECT_EQ(a.MiniAdStartFrmTime, 25);
             EXPECT_EQ(e.rotationRestarts, 1);
             // The streamed message is evaluated only when the expectation fails, so front() is
             // not called on an empty list.
             EXPECT_TRUE(r.untouched.empty()) << r.untouched.front();
         }},
        {"NoFBAdsDropsCodeFourFromTheRotations",
         Document({{"FBAds", ""},
                   {"AdType", R"(<AdType RotationType="2_4_3" RotationRewardType="4_4_2"/>)"}}),
         true, "",
         [](const AdSettings& a, const AdNetworkSettings& n, const ConfigReadReport&,
            const Effects&) {
             EXPECT_EQ(n.IsFBAdsOn, 0);
             EXPECT_EQ(a.RotationAdsList, (V{2, 3}));
             // From "4_4_2" both 4s must go, though they stand side by side. A loop that erased
             // one and then stepped on would pass over the second and leave 4 and 2.
             EXPECT_EQ(a.RotationVideoAdsList, (V{2}));
         },
         "code 4 (Audience Network) is left out"},
        {"FBAdsOnTwoKeepsCodeFourButNotTheIds",
         Document({{"FBAds", R"(<FBAds On="2" Normal="9_9" Rewarded="9_8"/>)"}}), true, "",
         [](const AdSettings& a, const AdNetworkSettings& n, const ConfigReadReport&,
            const Effects&) {
             // The switch is more than on or off: 2 is enough to keep code 4 in the rotation, but
             // the ids 9_9 and 9_8 are not taken over, as they are with On="1" in the complete
             // document.
             EXPECT_EQ(n.IsFBAdsOn, 2);
             EXPECT_EQ(n.FBInterstitialID, "100_200");
             EXPECT_EQ(n.FBRewardedID, "100_300");
             EXPECT_EQ(a.RotationAdsList, (V{2, 4, 3}));
         },
         "the placement ids keep their built-in values"},
        {"PagesFillPartOfTheArray", Document({{"AdIn", R"(<AdIn pages="0_2" startFrom="1"/>)"}}),
         true, "",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects&) {
             // "0_2" overwrites only the first two entries; the other four, 0, 4, 0 and 6, keep
             // their defaults. A short list does not clear the rest of the array.
             EXPECT_EQ(a.AdInPages, (std::array<int, 6>{0, 2, 0, 4, 0, 6}));
             EXPECT_EQ(a.MenuAdInPages, (std::array<int, 5>{1, 0, 0, 0, 0}));
         },
         "\"MenuAdInPages\" is absent"},
        {"PagesLongerThanTheArrayStops",
         Document({{"AdIn", R"(<AdIn pages="6_5_4_3_2_1_0" startFrom="3"/>)"}}), false, "AdIn",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects& e) {
             // Entries are stored as they are read, so the first six of the seven are in place
             // when the seventh stops the reading.
             EXPECT_EQ(a.AdInPages, (std::array<int, 6>{6, 5, 4, 3, 2, 1}));
             EXPECT_EQ(a.AdsStartFromSession, 0) << "read after the stop";
             EXPECT_EQ(e.rotationRestarts, 0);
             EXPECT_TRUE(a.GameAdsVidoLinkList.empty());
         },
         "has more than 6 entries"},
        {"MenuAdInPagesLongerThanFiveStops",
         Document({{"AdIn", R"(<AdIn pages="1" MenuAdInPages="0_0_0_0_0_0" startFrom="3"/>)"}}),
         false, "AdIn",
         [](const AdSettings&, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects& e) {
             EXPECT_EQ(e.menuOpenedAtOnce, 0);
             // The sixth entry stops the reading inside AdIn, so the restart that a complete
             // reading brings does not happen.
             EXPECT_EQ(e.rotationRestarts, 0);
         },
         "has more than 5 entries"},
        {"EmptyRateInLvlsStopsRightThere",
         Document({{"PopUpLvls",
                    R"(<PopUpLvls RateInLvls="" ShareInLvls="5" Unlockupgradevideo="4"/>)"}}),
         false, "PopUpLvls",
         [defaults](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport& r,
                    const Effects&) {
             EXPECT_EQ(a.RotationAdsList, defaults.RotationAdsList);
             EXPECT_EQ(a.RotationVideoAdsList, defaults.RotationVideoAdsList);
             EXPECT_FLOAT_EQ(a.LcAdDelay, defaults.LcAdDelay);
             EXPECT_EQ(a.AdDelay, defaults.AdDelay);
             EXPECT_EQ(a.AdInPages, defaults.AdInPages);
             // ShareInLvls="5" stands in the same element, yet it is not read: the stop takes
             // effect at the attribute, not at the end of the element.
             EXPECT_TRUE(a.SharingPopInLevels.empty());
             // The rating list counts as touched because it was cleared before its empty text was
             // refused. This number has to change whenever the report gains or loses a setting.
             EXPECT_EQ(r.untouched.size(), 35u) << "all but the cleared list";
         },
         "is empty: a list needs a number"},
        {"AMissingElementStopsTheReadingThere", Document({{"Coins", ""}}), false, "GameData",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport& r,
            const Effects&) {
             EXPECT_EQ(a.RatingPopInLevels, (V{3, 7})) << "read before the stop";
             EXPECT_EQ(a.RateCoins, 0);
             // The untouched names come in reading order, so the first one shows where the reading
             // ended.
             EXPECT_EQ(r.untouched.front(), "RateCoins");
         },
         "element \"Coins\" is missing"},
        {"ANumberThatDoesNotParseStops",
         Document(
             {{"Addelay",
               R"(<Addelay lcaddelay="1" lfaddelay="half" prelfdelay="0" upldelay="0" Addelay="9" AdStartdelay="9"/>)"}}),
         false, "Addelay",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects&) {
             EXPECT_FLOAT_EQ(a.LcAdDelay, 1) << "the attribute before the bad one";
             EXPECT_FLOAT_EQ(a.LfAdDelay, 0);
             // Addelay="9" comes after the bad value and is not reached, so the default of 90
             // stays, and LastAdShownTime stays at its negative.
             EXPECT_EQ(a.AdDelay, 90);
             EXPECT_FLOAT_EQ(a.LastAdShownTime, -90);
         },
         "\"lfaddelay\" value \"half\" is not a number"},
        {"AListWithAnEmptyEntryStops",
         Document({{"AdType", R"(<AdType RotationType="2__3" RotationRewardType="2"/>)"}}), false,
         "AdType",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects&) {
             // Nothing is rolled back: "2__3" leaves the 2 that came before the empty entry, while
             // the reward list, read later, keeps its default 1, 2, 3.
             EXPECT_EQ(a.RotationAdsList, (V{2})) << "cleared, then the entries before the bad one";
             EXPECT_EQ(a.RotationVideoAdsList, (V{1, 2, 3}));
         },
         "is not a list of integers"},
        {"OwnThirdAdsComesBeforeAnAppendedOne", Document({}, {R"(<ThirdAds ID="7999999"/>)"}), true,
         "",
         [](const AdSettings&, const AdNetworkSettings& n, const ConfigReadReport&,
            const Effects&) { EXPECT_EQ(n.ThirdAdsGameID, "7000001"); },
         "the first one counts"},
        {"AnAppendedThirdAdsAppliesWithoutAnOwnOne",
         Document({{"ThirdAds", ""}}, {R"(<ThirdAds ID="7999999"/>)"}), true, "",
         [](const AdSettings&, const AdNetworkSettings& n, const ConfigReadReport&,
            const Effects&) { EXPECT_EQ(n.ThirdAdsGameID, "7999999"); }},
        {"NoThirdAdsKeepsTheBuiltInId", Document({{"ThirdAds", ""}}), true, "",
         [](const AdSettings&, const AdNetworkSettings& n, const ConfigReadReport& r,
            const Effects&) {
             // Unlike Coins, ThirdAds may be absent without stopping the reading. The report then
             // names its id as the one setting left untouched.
             EXPECT_EQ(n.ThirdAdsGameID, "1234567");
             EXPECT_EQ(r.untouched, (S{"ThirdAdsGameID"}));
         },
         "\"ThirdAds\" is absent"},
        {"VideosArePairedByPosition",
         Document(
             {{"GamesAds",
               R"(<GamesAds video1="http://h/v1.mp4" video3="http://h/v3.mp4" videoLink1="market://details?id=a" videoLink2="market://details?id=b" videoLink3="market://details?id=c" FileName1="One" FileName2="Two"/>)"}}),
         true, "",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects&) {
             EXPECT_EQ(a.GameAdsVidoLinkList, (S{"http://h/v1.mp4", "http://h/v3.mp4"}));
             // The missing video2 closes up, so v3.mp4 becomes the second video. Links are read by
             // number up to the count of videos, so v3.mp4 is paired with videoLink2, and
             // videoLink3 is left out.
             EXPECT_EQ(a.GameAdsLinkToList, (S{"market://details?id=a", "market://details?id=b"}));
         },
         "\"videoLink3\" is not read: there are 2 videos"},
        {"AFileNameWithASeparatorIsLeftAlone",
         Document(
             {{"MiniGamesAds",
               R"(<MiniGamesAds video1="http://h/m1.mp4" video2="http://h/m2.mp4" FileName1="../escape" FileName2="Fine"/>)"}}),
         true, "",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects& e) {
             // An unusable file name does not remove the video's address. Both addresses stay
             // listed, so the second video keeps index 1, and only its download is asked for.
             EXPECT_EQ(a.MiniGameAdsVidoLinkList.size(), 2u);
             EXPECT_EQ(e.downloads, (V{1})) << "only the second video's name is usable";
         },
         "\"FileName1\" value \"../escape\" is not a plain file name"},
        {"ARootOfAnotherNameReadsNothing", "<MenuAdData><Coins RateCoins=\"5\"/></MenuAdData>",
         false, "MenuAdData",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects&) { EXPECT_EQ(a.RateCoins, 0); },
         "the root element is \"MenuAdData\""},
        {"UnknownItemsAreIgnored",
         Document({{"Coins", R"(<Coins RateCoins="5" ShareCoins="6" BonusCoins="7"/>)"}},
                  {R"(<Adtype RotationType="2"/>)"}),
         true, "",
         [](const AdSettings& a, const AdNetworkSettings&, const ConfigReadReport&,
            const Effects&) { EXPECT_EQ(a.RateCoins, 5); },
         "element \"Adtype\" is not read"},
    };
}

}  // namespace configdocs
