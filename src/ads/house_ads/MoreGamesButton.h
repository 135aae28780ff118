#pragma once
// Keeps a page's MORE GAMES button shown only while it has something to open: the
// configuration's more-games switch is on and the games list has an icon that has arrived.
// Sits on the page, so that the button appears once the first icon comes in.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class SceneObject;
}  // namespace sluice

namespace game {

class MoreGamesButton : public sluice::ComponentOf<MoreGamesButton> {
  public:
    sluice::Ref<sluice::SceneObject> button;  // scene data

    void OnBecameActive() override { EveryFrame(); }
    void EveryFrame() override;

    // The switch is on and at least one icon of the games list is there to show.
    static bool HasGamesToShow();
};

}  // namespace game
