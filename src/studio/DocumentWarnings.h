#pragma once
// What the linter warns about in documents the game reads without complaint but that cost the
// maker money or annoy players: rotation codes the game does not know, no gap between
// interstitials, Audience Network switched to neither on nor off, links the game will not
// open, a reading that stops before the networks start, misspelt names in category documents,
// more-games icons without links or more links than a single icon keeps. Each warning names
// the line of the attribute or element it is about.
#include <string>
#include <vector>

#include "ads/config/ConfigReadReport.h"
#include "platform/xml/XmlElement.h"

namespace studio {

// A common configuration document (root "GameData") and how the game read it.
std::vector<game::ConfigRemark> ConfigurationWarnings(const sluice::XmlElement& root,
                                                      const game::ConfigReadReport& report);
// The rotation lists of an "AdType" element (of a common or an app override document).
std::vector<game::ConfigRemark> RotationWarnings(const sluice::XmlElement& adType);
// A category document (root "games"); applicationId names this game's own element.
std::vector<game::ConfigRemark> GamesListWarnings(const sluice::XmlElement& root,
                                                  const std::string& applicationId);

}  // namespace studio
