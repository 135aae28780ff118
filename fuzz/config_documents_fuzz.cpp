// Feeds arbitrary text to the readers of the two downloaded documents, as the configuration
// document and as a category document, then to the linter that reads them the way the game
// does. Neither may crash or run away, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"
#include "ads/config/CommonConfigReader.h"
#include "ads/config/GamesList.h"
#include "ads/config/GamesListReader.h"
#include "platform/Log.h"
#include "platform/xml/XmlDocument.h"
#include "studio/DocumentLint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        sluice::Log::SetSink([](sluice::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sluice::XmlDocument doc = sluice::XmlDocument::Parse(text);
    if (const sluice::XmlElement root = doc.Root()) {
        game::AdSettings ads;
        game::AdNetworkSettings networks;
        game::CommonConfigReader(ads, networks).Read(root);
        game::GamesList list;
        game::GamesListReader(list, "com.sluice.game", false).Read(root);
        game::GamesList landscape;
        game::GamesListReader(landscape, "com.sluice.game", true).Read(root);
    }
    studio::LintDocument(text, "allcomman.xml");
    studio::LintDocument(text, "Casual.xml");
    return 0;
}
