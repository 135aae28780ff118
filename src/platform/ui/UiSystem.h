#pragma once
// Pointer input for UI widgets. Each frame it finds the top-most raycast target under the
// pointer on the active canvases (canvases in increasing drawOrder, later siblings over
// earlier ones), presses the Button that owns it, and clicks that button when the pointer
// is released over the same button while it is still interactable.
//
// The first enabled Canvas puts one UiSystem on a persistent object "UiSystem", so any
// scene with a canvas takes clicks, headless or in a window.
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {

class Button;
class Drawable;
class Engine;

class UiSystem : public ComponentOf<UiSystem> {
  public:
    // The running engine's UI system, made on first use.
    static UiSystem& Ensure();
    static UiSystem* Instance();

    // Whether the pointer is over a raycast target of an active canvas right now.
    static bool IsPointerOverUi();
    // The top-most raycast target at a screen point (engine screen pixels), or null.
    static Drawable* RaycastTop(Vec2 screen);
    // The interactable button a press at that point would go to, or null.
    static Button* ButtonAt(Vec2 screen);

    void OnCreated() override;
    void OnDestroyed() override;
    void EveryFrame() override;

  private:
    static inline UiSystem* instance_ = nullptr;
    static inline Engine* engine_ = nullptr;  // the engine instance_ belongs to
    Ref<Button> pressed_;
};

}  // namespace sluice
