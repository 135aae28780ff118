#pragma once
// A single more-games icon on a page: the games list's icon of the entry it is set to (the
// first one when the list is shorter), opening that game's store page when tapped. It hides
// while the more-games switch is off or the icon has not arrived.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class Image;
}  // namespace sluice

namespace game {

class InternalAdvertisement : public sluice::ComponentOf<InternalAdvertisement> {
  public:
    enum class Games { Game1 = 0, Game2 = 1, Game3 = 2, Game4 = 3, Game5 = 4 };

    // Scene data.
    sluice::Ref<sluice::Image> gameImage;
    Games advertisedGame = Games::Game1;

    std::array<std::string, 5> gameLinks;
    int gameIndex = 0;

    void OnBecameActive() override;
    void OpenAdvertisedGame();

  private:
    bool linked_ = false;  // the links were copied: a tap opens one
};

}  // namespace game
