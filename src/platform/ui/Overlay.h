#pragma once
// Builders for the platform's own pages over the game (the test ad, the review card, the
// toast): each lives on a canvas of its own, above the game's, kept across scene loads.
// Offsets and sizes are pixels of the reference canvas.
#include <string>

#include "platform/Math.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

namespace sluice {

// The page component T of the running engine (inactive ones too); null without an engine or
// page.
template <typename T>
T* FindOverlay() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindFirst<T>(true) : nullptr;
}

// The page component T of engine, made on first use on a new object rootName with a canvas at
// drawOrder, kept across scene loads. The engine owns it.
template <typename T>
T* FindOrMakeOverlay(Engine& engine, const char* rootName, int drawOrder) {
    if (T* page = engine.FindFirst<T>(true)) return page;
    SceneObject* root = engine.CreateObject(rootName);
    root->Add<Canvas>()->drawOrder = drawOrder;
    T* page = root->Add<T>();
    engine.KeepAcrossSceneLoads(root);
    return page;
}

// Gives o a rectangle at anchor (0..1 of its parent) with that offset and size.
UiRect* OverlayRect(SceneObject* o, Vec2 anchor, Vec2 offset, Vec2 size);
// An object filling parent with a plain colour; it takes every click meant for what is below.
SceneObject* OverlayPanel(SceneObject* parent, const char* name, Color color);
// A text that takes no clicks.
Text* OverlayLabel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset,
                   Vec2 size, float fontSize, Color color);
// A button whose face is the picture sprite tinted color; its label is the caller's to add.
Button* OverlayButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset,
                      Vec2 size, const char* sprite, Color color);

}  // namespace sluice
