/*
 * Shows one message at a time in a panel near the bottom of the screen and hides it when its time
 * is up. Show finds or makes the overlay, then Present makes sure the panel exists, fits it to the
 * text and sets a deadline on the real-time clock, which EveryFrame checks. The panel is reused
 * and only switched on and off, so a newer message overwrites both the text and the deadline of
 * the one showing.
 */
#include "platform/ui/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Overlay.h"

namespace sluice {
namespace {

constexpr float kFontSize = 44;
constexpr float kMaxTextWidth = 880;  // reference pixels; longer messages wrap
constexpr float kPadX = 48, kPadY = 28;
constexpr float kBottomGap = 180;  // from the bottom edge of the screen

}  // namespace

Toast* Toast::Show(const std::string& message, float seconds) {
    Toast* toast = FindOrMakeOverlay<Toast>(Engine::Current(), "Toast", kSortingOrder);
    toast->Present(message, seconds);
    return toast;
}

void Toast::OnCreated() {
    Build();
}

void Toast::Build() {
    // A clone carries its own copy of the panel; the references must point at that one.
    if (panel_ && panel_->parent() == sceneObject()) return;
    if (SceneObject* existing = sceneObject()->FindInChildren("ToastPanel")) {
        SceneObject* label = existing->FindInChildren("ToastText");
        // Children found by name are adopted only when every needed part is there; otherwise a new
        // panel is built below.
        if (label && existing->Get<UiRect>() && label->Get<Text>()) {
            panel_ = existing;
            panelRect_ = existing->Get<UiRect>();
            text_ = label->Get<Text>();
            return;
        }
    }
    Engine& engine = Engine::Current();
    SceneObject* panel = engine.CreateObject("ToastPanel", sceneObject());
    auto* rect = panel->Add<UiRect>();
    rect->anchorLow = rect->anchorHigh = {0.5f, 0};
    // The pivot is on the bottom edge, so a taller panel grows upwards and the gap beneath it
    // stays the same.
    rect->pivot = {0.5f, 0};
    rect->anchorOffset = {0, kBottomGap};
    auto* back = panel->Add<Image>();
    back->sprite.name = "rounded";
    back->color = {0.08f, 0.08f, 0.1f, 0.85f};
    back->catchesPointer = false;

    SceneObject* label = engine.CreateObject("ToastText", panel);
    auto* labelRect = label->Add<UiRect>();
    labelRect->anchorLow = {0, 0};
    labelRect->anchorHigh = {1, 1};
    // The anchors span the panel, so a negative size insets the text: 96 pixels less in width
    // leaves 48 free on each side.
    labelRect->size = {-2 * kPadX, -2 * kPadY};
    auto* text = label->Add<Text>();
    text->fontSize = kFontSize;
    text->color = {1, 1, 1, 1};
    text->catchesPointer = false;

    panel_ = panel;
    panelRect_ = rect;
    text_ = text;
    panel->Activate(false);
}

void Toast::Present(const std::string& message, float seconds) {
    // Returns at once when the panel is in place; otherwise the references used below would still
    // be unset.
    Build();
    message_ = message;
    // The panel grows with the message: a rough width per character, then wrapped lines.
    const float width = std::min(
        kMaxTextWidth, std::max(1.0f, static_cast<float>(message.size())) * kFontSize * 0.55f);
    const float lines =
        std::ceil(static_cast<float>(message.size()) * kFontSize * 0.55f / kMaxTextWidth);
    // At 24.2 pixels a character, 50 characters need 1210: the text width stops at 880,
    // ceil(1.375) gives 2 lines, and the panel becomes 976 by 166. An empty message is sized as
    // one character on one line.
    panelRect_->size = {width + 2 * kPadX, std::max(1.0f, lines) * kFontSize * 1.25f + 2 * kPadY};
    text_->text = message;
    panel_->Activate(true);
    hideAt_ = GameClock::realTime() + seconds;
}

void Toast::Hide() {
    if (panel_) panel_->Activate(false);
}

bool Toast::showing() const {
    return panel_ && panel_->activeOwn();
}

void Toast::EveryFrame() {
    if (showing() && GameClock::realTime() >= hideAt_) Hide();
}

}  // namespace sluice
