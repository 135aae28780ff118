#pragma once
// Small builders for the scenes: panels, labels and buttons placed on the 1080x1920 reference
// canvas, and the scene's sound manager.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace game {
class SoundManager;
}  // namespace game
namespace game {
class UIBase;
}

namespace game::ui {

// Opaque, so nothing of the level shows through a card.
constexpr sluice::Color kPanelColor{0.08f, 0.12f, 0.2f, 1};
constexpr sluice::Color kGreen{0.25f, 0.75f, 0.35f, 1};
constexpr sluice::Color kBlue{0.2f, 0.55f, 0.95f, 1};
constexpr sluice::Color kRed{0.9f, 0.3f, 0.3f, 1};
constexpr sluice::Color kGold{1, 0.82f, 0.2f, 1};
constexpr sluice::Color kWhite{1, 1, 1, 1};

// The scene's camera "Main Camera", in front of the play plane.
sluice::Camera* MainCamera(sluice::Scene& s);
// A canvas filling the screen.
sluice::SceneObject* CanvasObject(sluice::Scene& s, std::string name, int drawOrder);
// Places an object inside its parent: anchor (0..1 of the parent), offset and size in pixels.
sluice::UiRect* Place(sluice::SceneObject* o, sluice::Vec2 anchor, sluice::Vec2 offset,
                      sluice::Vec2 size);
// An object stretched over the whole parent.
sluice::UiRect* Fill(sluice::SceneObject* o);
// A page over the whole parent that dims what lies below and takes its clicks, for popups.
sluice::SceneObject* Dimmed(sluice::Scene& s, sluice::SceneObject* parent, std::string name);
sluice::Image* Panel(sluice::Scene& s, sluice::SceneObject* parent, std::string name,
                     sluice::Vec2 anchor, sluice::Vec2 offset, sluice::Vec2 size,
                     std::string sprite, sluice::Color color);
sluice::Text* Label(sluice::Scene& s, sluice::SceneObject* parent, std::string name,
                    sluice::Vec2 anchor, sluice::Vec2 offset, sluice::Vec2 size,
                    const std::string& text, float fontSize);
// A panel card with a title at its top, for pages and popups; returns the card's object.
sluice::SceneObject* Card(sluice::Scene& s, sluice::SceneObject* parent, sluice::Vec2 offset,
                          sluice::Vec2 size, const std::string& title, float titleSize);
// A button with a face and a label (or an icon when the label names a picture "icon_...")
// that runs the named operation of target when clicked.
sluice::Button* MakeButton(sluice::Scene& s, sluice::SceneObject* parent, std::string name,
                           sluice::Vec2 anchor, sluice::Vec2 offset, sluice::Vec2 size,
                           const std::string& label, sluice::Color color, sluice::Component* target,
                           std::string operation);
// The named operation that shows page `index` of the scene's UI controller.
inline std::string ShowPageCall(int index) {
    return "ShowPage(" + std::to_string(index) + ")";
}

// Gives a page its entrance and exit: the `fromTop` elements slide and fade in from above,
// the `fromBelow` ones from below, and leave the same way. Every button under the page but
// those in `ownLock` (buttons whose lock the game manages) waits until the page has settled.
game::UIBase* AnimatePage(sluice::SceneObject* page,
                          const std::vector<sluice::SceneObject*>& fromTop,
                          const std::vector<sluice::SceneObject*>& fromBelow = {},
                          const std::vector<sluice::Button*>& ownLock = {});

// The scene's sound manager with its five players; tracks by music index, and the effect
// clips by the player and index the game plays them with.
SoundManager* AddSoundManager(sluice::Scene& s, std::vector<sluice::SoundClip> tracks);

}  // namespace game::ui
