#pragma once
// Fetches the common configuration document and merges the app's override into it. The three
// requests (location, app override, common document) run one after another, each awaited to
// its end while the game's frames keep running; LoadData is a timed sequence the loader awaits.
// Requests go through the current web client (none: each one fails as a transport error).
#include <filesystem>
#include <string>

#include "platform/core/Routine.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace game {

// Where the documents come from: build settings.
struct DataSources {
    std::string overrideHostUrl;  // base address, ends with "/"
    std::string applicationId;    // the override document is this followed by ".xml"
    std::string locationUrl;      // answers with a text naming the caller's country
    std::string builtInDocument;  // the built-in "allcomman" resource: its asset name
};

// How LoadData ended.
struct LoadOutcome {
    bool finished = false;  // LoadData has run to its end
    bool failed = false;    // a document could not be read: nothing is applied this run
    std::string failure;    // why, when failed
    // The common document's request got no connection to its host: why (empty otherwise).
    std::string unreachable;
    sluice::XmlElement root;  // the merged common document's root; invalid when none came back
};

class DataHandler {
  public:
    explicit DataHandler(DataSources sources);

    std::string xmlUrl;         // the override host's base, then the override's address
    sluice::XmlElement MyNode;  // root "GameData" of the app override document
    sluice::XmlElement MainNodeNew;
    sluice::XmlDocument FinalXmlDoc;
    bool IsDone = false;  // the override document was fetched
    bool IPIN = false;    // the location answer names India
    int IPCheck = 0;      // the override's "IP" switch
    bool IsShowDebugs = false;

    // Fills out (owned by the caller, alive until the sequence ends). LoadLocalXml reads the
    // built-in document instead of requesting XMLLink.
    sluice::Routine LoadData(std::string XMLLink, bool LoadLocalXml, LoadOutcome* out);

    sluice::Routine GetLocation();
    // Sets *failure when the override came but cannot be used.
    sluice::Routine DownloadTestXml(std::string* failure);
    // Merges the override into FinalXmlDoc; false (with why) when it cannot.
    bool SetValues(std::string* why);

  private:
    void Debug(const std::string& line) const;
    DataSources sources_;
    sluice::XmlDocument overrideDoc_;
};

}  // namespace game
