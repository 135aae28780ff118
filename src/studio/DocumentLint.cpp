/*
 * Turns one document into a text report by running the game's reader over it. LintDocument parses
 * the text, then picks a path by the root element: a games list goes to LintGamesList, anything
 * else to CommonConfigReader, working on copies of the start settings. Hooks stand in for the
 * game's side effects and at most note them. Both paths print the sorted remarks, say whether the
 * reading reached the end, and print the resulting values even when it stopped early.
 */
#include "studio/DocumentLint.h"

#include <algorithm>
#include <sstream>

#include "ads/config/CommonConfigReader.h"
#include "ads/config/GamesListReader.h"
#include "platform/files/DataFolder.h"
#include "platform/settings/StoredSettings.h"
#include "platform/xml/XmlDocument.h"
#include "progression/SaveKeys.h"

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
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "note";
}

// The values 3, 6 and 9 give "3_6_9"; an empty list gives an empty string. Works for any element
// type that can be streamed.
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

// Two texts give ["a", "b"] and an empty list gives []. The texts are copied as they are, without
// escaping.
std::string Texts(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", \"" : "\"") + values[i] + "\"";
    return out + "]";
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void Remarks(std::ostringstream& out, const std::string& fileName,
             std::vector<ConfigRemark> remarks) {
    // Sorts its own copy, taken by value. The sort is stable, so remarks on the same line stay in
    // the order the reader made them.
    std::stable_sort(remarks.begin(), remarks.end(),
                     [](const ConfigRemark& a, const ConfigRemark& b) { return a.line < b.line; });
    for (const auto& r : remarks)
        out << fileName << ":" << r.line << ": " << KindName(r.kind) << ": " << r.text << "\n";
}

LintResult LintGamesList(const sluice::XmlElement& root, const std::string& fileName,
                         const LintOptions& options) {
    std::ostringstream out;
    GamesList games;
    GamesListReader reader(games, options.applicationId, options.landscape);
    // Fills games while reading, so the list printed below also shows what was taken in before an
    // early stop.
    const GamesListReport report = reader.Read(root);
    Remarks(out, fileName, report.read.remarks);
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
    result.report = out.str();
    return result;
}

}  // namespace

// Mixes values from both structs in one list. Each setting is named by hand, so a new field shows
// up in the report only once a line is added here.
std::string DescribeSettings(const AdSettings& a, const AdNetworkSettings& n) {
    std::ostringstream out;
    auto line = [&](const char* name, const std::string& value) {
        out << "  " << name << " = " << value << "\n";
    };
    auto text = [](const std::string& s) { return "\"" + s + "\""; };
    line("RatingPopInLevels", Joined(a.RatingPopInLevels));
    line("SharingPopInLevels", Joined(a.SharingPopInLevels));
    line("Watchvideoupgradelevelcomplete", Joined(a.Watchvideoupgradelevelcomplete));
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
    line("AdStartdelay", std::to_string(a.AdStartdelay));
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

LintResult LintDocument(const std::string& text, const std::string& fileName,
                        const LintOptions& options) {
    LintResult result;
    std::ostringstream out;
    sluice::XmlError error;
    const sluice::XmlDocument doc = sluice::XmlDocument::Parse(text, &error);
    // An empty document stands for a failed parse. The result keeps readToEnd false, and no
    // settings are printed because no reader has run.
    if (doc.empty()) {
        out << fileName << ":" << error.line << ": stop: not well-formed XML (" << error.message
            << "): the whole load fails and the game runs on its defaults\n";
        result.report = out.str();
        return result;
    }
    // Leaves before the stored setting below is written, so a games list does not touch the store
    // in this function.
    if (doc.Root().name() == GamesListReader::kRootName)
        return LintGamesList(doc.Root(), fileName, options);
    // Written only when this is not a first start, in step with the welcomePageShowing hook below,
    // which answers from the same flag.
    if (!options.firstStart)
        sluice::StoredSettings::SetString(SaveKeys::isGotWelcomeGift.name, "true");

    // Copies, so the caller's options stay as they were and anything the document leaves out shows
    // its start value in the report.
    AdSettings ads = options.startSettings;
    AdNetworkSettings networks = options.startNetworks;
    std::vector<ConfigRemark> effects;
    ConfigReadHooks hooks;
    hooks.welcomePageShowing = [&] { return options.firstStart; };
    // There are no rotations to restart during a lint, but the hook is still filled in so that the
    // reader has something to call.
    hooks.restartAdRotations = [] {};
    // Records the download instead of starting it. The index counts from 0, so index 0 is reported
    // as video 1.
    hooks.downloadVideo = [&](int index) {
        effects.push_back(
            {ConfigRemark::Kind::Note, 0,
             "the small house video " + std::to_string(index + 1) + " would be downloaded"});
    };
    // The game's data folder stays out of it: no file is looked at or deleted.
    sluice::DataFolder* folder = sluice::DataFolder::SetCurrent(nullptr);
    ConfigReadReport report = CommonConfigReader(ads, networks, hooks).Read(doc.Root());
    // SetCurrent returned the earlier folder when it was cleared; putting it back lets code that
    // runs after the lint find its data folder again.
    sluice::DataFolder::SetCurrent(folder);

    Remarks(out, fileName, report.remarks);
    // These notes come from hooks, which are given no line, so they are printed without one and
    // kept apart from the sorted remarks.
    for (const auto& e : effects) out << fileName << ": note: " << e.text << "\n";
    if (report.complete) {
        out << fileName << ": read to its end: the configuration is loaded\n";
    } else {
        out << fileName << ":" << report.stopLine
            << ": the reading stops here; the configuration counts as not loaded\n";
    }
    // Names the fields the reader reports as untouched, so the reader of the report can tell start
    // values from values the document set.
    if (!report.untouched.empty()) {
        out << fileName << ": these keep their earlier values:";
        for (const auto& f : report.untouched) out << " " << f;
        out << "\n";
    }
    out << "settings the game ends up with:\n" << DescribeSettings(ads, networks);
    result.readToEnd = report.complete;
    result.report = out.str();
    return result;
}

}  // namespace studio
