/*
 * Assembles the objects the overlay pages are made of: each object builder creates an object under
 * the given parent, gives it a UiRect, adds what is drawn on it and hands back the part a caller
 * is likely to adjust.
 */
#include "platform/ui/Overlay.h"

namespace sluice {

UiRect* OverlayRect(SceneObject* o, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto* r = o->Add<UiRect>();
    // With both anchors on one point the anchor box has no extent, so size alone sets the width
    // and height.
    r->anchorLow = r->anchorHigh = anchor;
    r->anchorOffset = offset;
    r->size = size;
    return r;
}

SceneObject* OverlayPanel(SceneObject* parent, const char* name, Color color) {
    SceneObject* panel = Engine::Current().CreateObject(name, parent);
    auto* full = panel->Add<UiRect>();
    full->anchorLow = {0, 0};
    full->anchorHigh = {1, 1};
    // The size is added to the anchor box, which already spans the parent, so zero means an exact
    // fit.
    full->size = {0, 0};
    panel->Add<Image>()->color = color;  // a raycast target over the whole screen
    return panel;
}

Text* OverlayLabel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset,
                   Vec2 size, float fontSize, Color color) {
    SceneObject* o = Engine::Current().CreateObject(name, parent);
    OverlayRect(o, anchor, offset, size);
    auto* t = o->Add<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->catchesPointer = false;
    return t;
}

Button* OverlayButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 offset,
                      Vec2 size, const char* sprite, Color color) {
    SceneObject* o = Engine::Current().CreateObject(name, parent);
    OverlayRect(o, anchor, offset, size);
    // The Button is not a pointer target itself: the Image is, and UiSystem looks up the Button
    // from the target it hit.
    auto* face = o->Add<Image>();
    face->sprite.name = sprite;
    face->color = color;
    return o->Add<Button>();
}

}  // namespace sluice
