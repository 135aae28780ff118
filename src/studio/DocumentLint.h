#pragma once
// The studio's linter: reads a common configuration document (merged with an app override
// when one is given, as the game merges it), an app override on its own, or a category
// document (root "games") with the game's own reader and its size cap, says which reader it
// used, and reports what the game would do with it, problem by problem with the line of the
// attribute or element, with warnings for what is valid but costly, then the settings (or the
// games list) the game would end up with. The
// game's state is left alone: the reading runs on settings of its own, the stored settings it
// writes go to the store the caller installed (the studio installs an empty one), and no data
// folder is touched.
#include <string>

#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"

namespace studio {

struct LintOptions {
    // The player has not accepted the terms yet (the first start), which keeps the menu
    // waiting for the welcome page. Otherwise the terms are stored as accepted in the caller's
    // store, which should start empty.
    bool firstStart = false;
    game::AdSettings startSettings;         // the settings before the document (the build's)
    game::AdNetworkSettings startNetworks;  // the networks' built-in identifiers
    // For category documents: the game's identifier (its own element and the links naming
    // it) and its orientation (which picture set applies).
    std::string applicationId;
    bool landscape = false;
    // The app override the game merges into a common document (--override): its text and the
    // name its lines are reported under; empty: none.
    std::string overrideText;
    std::string overrideName;
};

struct LintResult {
    bool readToEnd = false;  // the exit status is 0 only then
    int warnings = 0;        // valid but costly or annoying (an error with --strict)
    std::string report;      // "FILE:LINE: kind: text" lines, then the settings
};

// The name under which the game fetches its common configuration document.
inline constexpr const char* CommonDocumentName = "allcomman.xml";

LintResult LintDocument(const std::string& text, const std::string& fileName,
                        const LintOptions& options = {});

// Every setting as "Name = value" lines (lists joined by "_", texts quoted).
std::string DescribeSettings(const game::AdSettings& ads, const game::AdNetworkSettings& networks);

}  // namespace studio
