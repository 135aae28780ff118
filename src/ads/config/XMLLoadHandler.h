#pragma once
// The configuration loader of the first scene: before its first frame it starts fetching the
// common configuration document (and the category document), then reads it into the ad
// manager's settings. Its object is kept across scene loads, so a fetch that outlives the
// first scene goes on in the menu.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/config/ConfigReadReport.h"
#include "ads/config/DataHandler.h"
#include "ads/config/GamesListReader.h"
#include "platform/core/Component.h"
#include "platform/xml/XmlElement.h"

namespace game {

class XMLLoadHandler : public sluice::ComponentOf<XMLLoadHandler> {
  public:
    static inline XMLLoadHandler* Instance = nullptr;
    static void ResetStatics() { Instance = nullptr; }

    // Scene data: where the documents come from.
    game::DataSources sources;

    sluice::XmlElement MainNode;        // root "GameData" of the merged common document
    sluice::XmlElement MainMenuAdNode;  // root of the category document
    sluice::XmlElement MoreGamesNode;
    int NextMGIndex = 0;
    // True once the common document has been read to its end; false from the start until then.
    bool IsXmlDataLoaded = false;
    std::shared_ptr<game::DataHandler> DataHandlerRef;

    // How the last fetch and read went (tests, logs).
    game::LoadOutcome outcome;
    ConfigReadReport lastReport;
    bool loadFinished = false;          // LoadAllCommonXMLNew has run to its end
    bool menuAdPictureArrived = false;  // the first menu-ad picture is on the device

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void OnDestroyed() override;

    sluice::Routine LoadAllCommonXMLNew();
    void ReadAllCommonXmlData();

    // The category document: fetched and read once (nothing without a network), then the
    // menu-ad pictures and more-games icons are fetched in the background. Every picture is
    // published as a live picture whose name goes into the games list's slot.
    sluice::Routine LoadMenuAdXML();
    void ReadMenuAdXmlData();
    bool IsFoundInList(const std::string& Url) const;
    // Picture Index of the menu ads; picture 0 opens the menu early (once the configuration has
    // answered and left the menu ad on) and starts all the others.
    sluice::Routine LoadMenuAd(int Index);
    void OpenMenuForPicture();
    // More-games icon Index, then the next one; an address already fetched is reused.
    sluice::Routine DownloadImg(std::string url, int Index);
    // Another icon slot with the same address whose icon is present, or -1.
    int IsFoundMGLink(int Index) const;
    // Makes small house video MiniGameAdIndex present in the data folder (fetched only when
    // its file is missing) and lists it as present.
    static sluice::Routine DownloadVideo(int MiniGameAdIndex);
    GamesListReport gamesReport;  // how the category document was read
};

}  // namespace game
