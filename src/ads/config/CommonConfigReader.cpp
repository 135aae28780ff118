/*
 * Reads the common configuration document into the ad manager's and the ad networks' settings and
 * reports what was ignored, refused or left unchanged. Read walks the elements in a fixed order;
 * the helpers parse one attribute each, store it and mark its field with Touch. The first missing
 * or malformed required value goes through Stop, whose false result ends the whole chain. Values
 * are written straight into the settings, so those read before a stop remain. The order matters:
 * FBAds decides IsFBAdsOn, which AdType then uses to filter the rotations.
 */
#include "ads/config/CommonConfigReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/settings/StoredSettings.h"
#include "platform/util/DecimalNumber.h"
#include "progression/SaveKeys.h"

namespace game {

using sluice::XmlElement;
using Kind = ConfigRemark::Kind;

namespace {

// Every setting the document can fill, in the order of the document table.
constexpr const char* kFields[] = {"RatingPopInLevels",
                                   "SharingPopInLevels",
                                   "Watchvideoupgradelevelcomplete",
                                   "RateCoins",
                                   "ShareCoins",
                                   "IsFBAdsOn",
                                   "FBInterstitialID",
                                   "FBRewardedID",
                                   "ThirdAdsGameID",
                                   "IsAppReviewOn",
                                   "RotationAdsList",
                                   "RotationVideoAdsList",
                                   "RateDesc",
                                   "ShareDesc",
                                   "LcAdDelay",
                                   "LfAdDelay",
                                   "PreLfAdDelay",
                                   "LsAdDelay",
                                   "UpgradeAdDelay",
                                   "AdCallDelay",
                                   "AdDelay",
                                   "AdStartdelay",
                                   "LastAdShownTime",
                                   "ShareUrl",
                                   "AdInPages",
                                   "MenuAdInPages",
                                   "AdsStartFromSession",
                                   "IsMoreGamesOn",
                                   "IsMenuAdOnlyOnce",
                                   "GameAdsVidoLinkList",
                                   "GameAdsLinkToList",
                                   "MiniAdStartFrmSession",
                                   "MiniAdStartFrmTime",
                                   "MiniGameAdsVidoLinkList",
                                   "MiniGameAdsLinkToList",
                                   "MiniGameAdsDownloadedIndexList"};

struct KnownElement {
    std::string_view name;
    std::vector<std::string_view> attributes;  // empty for the house-ad elements (numbered)
};
// Serves ScanForUnread only. An attribute that a reader method starts to use must be added here
// too, or the report calls it unread. Names are compared exactly, including upper and lower case.
const std::vector<KnownElement>& Known() {
    static const std::vector<KnownElement> known = {
        {"PopUpLvls", {"RateInLvls", "ShareInLvls", "Unlockupgradevideo"}},
        {"Coins", {"RateCoins", "ShareCoins"}},
        {"FBAds", {"On", "Normal", "Rewarded"}},
        {"ThirdAds", {"ID"}},
        {"AppReview", {"On"}},
        {"AdType", {"RotationType", "RotationRewardType"}},
        {"Desc", {"RateDesc", "ShareDesc"}},
        {"Addelay",
         {"lcaddelay", "lfaddelay", "prelfdelay", "upldelay", "AdCallDelay", "Addelay",
          "AdStartdelay"}},
        {"shareLink", {"urlFB"}},
        {"AdIn", {"pages", "MenuAdInPages", "startFrom", "moregames", "IsMenuAdOnlyOnce"}},
        {"GamesAds", {}},
        {"MiniGamesAds", {"AdSessionStartCount", "AdStartdelay"}},
    };
    return known;
}

// Returns a part of the same text without copying it; text of nothing but spaces, tabs and line
// ends becomes empty.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// "video2" with prefix "video" -> 2; 0 when the name is not the prefix and a number.
int NumberAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    int n = 0;
    const auto rest = name.substr(prefix.size());
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The number must fill the whole rest and be above 0: "video2x", "video0" and a bare "video"
    // all give 0. "videoLink2" with prefix "video" gives 0 as well, since "Link2" is not a number,
    // so the two prefixes do not get mixed up.
    return (ec == std::errc() && p == rest.data() + rest.size() && n > 0) ? n : 0;
}

bool HouseAdAttribute(std::string_view name) {
    // Accepts any positive number, so "video7" passes here; GamesAds itself remarks on numbers it
    // does not read.
    return NumberAfter(name, "video") || NumberAfter(name, "videoLink") ||
           NumberAfter(name, "FileName");
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

CommonConfigReader::CommonConfigReader(AdSettings& ads, AdNetworkSettings& networks,
                                       ConfigReadHooks hooks)
    : ads_(ads), networks_(networks), hooks_(std::move(hooks)) {}

// Accepts a whole integer with spaces around it: " +7 " gives 7 and "-3" gives -3. "7.5", empty
// text and numbers too large for an int give nothing.
std::optional<int> CommonConfigReader::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> CommonConfigReader::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return sluice::ParseDecimalFloat(text);
}

std::optional<std::string> CommonConfigReader::VideoFileName(std::string_view value) {
    // The document gives the name without its extension: "clip1" becomes "clip1.MP4". Path
    // separators and ".." are refused so that the name cannot point outside the data folder, where
    // StoreVideoName may delete files.
    if (value.find('/') != std::string_view::npos || value.find('\\') != std::string_view::npos ||
        value == "..")
        return std::nullopt;
    std::string name = std::string(value) + ".MP4";
    if (!sluice::DataFolder::ValidName(name)) return std::nullopt;
    return name;
}

ConfigReadReport CommonConfigReader::Read(const XmlElement& root) {
    // The element methods look up their elements from root_, so it must be set before any of them
    // runs. Clearing the report and the touched names lets one reader be used again.
    root_ = root;
    report_ = {};
    touched_.clear();
    bool ok = false;
    if (!root.valid()) {
        Stop(root, "there is no document");
    } else if (root.name() != kRootName) {
        Stop(root, "the root element is " + Quote(root.name()) + ", not " + Quote(kRootName));
    } else {
        // Runs before the reading so that the report lists unread parts even when a later element
        // stops it.
        ScanForUnread();
        // Each && goes on only after success, so a stop in Coins leaves FBAds and everything after
        // it unread.
        ok = PopUpLvls() && Coins() && FBAds() && ThirdAdsAndAppReview() && AdType() &&
             ReadDescriptionDelaysAndShareLink() && AdIn() && GamesAds(false) && GamesAds(true);
    }
    report_.complete = ok;
    // After an early stop this list also names the fields of the elements that were never reached.
    for (const char* f : kFields)
        if (!touched_.count(f)) report_.untouched.emplace_back(f);
    return std::move(report_);
}

// --- Elements, in reading order ---

bool CommonConfigReader::PopUpLvls() {
    // All three lists must be present. They hold level numbers, not rotation codes, so the value 4
    // is never filtered out of them.
    XmlElement e = Need("PopUpLvls");
    return e && ReadList(e, "RateInLvls", ads_.RatingPopInLevels, false, "RatingPopInLevels") &&
           ReadList(e, "ShareInLvls", ads_.SharingPopInLevels, false, "SharingPopInLevels") &&
           ReadList(e, "Unlockupgradevideo", ads_.upgradeVideoLevels, false,
                    "Watchvideoupgradelevelcomplete");
}

bool CommonConfigReader::Coins() {
    XmlElement e = Need("Coins");
    return e && ReadInt(e, "RateCoins", ads_.RateCoins, true, "RateCoins") &&
           ReadInt(e, "ShareCoins", ads_.ShareCoins, true, "ShareCoins");
}

bool CommonConfigReader::FBAds() {
    // Looked up with Child, not Need, because the element is optional. Its absence still sets
    // IsFBAdsOn to 0, so a value from an earlier read does not live on.
    XmlElement e = root_.Child("FBAds");
    if (!e) {
        networks_.IsFBAdsOn = 0;
        Touch("IsFBAdsOn");
        Remark(Kind::Note, root_, "\"FBAds\" is absent: Audience Network is off (IsFBAdsOn 0)");
        return true;
    }
    if (!ReadInt(e, "On", networks_.IsFBAdsOn, true, "IsFBAdsOn")) return false;
    // Only 1 makes the two placement ids required; with "On" at 0 the document may leave them out.
    if (networks_.IsFBAdsOn != 1) {
        Remark(Kind::Note, e,
               "\"On\" is " + std::to_string(networks_.IsFBAdsOn) +
                   ": the placement ids keep their built-in values",
               "On");
        return true;
    }
    return ReadString(e, "Normal", networks_.FBInterstitialID, "FBInterstitialID") &&
           ReadString(e, "Rewarded", networks_.FBRewardedID, "FBRewardedID");
}

bool CommonConfigReader::ThirdAdsAndAppReview() {
    if (XmlElement e = root_.Child("ThirdAds")) {
        if (!ReadString(e, "ID", networks_.ThirdAdsGameID, "ThirdAdsGameID")) return false;
    } else {
        // The two optional elements differ when absent: ThirdAds keeps the id it had, while
        // AppReview is forced to 0 and counts as touched.
        Remark(Kind::Note, root_, "\"ThirdAds\" is absent: ThirdAdsGameID keeps its value");
    }
    if (XmlElement e = root_.Child("AppReview")) {
        return ReadInt(e, "On", ads_.IsAppReviewOn, true, "IsAppReviewOn");
    }
    ads_.IsAppReviewOn = 0;
    Touch("IsAppReviewOn");
    Remark(Kind::Note, root_, "\"AppReview\" is absent: IsAppReviewOn becomes 0");
    return true;
}

bool CommonConfigReader::AdType() {
    XmlElement e = Need("AdType");
    // Relies on FBAds having run in this read, since an older IsFBAdsOn would filter the rotations
    // wrongly.
    const bool drop = networks_.IsFBAdsOn == 0;
    return e && ReadList(e, "RotationType", ads_.RotationAdsList, drop, "RotationAdsList") &&
           ReadList(e, "RotationRewardType", ads_.RotationVideoAdsList, drop,
                    "RotationVideoAdsList");
}

bool CommonConfigReader::ReadDescriptionDelaysAndShareLink() {
    XmlElement desc = Need("Desc");
    if (!desc || !ReadString(desc, "RateDesc", ads_.RateDesc, "RateDesc") ||
        !ReadString(desc, "ShareDesc", ads_.ShareDesc, "ShareDesc"))
        return false;
    XmlElement d = Need("Addelay");
    if (!d || !ReadFloat(d, "lcaddelay", ads_.LcAdDelay, "LcAdDelay") ||
        !ReadFloat(d, "lfaddelay", ads_.LfAdDelay, "LfAdDelay") ||
        !ReadFloat(d, "prelfdelay", ads_.PreLfAdDelay, "PreLfAdDelay") ||
        !ReadFloat(d, "upldelay", ads_.LsAdDelay, "LsAdDelay"))
        return false;
    // One attribute, "upldelay", fills both delays.
    ads_.UpgradeAdDelay = ads_.LsAdDelay;
    Touch("UpgradeAdDelay");
    if (d.HasAttribute("AdCallDelay")) {
        if (!ReadFloat(d, "AdCallDelay", ads_.AdCallDelay, "AdCallDelay")) return false;
    } else {
        Remark(Kind::Note, d, "\"AdCallDelay\" is absent: it keeps its value");
    }
    if (!ReadInt(d, "Addelay", ads_.AdDelay, true, "AdDelay") ||
        !ReadInt(d, "AdStartdelay", ads_.AdStartDelay, true, "AdStartdelay"))
        return false;
    // Puts the last ad exactly one gap before time 0. With AdDelay 90 this is -90, so at time 0
    // the gap is already 90 seconds and the first ad does not wait for it. It must follow the
    // reading of "Addelay", on which it depends.
    ads_.LastAdShownTime = -static_cast<float>(ads_.AdDelay);
    Touch("LastAdShownTime");
    XmlElement link = Need("shareLink");
    return link && ReadString(link, "urlFB", ads_.ShareUrl, "ShareUrl");
}

bool CommonConfigReader::AdIn() {
    XmlElement e = Need("AdIn");
    if (!e || !ReadArray(e, "pages", ads_.AdInPages.data(), 6, "AdInPages")) return false;
    if (e.HasAttribute("MenuAdInPages")) {
        if (!ReadArray(e, "MenuAdInPages", ads_.MenuAdInPages.data(), 5, "MenuAdInPages"))
            return false;
        // A hook that is not set counts as the welcome page not showing.
        const bool welcome = hooks_.welcomePageShowing && hooks_.welcomePageShowing();
        const bool accepted =
            sluice::StoredSettings::GetString(SaveKeys::isGotWelcomeGift.name, "false") == "true";
        // The menu opens at once only if no welcome page is up, the gift is stored as accepted
        // (exactly "true") and entry 0, the menu's own switch, is 0. Without the attribute this
        // check is skipped altogether.
        if (!welcome && accepted && ads_.MenuAdInPages[0] == 0) {
            Remark(Kind::Note, e, "the menu ad is off on the menu: the menu opens at once");
            if (hooks_.openMenuNow) hooks_.openMenuNow();
        }
    } else {
        Remark(Kind::Note, e,
               "\"MenuAdInPages\" is absent: the menu-ad switches keep their values");
    }
    // Only "startFrom" is required. The other two may be missing, but a value that is present and
    // malformed still stops the reading.
    if (!ReadInt(e, "startFrom", ads_.AdsStartFromSession, true, "AdsStartFromSession") ||
        !ReadInt(e, "moregames", ads_.IsMoreGamesOn, false, "IsMoreGamesOn") ||
        !ReadInt(e, "IsMenuAdOnlyOnce", ads_.IsMenuAdOnlyOnce, false, "IsMenuAdOnlyOnce"))
        return false;
    // Comes last, when both rotation lists and the page switches hold their new values. If the
    // reading stops earlier, the rotations are not restarted.
    if (hooks_.restartAdRotations) hooks_.restartAdRotations();
    return true;
}

// Reads either house-ad element; mini selects the target lists, the storage keys and the extra
// steps for the small ads.
bool CommonConfigReader::GamesAds(bool mini) {
    const char* element = mini ? "MiniGamesAds" : "GamesAds";
    auto& videos = mini ? ads_.MiniGameAdsVidoLinkList : ads_.GameAdsVidoLinkList;
    auto& links = mini ? ads_.MiniGameAdsLinkToList : ads_.GameAdsLinkToList;
    // Cleared before the element is looked up, so a document without it leaves empty lists instead
    // of those of an earlier read.
    videos.clear();
    links.clear();
    Touch(mini ? "MiniGameAdsVidoLinkList" : "GameAdsVidoLinkList");
    Touch(mini ? "MiniGameAdsLinkToList" : "GameAdsLinkToList");
    if (mini) {
        ads_.MiniGameAdsDownloadedIndexList.clear();
        Touch("MiniGameAdsDownloadedIndexList");
    }
    XmlElement e = root_.Child(element);
    if (!e) {
        Remark(Kind::Note, root_, Quote(element) + " is absent: no videos");
        return true;
    }
    if (mini) {
        if (!ReadInt(e, "AdSessionStartCount", ads_.MiniAdStartFrmSession, false,
                     "MiniAdStartFrmSession") ||
            !ReadInt(e, "AdStartdelay", ads_.MiniAdStartFrmTime, false, "MiniAdStartFrmTime"))
            return false;
    }
    for (int n = 1; n <= 3; ++n)
        if (auto v = e.Attribute("video" + std::to_string(n))) videos.emplace_back(*v);
    // The number of videos found limits the links and file names. With "video1" and "video2"
    // present k is 2, so "videoLink1", "videoLink2", "FileName1" and "FileName2" are read, and a
    // "videoLink3" is reported as ignored below.
    const int k = static_cast<int>(videos.size());
    for (int n = 1; n <= k; ++n)
        if (auto v = e.Attribute("videoLink" + std::to_string(n))) links.emplace_back(*v);
    // Only adds remarks. Names without a matching prefix and number give 0, which is never above 3
    // or k, so they pass silently; ScanForUnread reports them.
    for (const auto& [name, value] : e.Attributes()) {
        (void)value;
        if (int n = NumberAfter(name, "video"); n > 3)
            Remark(Kind::Ignored, e, Quote(name) + " is not read: at most 3 videos", name);
        for (const char* prefix : {"videoLink", "FileName"})
            if (int n = NumberAfter(name, prefix); n > k)
                Remark(Kind::Ignored, e,
                       Quote(name) + " is not read: there " + (k == 1 ? "is " : "are ") +
                           std::to_string(k) + (k == 1 ? " video" : " videos"),
                       name);
    }
    for (int n = 1; n <= k; ++n) {
        const std::string attribute = "FileName" + std::to_string(n);
        auto value = e.Attribute(attribute);
        // A file name is optional, and the name stored earlier under that number stays.
        if (!value) continue;
        auto file = VideoFileName(*value);
        // A bad file name is the one kind of bad value that does not stop the reading; the next
        // number is tried.
        if (!file) {
            Remark(Kind::Refused, e,
                   Quote(attribute) + " value " + Quote(*value) +
                       " is not a plain file name: treated as absent",
                   attribute);
            continue;
        }
        StoreVideoName(
            e, attribute,
            mini ? SaveKeys::MiniGameVideoFileNameKey(n) : SaveKeys::GameVideoFileNameKey(n),
            *file);
        // The hook counts from 0, so "FileName1" asks for download 0. It runs after the name is
        // stored, whether or not the name has changed.
        if (mini && hooks_.downloadVideo) hooks_.downloadVideo(n - 1);
    }
    return true;
}

void CommonConfigReader::StoreVideoName(const XmlElement& e, std::string_view attribute,
                                        const std::string& key, const std::string& name) {
    // Must be read before the next line overwrites it, since it decides which file is out of date.
    const std::string old = sluice::StoredSettings::GetString(key, SaveKeys::kVideoFileNameDefault);
    sluice::StoredSettings::SetString(key, name);
    Remark(Kind::Note, e, key + " = " + Quote(name), attribute);
    sluice::DataFolder* folder = sluice::DataFolder::Current();
    // A changed name drops the old file; on the first run a file of the new name is fetched anew.
    const std::string& stale = old.empty() ? name : old;
    // An unchanged name keeps its file. If the stored name was "a.MP4" and the new one is "b.MP4",
    // "a.MP4" is deleted below.
    if (!old.empty() && old == name) return;
    // Without a data folder only the setting changes. The name is checked again because the old
    // one comes from stored settings, not from VideoFileName.
    if (folder && sluice::DataFolder::ValidName(stale) && folder->Exists(stale)) {
        folder->Delete(stale);
        Remark(Kind::Note, e, "deleted the video file " + Quote(stale), attribute);
    }
}

// --- Reading helpers ---

XmlElement CommonConfigReader::Need(std::string_view element) {
    // For required elements: a missing one stops the reading, and the empty element returned makes
    // the caller's test fail. The stop is reported at the root's line, as there is no element to
    // point to.
    XmlElement e = root_.Child(element);
    if (!e) Stop(root_, "element " + Quote(element) + " is missing");
    return e;
}

std::optional<std::string_view> CommonConfigReader::NeedAttribute(const XmlElement& e,
                                                                  std::string_view name) {
    auto v = e.Attribute(name);
    // Only absence stops here. An empty value passes: ReadString stores it, while the number and
    // list readers refuse it.
    if (!v) Stop(e, Quote(e.name()) + " has no attribute " + Quote(name));
    return v;
}

bool CommonConfigReader::ReadInt(const XmlElement& e, std::string_view name, int& out,
                                 bool required, const char* field) {
    // Not required means that the attribute may be absent, not that it may be malformed.
    if (!required && !e.HasAttribute(name)) {
        Remark(Kind::Note, e, Quote(name) + " is absent: " + field + " keeps its value");
        return true;
    }
    auto text = NeedAttribute(e, name);
    if (!text) return false;
    auto v = ParseInt(*text);
    // On a stop, out still holds its earlier value, because it is written only after the whole
    // text has parsed.
    if (!v) return Stop(e, Quote(name) + " value " + Quote(*text) + " is not an integer", name);
    out = *v;
    Touch(field);
    return true;
}

bool CommonConfigReader::ReadFloat(const XmlElement& e, std::string_view name, float& out,
                                   const char* field) {
    // Has no optional form; the caller tests HasAttribute first where absence is allowed, as for
    // "AdCallDelay".
    auto text = NeedAttribute(e, name);
    if (!text) return false;
    auto v = ParseFloat(*text);
    if (!v) return Stop(e, Quote(name) + " value " + Quote(*text) + " is not a number", name);
    out = *v;
    Touch(field);
    return true;
}

bool CommonConfigReader::ReadString(const XmlElement& e, std::string_view name, std::string& out,
                                    const char* field) {
    auto text = NeedAttribute(e, name);
    if (!text) return false;
    // Taken as it stands, without trimming spaces.
    out = std::string(*text);
    Touch(field);
    return true;
}

// Reads integers joined by "_". With dropAudienceNetwork, "2_3_4" gives 2 and 3; without it, all
// three. A list of only "4" ends up empty when dropped and still counts as read.
bool CommonConfigReader::ReadList(const XmlElement& e, std::string_view name, std::vector<int>& out,
                                  bool dropAudienceNetwork, const char* field) {
    auto text = NeedAttribute(e, name);
    if (!text) return false;
    // The old list goes before parsing starts, so a stop part way leaves the numbers read so far:
    // "2_x" leaves just 2.
    out.clear();
    Touch(field);
    std::string_view rest = *text;
    bool dropped = false;
    while (true) {
        const auto cut = rest.find('_');
        // When no "_" is left, cut is npos and substr takes the whole rest, which is the last
        // number. Empty pieces, as in "2__3" or "2_", are not integers and stop the reading.
        auto v = ParseInt(rest.substr(0, cut));
        if (!v)
            return Stop(e,
                        Quote(name) + " value " + Quote(*text) +
                            (text->empty() ? " is empty: a list needs a number"
                                           : " is not a list of integers joined by \"_\""),
                        name);
        if (dropAudienceNetwork && *v == 4)
            dropped = true;
        else
            out.push_back(*v);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (dropped)
        Remark(Kind::Note, e,
               Quote(name) + ": code 4 (Audience Network) is left out while IsFBAdsOn is 0", name);
    return true;
}

// Fills a fixed array from the same "_" format. Fewer entries than size are allowed, and the
// remaining places keep their values: "1_0_3" for six pages sets the first three and leaves the
// last three. out must have room for size integers.
bool CommonConfigReader::ReadArray(const XmlElement& e, std::string_view name, int* out, int size,
                                   const char* field) {
    auto text = NeedAttribute(e, name);
    if (!text) return false;
    std::string_view rest = *text;
    for (int i = 0;; ++i) {
        const auto cut = rest.find('_');
        // Tested before anything is written, so out is never overrun. A seventh entry for six
        // pages stops the reading after the first six have been stored.
        if (i == size)
            return Stop(e,
                        Quote(name) + " value " + Quote(*text) + " has more than " +
                            std::to_string(size) + " entries: the array holds " +
                            std::to_string(size),
                        name);
        auto v = ParseInt(rest.substr(0, cut));
        if (!v)
            return Stop(e,
                        Quote(name) + " value " + Quote(*text) +
                            " is not a list of integers joined by \"_\"",
                        name);
        out[i] = *v;
        Touch(field);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return true;
}

// Records why and where the reading ends. It returns false every time, so a reader can write
// "return Stop(...)" and end the chain in Read. With an attribute name the line is the
// attribute's, otherwise the element's.
bool CommonConfigReader::Stop(const XmlElement& e, std::string why, std::string_view attribute) {
    const int line = attribute.empty() ? e.line() : e.AttributeLine(attribute);
    report_.stopLine = line;
    report_.stopReason = why;
    report_.remarks.push_back({Kind::Stop, line, std::move(why)});
    // Logs from the report, since why has just been moved into the remark.
    sluice::Log::Debug("configuration: reading stops at line ", report_.stopLine, ": ",
                       report_.stopReason);
    return false;
}

void CommonConfigReader::Remark(Kind kind, const XmlElement& e, std::string text,
                                std::string_view attribute) {
    report_.remarks.push_back(
        {kind, attribute.empty() ? e.line() : e.AttributeLine(attribute), std::move(text)});
}

// Compares the document with Known and adds Ignored remarks; it changes no setting and never stops
// the reading.
void CommonConfigReader::ScanForUnread() {
    std::set<std::string, std::less<>> seen;
    for (const XmlElement& child : root_.Children()) {
        const auto known = std::find_if(Known().begin(), Known().end(), [&](const KnownElement& k) {
            return k.name == child.name();
        });
        if (known == Known().end()) {
            Remark(Kind::Ignored, child, "element " + Quote(child.name()) + " is not read");
            continue;
        }
        // insert returns false in second for a name seen before. The attributes of such a repeated
        // element are not checked one by one, as the whole element is skipped.
        if (!seen.insert(std::string(child.name())).second) {
            Remark(Kind::Ignored, child,
                   "a later " + Quote(child.name()) + " is not read: the first one counts");
            continue;
        }
        const bool houseAds = known->name == "GamesAds" || known->name == "MiniGamesAds";
        for (const auto& [name, value] : child.Attributes()) {
            (void)value;
            const bool listed = std::find(known->attributes.begin(), known->attributes.end(),
                                          name) != known->attributes.end();
            // The numbered names of the two house-ad elements cannot be listed in the table, so
            // they are recognised by their pattern; in other elements a "video1" is reported.
            if (!listed && !(houseAds && HouseAdAttribute(name)))
                Remark(Kind::Ignored, child,
                       "attribute " + Quote(name) + " of " + Quote(child.name()) + " is not read",
                       name);
        }
    }
}

}  // namespace game
