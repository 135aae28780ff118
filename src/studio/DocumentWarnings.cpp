/*
 * Finds what a document may validly contain but the game will ignore, refuse or show no ad for,
 * and returns it as remarks of the Warning kind. ConfigurationWarnings and GamesListWarnings walk
 * the elements they know and pass links to CheckLink and numbered attributes to CheckNumbered;
 * RotationWarnings also serves an override read on its own. Nothing is changed or printed here,
 * and an empty element gives an empty list. Values that are absent or not integers are passed over
 * without a warning.
 */
#include "studio/DocumentWarnings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "ads/config/CommonConfigReader.h"
#include "ads/config/GamesListReader.h"
#include "platform/links/LinkOpener.h"

using game::CommonConfigReader;
using game::ConfigRemark;
using game::GamesListReader;
using sluice::XmlElement;

namespace studio {

namespace {

using Remarks = std::vector<ConfigRemark>;

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The one place where remarks get the Warning kind and their line. An empty attribute name means
// the remark concerns the element as a whole and takes its line.
void Warn(Remarks& out, const XmlElement& e, std::string_view attribute, std::string text) {
    out.push_back({ConfigRemark::Kind::Warning,
                   attribute.empty() ? e.line() : e.AttributeLine(attribute), std::move(text)});
}

// The lengths are compared first, because std::equal reads as many characters from b as a has. The
// casts are needed because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "mimg12" -> ("mimg", 12); a name without a number at its end -> (name, 0).
std::pair<std::string_view, int> SplitNumber(std::string_view name) {
    // Walks back over the digits at the end. The prefix returned is a view into the name passed
    // in, so that text must outlive it.
    std::size_t cut = name.size();
    while (cut > 0 && std::isdigit(static_cast<unsigned char>(name[cut - 1]))) --cut;
    // Stays 0 when there are no digits, and also when they do not fit an int, since
    // std::from_chars then leaves it unchanged; callers see such a name as unnumbered.
    int n = 0;
    if (cut < name.size()) std::from_chars(name.data() + cut, name.data() + name.size(), n);
    return {name.substr(0, cut), n};
}

// A link the game hands to the opener and the opener refuses.
void CheckLink(Remarks& out, const XmlElement& e, std::string_view attribute) {
    const auto link = e.Attribute(attribute);
    // Only a link that is present, not empty and turned down by the opener's own check goes on to
    // the warning.
    if (!link || link->empty() || sluice::LinkOpener::CheckedAddress(*link)) return;
    Warn(out, e, attribute,
         Quote(attribute) + " value " + Quote(*link) +
             " is a link the game will not open (web and store links only; after a store id "
             "only the store's own parameters): a tap on it does nothing");
}

// Numbered attributes of a category element: each prefix with its highest number. Names that
// differ from one only in case, and numbers over the highest, are not read by the game.
void CheckNumbered(Remarks& out, const XmlElement& e,
                   const std::vector<std::pair<std::string_view, int>>& known) {
    for (const auto& [name, value] : e.Attributes()) {
        (void)value;
        // With a highest number of 5 for "mimg", "mimg6" is reported as over the limit and "Mimg2"
        // as a wrong spelling of "mimg2", while "mimg5" passes. A name that differs in case but
        // has no number is left alone, as it need not be meant as one of these.
        const auto [prefix, n] = SplitNumber(name);
        for (const auto& [want, most] : known) {
            if (prefix == want && n > most) {
                Warn(out, e, name,
                     Quote(name) + " is not read: numbers go up to " + std::to_string(most));
            } else if (prefix != want && SameIgnoringCase(prefix, want) && n >= 1) {
                Warn(out, e, name,
                     Quote(name) + " is not read: names are case-sensitive (" +
                         Quote(std::string(want) + std::to_string(n)) + "?)");
            }
        }
    }
}

}  // namespace

Remarks RotationWarnings(const XmlElement& adType) {
    Remarks out;
    if (!adType) return out;
    for (const char* attribute : {"RotationType", "RotationRewardType"}) {
        const auto list = adType.Attribute(attribute);
        if (!list) continue;
        std::string_view rest = *list;
        // Takes the list apart at each "_": "2_3_7" is checked as 2, 3 and 7, and only 7 is
        // reported. The last piece has no separator after it, so the loop ends after checking a
        // piece, not before. A piece that is not an integer is skipped, and a wrong code that
        // appears twice is reported twice.
        while (true) {
            const auto cut = rest.find('_');
            if (const auto code = CommonConfigReader::ParseInt(rest.substr(0, cut))) {
                // Code 5 is valid in "RotationType" but not in the rewarded list, so the two
                // attributes need different checks.
                const bool video = std::string_view(attribute) == "RotationRewardType";
                if (*code < 1 || *code > 5)
                    Warn(out, adType, attribute,
                         Quote(attribute) + ": code " + std::to_string(*code) +
                             " is no rotation code (1 none, 2 AdMob, 3 ThirdAds, 4 Audience "
                             "Network, 5 house game ad): its turns show no ad");
                else if (video && *code == 5)
                    Warn(out, adType, attribute,
                         Quote(attribute) +
                             ": code 5 (the house game ad) is for interstitials: its rewarded "
                             "turns show no video");
            }
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    return out;
}

Remarks ConfigurationWarnings(const XmlElement& root, const game::ConfigReadReport& report) {
    Remarks out;
    if (!root) return out;
    const Remarks rotations = RotationWarnings(root.Child("AdType"));
    out.insert(out.end(), rotations.begin(), rotations.end());
    if (const XmlElement d = root.Child("Addelay")) {
        const auto gap = d.Attribute("Addelay");
        const auto value = gap ? CommonConfigReader::ParseInt(*gap) : std::nullopt;
        // A gap of 0 is accepted; only a negative number is reported.
        if (value && *value < 0)
            Warn(out, d, "Addelay",
                 "\"Addelay\" is " + std::to_string(*value) +
                     ": no gap at all between two interstitials");
    }
    if (const XmlElement fb = root.Child("FBAds")) {
        const auto on = fb.Attribute("On");
        const auto value = on ? CommonConfigReader::ParseInt(*on) : std::nullopt;
        // Only 0 and 1 are expected switch values; 2, for example, is an integer the reader can
        // parse, yet it leaves the network unstarted.
        if (value && *value != 0 && *value != 1)
            Warn(out, fb, "On",
                 "\"On\" is " + std::to_string(*value) +
                     ": Audience Network is never started, so it shows no ads at all, while its "
                     "code 4 keeps its turns in the rotations");
    }
    if (const XmlElement share = root.Child("shareLink")) CheckLink(out, share, "urlFB");
    for (const char* element : {"GamesAds", "MiniGamesAds"})
        if (const XmlElement e = root.Child(element))
            for (const auto& [name, value] : e.Attributes()) {
                (void)value;
                // Picks out "videoLink1", "videoLink2" and so on; a plain "videoLink" splits into
                // number 0 and is not checked.
                const auto [prefix, n] = SplitNumber(name);
                if (prefix == "videoLink" && n > 0) CheckLink(out, e, name);
            }
    // The report lists the settings that kept their earlier values, so "AdInPages" not being among
    // them means that "AdIn" was reached. A reading that stops after that point gets no warning
    // here.
    const bool adInRead = std::find(report.untouched.begin(), report.untouched.end(),
                                    "AdInPages") == report.untouched.end();
    if (!report.complete && !adInRead)
        out.push_back({ConfigRemark::Kind::Warning, report.stopLine,
                       "the reading stops before \"AdIn\": the rotations are not restarted with "
                       "the document's networks, so ThirdAds and Audience Network stay off for "
                       "the whole run"});
    return out;
}

Remarks GamesListWarnings(const XmlElement& root, const std::string& applicationId) {
    Remarks out;
    if (!root) return out;
    const std::string_view known[] = {"common", "Portrait", "LandScape", "moregames"};
    for (const XmlElement& child : root.Children()) {
        const std::string_view name = child.name();
        // An exact match is fine and an unrelated name is no concern here; only a name such as
        // "portrait", which differs from a known one in case alone, is reported.
        for (std::string_view k : known)
            if (name != k && SameIgnoringCase(name, k))
                Warn(out, child, {},
                     "element " + Quote(name) + " is not read: names are case-sensitive (" +
                         Quote(k) + "?)");
        // The game's own element carries its identifier as the element name, and its link is
        // checked like the others.
        if (name == applicationId) CheckLink(out, child, "linkto");
    }
    for (const char* set : {"Portrait", "LandScape"})
        if (const XmlElement e = root.Child(set)) {
            // Wrong spellings and numbers over the limit are found by going through the attributes
            // present; the loop after it asks for the names the game reads, so links the game
            // would not read are not checked as well.
            CheckNumbered(out, e,
                          {{"mimg", GamesListReader::kMenuAdPictures},
                           {"linkto", GamesListReader::kMenuAdPictures}});
            for (int n = 1; n <= GamesListReader::kMenuAdPictures; ++n)
                CheckLink(out, e, "linkto" + std::to_string(n));
        }
    if (const XmlElement more = root.Child("moregames")) {
        CheckNumbered(out, more,
                      {{"mgImgLink", GamesListReader::kMoreGamesIcons},
                       {"mgLinkto", GamesListReader::kMoreGamesIcons}});
        int links = 0;
        // Each number is taken as a pair. "mgImgLink2" without "mgLinkto2" is reported at the
        // icon, because the links after it move up one place. A link without an icon is only
        // counted.
        for (int n = 1; n <= GamesListReader::kMoreGamesIcons; ++n) {
            const std::string icon = "mgImgLink" + std::to_string(n);
            const std::string link = "mgLinkto" + std::to_string(n);
            if (more.HasAttribute(link)) {
                ++links;
                CheckLink(out, more, link);
            }
            if (more.HasAttribute(icon) && !more.HasAttribute(link))
                Warn(out, more, icon,
                     Quote(icon) + " has no " + Quote(link) +
                         ": the icons and links pair up by position, so a tap opens another "
                         "game's page or nothing");
        }
        constexpr int kLinksOfOneIcon = 5;  // a single more-games icon keeps five links
        // Five links pass without a remark and the sixth brings the warning, once for the whole
        // element.
        if (links > kLinksOfOneIcon)
            Warn(out, more, {},
                 std::to_string(links) +
                     " more-games links: a single more-games icon on a page keeps only the "
                     "first " +
                     std::to_string(kLinksOfOneIcon));
    }
    return out;
}

}  // namespace studio
