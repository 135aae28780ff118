#pragma once
// What the configuration loader needs from the ad manager, which owns the settings and the
// start-up: the document's address, the settings to fill and the calls reading makes. The
// ad manager registers itself as the current owner while it exists.
#include <string>

#include "ads/config/AdNetworkSettings.h"
#include "ads/config/AdSettings.h"
#include "ads/config/GamesList.h"

namespace game {

class ConfigurationOwner {
  public:
    virtual ~ConfigurationOwner() = default;

    // Address of the common configuration document.
    virtual std::string CommonDocumentUrl() const = 0;
    virtual AdSettings& AdConfig() = 0;
    virtual AdNetworkSettings& NetworkConfig() = 0;
    // Restarts the ad rotations; with the document read, initialises the networks they name.
    virtual void SetInitialAdIndex(bool IsGotXmlData) = 0;
    // Opens the menu at once (the document switched the menu ad off).
    virtual void OpenMenuSceneFromXml() = 0;
    virtual bool WelcomePageShowing() const = 0;
    // Address of the category document; empty: there is none.
    virtual std::string CategoryDocumentUrl() const { return {}; }
    // The games list the category document fills; null: it is not read.
    virtual GamesList* Games() { return nullptr; }
    // The game is played in landscape: the category document's "LandScape" pictures apply.
    virtual bool LandscapePictures() const { return false; }
    // Moves the menu ad on to the next picture that has arrived.
    virtual void SetCurrentMenuAdIndex() {}
    // The menu has opened: a document that arrives from now on joins what is running.
    virtual bool MenuOpened() const { return false; }
    // Takes settings that arrived after the menu opened without restarting what runs: the
    // rotations go on from where they are (kept inside the new lists), and the networks they
    // name are initialised.
    virtual void ContinueAdRotations() { SetInitialAdIndex(true); }

    static ConfigurationOwner* Current() { return current_; }
    static void SetCurrent(ConfigurationOwner* owner) { current_ = owner; }
    static void ResetStatics() { current_ = nullptr; }

  private:
    static inline ConfigurationOwner* current_ = nullptr;
};

}  // namespace game
