#pragma once
// Small pieces the UI controller's page logic shares: switching referenced objects, placing
// one UI rectangle over another, playing an object's own sound, writing a figure.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Widgets.h"

namespace game::pagetools {

// Both do nothing for an empty reference.
void Activate(const sluice::Ref<sluice::SceneObject>& o, bool on);
void Activate(sluice::Component* c, bool on);

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double v);

// Whether sound effects are on (a sound manager exists and is not muted).
bool EffectsAudible();

// Plays the object's audio source, after `after` seconds of game time when positive.
void PlayOwnSound(sluice::SceneObject& o, float after = 0);

sluice::UiRect* RectOf(const sluice::Ref<sluice::SceneObject>& o);

// The anchored position that puts rt's centre over target's centre.
sluice::Vec2 AnchoredPosOver(const sluice::UiRect& rt, const sluice::UiRect& target);

// Sets text field i when it exists.
void Write(const std::vector<sluice::Ref<sluice::Text>>& fields, std::size_t i,
           const std::string& s);

// Switches the canvas of the object of that name (searched among inactive ones too).
void EnableCanvasOf(std::string_view objectName, bool on);

// Destroys the menu's loading page, which a level scene keeps across loads.
void DestroyLoadingPage();

}  // namespace game::pagetools
