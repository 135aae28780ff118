#pragma once
// UI widgets on canvases. Layout is in pixels of the 1080x1920 reference canvas, scaled to
// the screen: each widget's UiRect places it inside its parent's rectangle (the
// canvas fills the screen) by anchors, pivot, anchored position and size.
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// A screen point (pixels of the running engine's screen, origin bottom-left, y up) in pixels
// of the reference canvas, so that distances mean the same on every screen size.
Vec2 ScreenToReference(Vec2 screen);

class Canvas : public ComponentOf<Canvas> {
  public:
    int drawOrder = 0;               // canvases draw and take clicks in increasing order (top last)
    void OnBecameActive() override;  // makes sure the engine has a UiSystem to take clicks
};

class UiRect : public ComponentOf<UiRect> {
  public:
    Vec2 anchorLow{0.5f, 0.5f};
    Vec2 anchorHigh{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorOffset{};
    Vec2 size{100, 100};
    // Its children show only inside its rectangle and take presses only there (a scrolling
    // window of tiles).
    bool clipsChildren = false;

    // The rectangle in reference-canvas pixels (origin bottom-left): x, y, width, height.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
        Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    };
    // Scale passes down the tree: a parent's scale (about its pivot) shrinks or grows its
    // children's rectangles with its own, and a zero scale leaves them nothing to show.
    Rect CanvasRect() const;
    // The scale the object is drawn at: its own times every parent's (x and y).
    Vec2 CanvasScale() const;
    // Centre in screen pixels of the running engine.
    Vec2 ScreenCenter() const;

  private:
    // The rectangle before any scale, in its parent's own frame, and the map of this object's
    // own frame onto the canvas (canvas = local * scale + offset).
    struct Placement {
        Rect local;
        Vec2 scale{1, 1};
        Vec2 offset{};
    };
    Placement Place() const;
};

class Drawable : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool catchesPointer = true;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

class Image : public ComponentOf<Image, Drawable> {
  public:
    enum class Type { Simple, Filled };
    enum class FillShape { Horizontal, Vertical, Radial };
    Sprite sprite;
    Type type = Type::Simple;
    FillShape fillMethod = FillShape::Horizontal;
    float fillLevel = 1;  // 0..1, for filled images
};

class PictureImage : public ComponentOf<PictureImage, Drawable> {
  public:
    std::string texture;  // a picture file or a downloaded picture's name
};

class Text : public ComponentOf<Text, Drawable> {
  public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48;  // reference pixels
    Align alignment = Align::Center;
    bool bold = false;
};

// A clickable widget. A click is a press and release both on the button while it is
// interactable; the click actions run in the order they were added.
class Button : public ComponentOf<Button> {
  public:
    bool interactable = true;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};

    // A named operation of a component (scene data binds buttons this way).
    struct NamedAction {
        Ref<Component> target;
        std::string operation;
    };
    std::vector<NamedAction> namedClickActions;
    std::vector<std::function<void()>> clickActions;

    void AddClickAction(std::function<void()> f) { clickActions.push_back(std::move(f)); }
    void AddNamed(Component* target, std::string operation) {
        namedClickActions.push_back({Ref<Component>(target), std::move(operation)});
    }
    void ClearClickActions() {
        clickActions.clear();
        namedClickActions.clear();
    }
    // Runs the click actions (the UI system calls this; tests may too).
    void Click();
    bool pressed() const { return pressed_; }

  private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace sluice
