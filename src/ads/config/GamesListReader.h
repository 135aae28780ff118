#pragma once
// Reads the category document (root "games") into the games list, exactly as start-up does;
// the studio's linter runs the same code. In order: this game's own element (or "common"),
// the picture set of the game's orientation, the two page addresses, then the more-games
// icons. A required element or attribute that is missing stops the reading there: what was
// appended before stays, nothing later is read. A store link "names this game" when it
// contains the game's application identifier; such links never enter the lists.
#include <string>
#include <string_view>

#include "ads/config/ConfigReadReport.h"
#include "ads/config/GamesList.h"
#include "platform/xml/XmlElement.h"

namespace game {

struct GamesListReport {
    ConfigReadReport read;     // read.complete: every step ran (the pages may be handed over)
    bool iconsListed = false;  // the more-games icons are listed and may be fetched
};

class GamesListReader {
  public:
    static constexpr std::string_view kRootName = "games";
    static constexpr int kMenuAdPictures = 9;  // "mimg" 1 .. 9 of the picture set
    static constexpr int kMoreGamesIcons = 10;

    GamesListReader(GamesList& list, std::string applicationId, bool landscape);

    GamesListReport Read(const sluice::XmlElement& root);

    // True when url names this game, or an entry of MenuAdLinkTo already contains it.
    bool IsFoundInList(std::string_view url) const;
    bool NamesThisGame(std::string_view link) const;

  private:
    bool Stop(const sluice::XmlElement& at, std::string why);
    void Note(ConfigRemark::Kind kind, const sluice::XmlElement& at, std::string text);
    bool GameElement(const sluice::XmlElement& root, sluice::XmlElement& game);
    bool PictureSet(const sluice::XmlElement& root);
    bool PageAddresses(const sluice::XmlElement& game);
    bool MoreGames(const sluice::XmlElement& root);

    GamesList& list_;
    std::string applicationId_;
    bool landscape_;
    GamesListReport report_;
};

}  // namespace game
