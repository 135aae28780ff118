/*
 * Checks one XML document the way the game would load it and writes the outcome as text.
 * LintDocument applies the size cap, parses, picks a reader by root name, file name and content,
 * and then hands over to LintGamesList or LintOverride, or reads a configuration itself, merged
 * with an override when one is given. Each path gathers ConfigRemark entries, adds the warnings of
 * DocumentWarnings and prints them through Remarks in line order. Debug logging and the current
 * data folder are process-wide, so they are switched off for the reading and put back afterwards;
 * the stored settings are not put back.
 */
#include "studio/DocumentLint.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "ads/config/CommonConfigReader.h"
#include "ads/config/DataHandler.h"
#include "ads/config/GamesListReader.h"
#include "ads/manager/AdManager.h"
#include "platform/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/net/WebClient.h"
#include "platform/settings/StoredSettings.h"
#include "platform/xml/XmlDocument.h"
#include "progression/SaveKeys.h"
#include "studio/DocumentWarnings.h"

using game::AdNetworkSettings;
using game::AdSettings;
using game::CommonConfigReader;
using game::ConfigReadHooks;
using game::ConfigReadReport;
using game::ConfigRemark;
using game::GamesList;
using game::GamesListReader;
using game::GamesListReport;
namespace SaveKeys = game::SaveKeys;

namespace studio {

namespace {

std::string KindName(ConfigRemark::Kind kind) {
    switch (kind) {
        case ConfigRemark::Kind::Stop:
            return "stop";
        case ConfigRemark::Kind::Refused:
            return "refused";
        case ConfigRemark::Kind::Ignored:
            return "ignored";
        case ConfigRemark::Kind::Note:
            return "note";
        case ConfigRemark::Kind::Warning:
            return "warning";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can still warn when a new kind is not handled.
    return "note";
}

// Uses the separator that RotationWarnings splits on, so a list prints in the form the document
// writes it: 2, 3 and 5 give "2_3_5", and an empty list gives an empty text.
template <typename T>
std::string Joined(const T& values) {
    std::ostringstream out;
    bool first = true;
    for (const auto& v : values) {
        if (!first) out << "_";
        out << v;
        first = false;
    }
    return out.str();
}

// Two values a and b give ["a", "b"] and no values give []. Quotes inside a value are not escaped,
// so the result is for reading, not for parsing back.
std::string Texts(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", \"" : "\"") + values[i] + "\"";
    return out + "]";
}

// A stream drops trailing zeros, so 2.5 prints as "2.5" and 30 as "30", where std::to_string would
// give "30.000000". It keeps six significant digits.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Takes the list by value because it sorts its own copy; the caller's order stays as it was.
void Remarks(std::ostringstream& out, const std::string& fileName,
             std::vector<ConfigRemark> remarks) {
    std::stable_sort(remarks.begin(), remarks.end(),
                     [](const ConfigRemark& a, const ConfigRemark& b) { return a.line < b.line; });
    for (const auto& r : remarks) {
        out << fileName;
        if (r.line > 0) out << ":" << r.line;
        out << ": " << KindName(r.kind) << ": " << r.text << "\n";
    }
}

// Runs the game's own reader on a local GamesList and prints that list even when the reading
// stopped, so the report shows what had been filled in by then.
LintResult LintGamesList(const sluice::XmlElement& root, const std::string& fileName,
                         const LintOptions& options) {
    std::ostringstream out;
    GamesList games;
    GamesListReader reader(games, options.applicationId, options.landscape);
    const GamesListReport report = reader.Read(root);
    std::vector<ConfigRemark> remarks = report.read.remarks;
    const auto warnings = GamesListWarnings(root, options.applicationId);
    remarks.insert(remarks.end(), warnings.begin(), warnings.end());
    Remarks(out, fileName, remarks);
    if (report.read.complete)
        out << fileName << ": read to its end: the menu ads and the plug-in's pages are set up\n";
    else
        out << fileName << ":" << report.read.stopLine
            << ": the reading stops here; no menu-ad picture is fetched and the plug-in's pages "
               "get no addresses\n";
    out << "games list the game ends up with:\n";
    out << "  MenuAdImgLink = " << Texts(games.MenuAdImgLink) << "\n";
    out << "  MenuAdLinkTo = " << Texts(games.MenuAdLinkTo) << "\n";
    out << "  MgLink = \"" << games.MgLink << "\"\n";
    out << "  ExitLink = \"" << games.ExitLink << "\"\n";
    out << "  MgImgLinkList = " << Texts(games.MgImgLinkList) << "\n";
    out << "  MgLinkToList = " << Texts(games.MgLinkToList) << "\n";
    LintResult result;
    result.readToEnd = report.read.complete;
    // The size is enough here, since GamesListWarnings creates entries of the Warning kind only.
    result.warnings = static_cast<int>(warnings.size());
    result.report = out.str();
    return result;
}

}  // namespace

// Mixes the fields of both structures in one fixed order. The labels are the report's own:
// upgradeVideoLevels prints as Watchvideoupgradelevelcomplete and AdStartDelay as AdStartdelay, so
// renaming a field need not change the output.
std::string DescribeSettings(const AdSettings& a, const AdNetworkSettings& n) {
    std::ostringstream out;
    auto line = [&](const char* name, const std::string& value) {
        out << "  " << name << " = " << value << "\n";
    };
    auto text = [](const std::string& s) { return "\"" + s + "\""; };
    line("RatingPopInLevels", Joined(a.RatingPopInLevels));
    line("SharingPopInLevels", Joined(a.SharingPopInLevels));
    line("Watchvideoupgradelevelcomplete", Joined(a.upgradeVideoLevels));
    line("RateCoins", std::to_string(a.RateCoins));
    line("ShareCoins", std::to_string(a.ShareCoins));
    line("IsFBAdsOn", std::to_string(n.IsFBAdsOn));
    line("FBInterstitialID", text(n.FBInterstitialID));
    line("FBRewardedID", text(n.FBRewardedID));
    line("ThirdAdsGameID", text(n.ThirdAdsGameID));
    line("IsAppReviewOn", std::to_string(a.IsAppReviewOn));
    line("RotationAdsList", Joined(a.RotationAdsList));
    line("RotationVideoAdsList", Joined(a.RotationVideoAdsList));
    line("RateDesc", text(a.RateDesc));
    line("ShareDesc", text(a.ShareDesc));
    line("LcAdDelay", Number(a.LcAdDelay));
    line("LfAdDelay", Number(a.LfAdDelay));
    line("PreLfAdDelay", Number(a.PreLfAdDelay));
    line("LsAdDelay", Number(a.LsAdDelay));
    line("UpgradeAdDelay", Number(a.UpgradeAdDelay));
    line("AdCallDelay", Number(a.AdCallDelay));
    line("AdDelay", std::to_string(a.AdDelay));
    line("AdStartdelay", std::to_string(a.AdStartDelay));
    line("LastAdShownTime", Number(a.LastAdShownTime));
    line("ShareUrl", text(a.ShareUrl));
    line("AdInPages", Joined(a.AdInPages));
    line("MenuAdInPages", Joined(a.MenuAdInPages));
    line("AdsStartFromSession", std::to_string(a.AdsStartFromSession));
    line("IsMoreGamesOn", std::to_string(a.IsMoreGamesOn));
    line("IsMenuAdOnlyOnce", std::to_string(a.IsMenuAdOnlyOnce));
    line("GameAdsVidoLinkList", Texts(a.GameAdsVidoLinkList));
    line("GameAdsLinkToList", Texts(a.GameAdsLinkToList));
    line("MiniAdStartFrmSession", std::to_string(a.MiniAdStartFrmSession));
    line("MiniAdStartFrmTime", std::to_string(a.MiniAdStartFrmTime));
    line("MiniGameAdsVidoLinkList", Texts(a.MiniGameAdsVidoLinkList));
    line("MiniGameAdsLinkToList", Texts(a.MiniGameAdsLinkToList));
    return out.str();
}

namespace {

// Which of the game's ways of reading applies; LintDocument compares the one the file name calls
// for with the one the content calls for.
enum class Reader { Configuration, GamesList, Override };

const char* ReaderName(Reader r) {
    switch (r) {
        case Reader::Configuration:
            return "the configuration reader (root \"GameData\", the game's \"allcomman.xml\")";
        case Reader::GamesList:
            return "the category reader (root \"games\", the game's category document)";
        case Reader::Override:
            return "the app override reader (root \"GameData\", merged into the configuration)";
    }
    return "";
}

// The file name without its folder.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The reader the game uses for a file of this name at its address; nothing for other names.
std::optional<Reader> ReaderForName(const std::string& name, const std::string& applicationId) {
    if (name == CommonDocumentName) return Reader::Configuration;
    if (!applicationId.empty() && name == applicationId + ".xml") return Reader::Override;
    // Walks the categories by number, which needs them to run without gaps from 0 and Other to be
    // the last. A category added after Other would not be recognised by its file name.
    for (int c = 0; c <= static_cast<int>(game::AdManager::GameCategory::Other); ++c)
        if (name == game::AdManager::CategoryFile(static_cast<game::AdManager::GameCategory>(c)))
            return Reader::GamesList;
    return std::nullopt;
}

// A "GameData" document that only overrides: no "PopUpLvls", but what an override carries.
bool LooksLikeOverride(const sluice::XmlElement& root) {
    // "PopUpLvls" marks a full configuration, so its presence rules an override out even when the
    // other elements are there.
    return !root.Child("PopUpLvls") &&
           (root.Child("AdType") || root.Child("IP") || root.Child("ThirdAds"));
}

std::size_t DocumentCap() {
    // Taken from a default WebClientConfig, so the limit follows the client's own. The messages in
    // LintDocument spell out "1 MiB" as fixed text and have to be changed along with it.
    return sluice::WebClientConfig{}.documentCap;
}

int CountWarnings(const std::vector<ConfigRemark>& remarks) {
    // Needed where kinds are mixed, as in LintOverride, whose list holds stops and notes that must
    // not count as warnings.
    return static_cast<int>(std::count_if(remarks.begin(), remarks.end(), [](const auto& r) {
        return r.kind == ConfigRemark::Kind::Warning;
    }));
}

// An app override read on its own: what the merge takes from it, and whether it can.
LintResult LintOverride(const sluice::XmlElement& root, const std::string& fileName) {
    std::vector<ConfigRemark> remarks;
    // With an attribute name the remark points at that attribute's line, which matters when an
    // element is spread over several lines; without one it points at the element.
    auto remark = [&](ConfigRemark::Kind kind, const sluice::XmlElement& e, std::string text,
                      std::string_view attribute = {}) {
        remarks.push_back(
            {kind, attribute.empty() ? e.line() : e.AttributeLine(attribute), std::move(text)});
    };
    // A failed check clears this but does not return, so one run reports every problem of the
    // override. Elements that are merely ignored leave it true.
    bool ok = true;
    for (const sluice::XmlElement& child : root.Children())
        if (child.name() != "IP" && child.name() != "AdType" && child.name() != "ThirdAds")
            remark(ConfigRemark::Kind::Ignored, child,
                   "element \"" + std::string(child.name()) + "\" of an override is not read");
    // "IP" may be absent without any remark. Once it is there, its "On" must be an integer, or the
    // merge fails.
    if (const sluice::XmlElement ip = root.Child("IP")) {
        const auto on = ip.Attribute("On");
        const auto value = on ? CommonConfigReader::ParseInt(*on) : std::nullopt;
        if (!value) {
            remark(ConfigRemark::Kind::Stop, ip,
                   "\"IP\" has no integer \"On\": the merge fails, and with it the whole load",
                   "On");
            ok = false;
        } else if (*value == 1) {
            remark(ConfigRemark::Kind::Note, ip,
                   "\"On\" is 1: on devices whose location names India nothing is merged", "On");
        }
    }
    const sluice::XmlElement type = root.Child("AdType");
    const sluice::XmlElement third = root.Child("ThirdAds");
    // The order of the tests matters: the attributes are looked at only when the element exists.
    // When it does not, the remark falls back to the root's line.
    if (!type || !type.HasAttribute("RotationType") || !type.HasAttribute("RotationRewardType")) {
        remark(ConfigRemark::Kind::Stop, type ? type : root,
               "no \"AdType\" with \"RotationType\" and \"RotationRewardType\": where the merge "
               "applies it fails, and with it the whole load");
        ok = false;
    } else {
        // Both attributes can be dereferenced here because the condition above has established
        // that they exist.
        remark(ConfigRemark::Kind::Note, type,
               "the rotations become \"" + std::string(*type.Attribute("RotationType")) +
                   "\" and \"" + std::string(*type.Attribute("RotationRewardType")) + "\"");
    }
    if (!third || !third.HasAttribute("ID")) {
        remark(ConfigRemark::Kind::Stop, third ? third : root,
               "no \"ThirdAds\" with \"ID\": where the merge applies it fails, and with it the "
               "whole load");
        ok = false;
    } else {
        remark(ConfigRemark::Kind::Note, third,
               "ThirdAdsGameID becomes \"" + std::string(*third.Attribute("ID")) +
                   "\" where the configuration has no \"ThirdAds\" of its own",
               "ID");
    }
    // The element may be empty here, in which case no warnings come back; an attribute that is
    // missing is likewise passed over, as the stop above already reports it.
    const auto rotations = RotationWarnings(type);
    remarks.insert(remarks.end(), rotations.begin(), rotations.end());
    std::ostringstream out;
    Remarks(out, fileName, remarks);
    out << fileName
        << (ok ? ": the game can merge this override into the configuration\n"
               : ": the game cannot merge this override: nothing of the configuration applies\n");
    LintResult result;
    // No reader runs over an override on its own, so "read to its end" stands for "the merge can
    // take it".
    result.readToEnd = ok;
    result.warnings = CountWarnings(remarks);
    result.report = out.str();
    return result;
}

}  // namespace

LintResult LintDocument(const std::string& text, const std::string& fileName,
                        const LintOptions& options) {
    LintResult result;
    std::ostringstream out;
    // The report says it all: the readers' own diagnostic lines stay out of it.
    const bool debug = sluice::Log::DebugEnabled();
    sluice::Log::SetDebugEnabled(false);
    // Restores the setting in its destructor, so each of the early returns below puts debug
    // logging back without code of its own.
    struct RestoreDebug {
        bool on;
        ~RestoreDebug() { sluice::Log::SetDebugEnabled(on); }
    } restore{debug};

    // The game refuses a larger document before reading it.
    if (text.size() > DocumentCap()) {
        out << fileName << ": stop: " << text.size() << " bytes: the game refuses a document over "
            << DocumentCap() << " bytes (1 MiB) and runs on its defaults\n";
        result.report = out.str();
        return result;
    }
    sluice::XmlError error;
    sluice::XmlDocument doc = sluice::XmlDocument::Parse(text, &error);
    if (doc.empty()) {
        out << fileName << ":" << error.line << ": stop: not well-formed XML (" << error.message
            << "): the whole load fails and the game runs on its defaults\n";
        result.report = out.str();
        return result;
    }
    const sluice::XmlElement root = doc.Root();
    // The root name alone makes a document a category document, whatever the file is called.
    const bool category = root.name() == GamesListReader::kRootName;
    const std::optional<Reader> byName = ReaderForName(BaseName(fileName), options.applicationId);
    Reader reader = category ? Reader::GamesList : Reader::Configuration;
    // Reading as an override needs no override text in the options, plus either the override's
    // file name or an unknown name with fitting content. A document named "allcomman.xml" is
    // therefore read as a configuration even if it holds only "AdType", and with override text
    // given the document is taken as the configuration to merge into.
    if (!category && options.overrideText.empty() &&
        (byName == Reader::Override || (!byName && LooksLikeOverride(root))))
        reader = Reader::Override;
    out << fileName << ": read with " << ReaderName(reader) << "\n";
    std::vector<ConfigRemark> nameWarnings;
    // Two disagreements get a trial reading: a category root under the configuration's name, and
    // another root under a category's name. Under the override's name the warning only names the
    // reader.
    if (byName && *byName != reader) {
        // Where the game's reader for that name would stop, read on settings of its own.
        std::string stops;
        if (*byName == Reader::Configuration) {
            AdSettings ads;
            AdNetworkSettings networks;
            // SetCurrent hands back the folder that was current, which is put back straight after
            // the trial so that later code finds it again.
            sluice::DataFolder* folder = sluice::DataFolder::SetCurrent(nullptr);
            const ConfigReadReport r = CommonConfigReader(ads, networks).Read(root);
            sluice::DataFolder::SetCurrent(folder);
            if (!r.complete)
                stops = ": read so, it stops at line " + std::to_string(r.stopLine) + " (" +
                        r.stopReason + ")";
        } else if (*byName == Reader::GamesList) {
            GamesList games;
            const GamesListReport r =
                GamesListReader(games, options.applicationId, options.landscape).Read(root);
            if (!r.read.complete)
                stops = ": read so, it stops at line " + std::to_string(r.read.stopLine) + " (" +
                        r.read.stopReason + ")";
        }
        nameWarnings.push_back({ConfigRemark::Kind::Warning, root.line(),
                                "the game reads a file named \"" + BaseName(fileName) + "\" with " +
                                    ReaderName(*byName) + stops});
    }
    Remarks(out, fileName, nameWarnings);
    result.warnings = CountWarnings(nameWarnings);

    // The other readers' reports follow the lines so far.
    auto after = [&](LintResult r) {
        r.report = out.str() + r.report;
        r.warnings += result.warnings;
        return r;
    };
    // Both returns come before the merge, so override text in the options has no effect on a
    // category document.
    if (reader == Reader::GamesList) return after(LintGamesList(root, fileName, options));
    if (reader == Reader::Override) return after(LintOverride(root, fileName));

    // With an override, the document the game reads is the merge of the two.
    game::DataHandler merge({});
    // An override that is too large is only dropped and the reading goes on without it. One that
    // is malformed, has another root or cannot be merged ends the lint, because in the game the
    // whole load fails with it.
    if (!options.overrideText.empty()) {
        const std::string& name = options.overrideName;
        if (options.overrideText.size() > DocumentCap()) {
            out << name << ": refused: " << options.overrideText.size()
                << " bytes, over the game's 1 MiB: the game reads the configuration without it\n";
        } else {
            sluice::XmlError overrideError;
            sluice::XmlDocument overrideDoc =
                sluice::XmlDocument::Parse(options.overrideText, &overrideError);
            // Stays empty as long as nothing is wrong; the test after the branches relies on that.
            std::string why;
            if (overrideDoc.empty()) {
                why = "not well-formed XML (line " + std::to_string(overrideError.line) +
                      "): " + overrideError.message;
            } else if (overrideDoc.Root().name() != "GameData") {
                why = "its root is not \"GameData\"";
            } else {
                // This empties doc, so from here on the configuration is reached through
                // merge.FinalXmlDoc. MyNode comes from overrideDoc, which lives only to the end of
                // this block, so SetValues has to run inside it.
                merge.FinalXmlDoc = std::move(doc);
                merge.MyNode = overrideDoc.Root();
                merge.IsDone = true;
                // A merge that fails without giving a reason gets a general one, since an empty
                // text would pass for success.
                if (!merge.SetValues(&why) && why.empty()) why = "the merge fails";
            }
            if (!why.empty()) {
                out << name << ": stop: " << why
                    << ": the whole load fails and the game runs on its defaults\n";
                result.report = out.str();
                return result;
            }
            out << name << ": merged as the game merges it (where the location rule allows)\n";
        }
    }
    // IsDone is set above only when a merge is tried, and a failed merge has returned by now, so
    // it tells whether to read the merged document or the original root.
    const sluice::XmlElement read = merge.IsDone ? merge.FinalXmlDoc.Root() : root;

    // The entry stays in the caller's store after the return, so a later first-start run on the
    // same store would find it already set. That is why each run should begin with an empty one.
    if (!options.firstStart)
        sluice::StoredSettings::SetString(SaveKeys::isGotWelcomeGift.name, "true");

    // Copies, so the caller's options keep their starting values and can be used for another
    // document.
    AdSettings ads = options.startSettings;
    AdNetworkSettings networks = options.startNetworks;
    std::vector<ConfigRemark> effects;
    ConfigReadHooks hooks;
    // The hooks answer for the running game: the page state comes from the options, restarting the
    // rotations does nothing, and a download becomes a note. They refer to locals, so they must
    // not be used after this call.
    hooks.welcomePageShowing = [&] { return options.firstStart; };
    hooks.restartAdRotations = [] {};
    // The index counts from 0 and the text from 1: index 0 is reported as video 1.
    hooks.downloadVideo = [&](int index) {
        effects.push_back(
            {ConfigRemark::Kind::Note, 0,
             "the small house video " + std::to_string(index + 1) + " would be downloaded"});
    };
    // The game's data folder stays out of it: no file is looked at or deleted.
    sluice::DataFolder* folder = sluice::DataFolder::SetCurrent(nullptr);
    ConfigReadReport report = CommonConfigReader(ads, networks, hooks).Read(read);
    sluice::DataFolder::SetCurrent(folder);

    std::vector<ConfigRemark> remarks = report.remarks;
    // Looks at the same document the reader saw, merged or not, and needs the report to know how
    // far the reading came.
    const auto warnings = ConfigurationWarnings(read, report);
    remarks.insert(remarks.end(), warnings.begin(), warnings.end());
    Remarks(out, fileName, remarks);
    for (const auto& e : effects) out << fileName << ": note: " << e.text << "\n";
    if (report.complete) {
        out << fileName << ": read to its end: the configuration is loaded\n";
    } else {
        out << fileName << ":" << report.stopLine
            << ": the reading stops here; the configuration counts as not loaded\n";
    }
    if (!report.untouched.empty()) {
        out << fileName << ": these keep their earlier values:";
        for (const auto& f : report.untouched) out << " " << f;
        out << "\n";
    }
    // Printed after a stopped reading as well: it then shows what was read up to the stop, with
    // the starting values for the rest.
    out << "settings the game ends up with:\n" << DescribeSettings(ads, networks);
    result.readToEnd = report.complete;
    // Added to the count, which already holds the file-name warnings. The reader's own remarks are
    // not counted.
    result.warnings += CountWarnings(warnings);
    result.report = out.str();
    return result;
}

}  // namespace studio
