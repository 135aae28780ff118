#pragma once
// The studio's linter: reads a common configuration document or a category document (root
// "games") with the game's own reader and reports what the game would do with it, problem by
// problem with its line, then the settings (or the games list) the game would end up with. The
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
};

struct LintResult {
    bool readToEnd = false;  // the exit status is 0 only then
    std::string report;      // "FILE:LINE: kind: text" lines, then the settings
};

LintResult LintDocument(const std::string& text, const std::string& fileName,
                        const LintOptions& options = {});

// Every setting as "Name = value" lines (lists joined by "_", texts quoted).
std::string DescribeSettings(const game::AdSettings& ads, const game::AdNetworkSettings& networks);

}  // namespace studio
