#pragma once
// Scene data of the level's result pages, and the helpers every level page is made with.
#include <vector>

#include "platform/render/Renderers.h"

namespace sluice {
class Button;
class Scene;
class SceneObject;
class SoundPlayer;
}  // namespace sluice

namespace game {

class UIBase;
class UiHandler;

namespace levelpages {
// A particle effect under parent; a looping one plays from the start.
sluice::SceneObject* Effect(sluice::Scene& s, sluice::SceneObject* parent, const char* name,
                            sluice::ParticleEffect::Style style, sluice::Color color, bool looping);
sluice::SoundPlayer* Sound(sluice::SceneObject* o, const char* clip);
// A dimmed page under root, hidden until shown.
sluice::SceneObject* Page(sluice::Scene& s, sluice::SceneObject* root, const char* name);
// The page's cards slide in from above; its buttons wait until they have settled.
UIBase* Animate(sluice::SceneObject* page, const std::vector<sluice::Button*>& ownLock = {});
}  // namespace levelpages

// Page 1: out of water, with the continue offer's countdown.
sluice::SceneObject* BuildFailPage(sluice::Scene& s, sluice::SceneObject* root, UiHandler* ui);
// Page 2: the level complete, its figures, stars, coins and progress.
sluice::SceneObject* BuildCompletePage(sluice::Scene& s, sluice::SceneObject* root, UiHandler* ui);
// Page 3: the fish selection, and the continue offer, which shares the index.
sluice::SceneObject* BuildFishAndOfferPage(sluice::Scene& s, sluice::SceneObject* root,
                                           UiHandler* ui);

}  // namespace game
