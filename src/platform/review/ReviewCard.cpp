/*
 * Builds the review card as an overlay panel and passes the player's choice to the current
 * InAppReview. The panel is built once, hidden, and then only switched on and off. The card keeps
 * no flow state of its own: each frame it checks the service and hides itself when no flow is
 * waiting.
 */
#include "platform/review/ReviewCard.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/review/InAppReview.h"
#include "platform/ui/Overlay.h"

namespace sluice {

namespace {

constexpr Color kShade{0, 0, 0, 0.55f};
constexpr Color kCard{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk{0.13f, 0.14f, 0.17f, 1};
constexpr Color kStar{0.98f, 0.74f, 0.1f, 1};
constexpr Color kQuiet{0.35f, 0.45f, 0.62f, 1};

void Label(SceneObject* parent, const char* name, Vec2 offset, Vec2 size, float fontSize,
           const std::string& text, Color color) {
    OverlayLabel(parent, name, {0.5f, 0.5f}, offset, size, fontSize, color)->text = text;
}

Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 offset, Vec2 size,
                   Color color, const std::string& label, float fontSize, Color labelColor) {
    Button* b = OverlayButton(parent, name, {0.5f, 0.5f}, offset, size, "rounded", color);
    Label(b->sceneObject(), "label", {0, 0}, size, fontSize, label, labelColor);
    return b;
}

}  // namespace

ReviewCard* ReviewCard::Find() {
    return FindOverlay<ReviewCard>();
}

// Without an engine no card appears. Build is called here as well as in OnCreated, and does
// nothing when the panel is already in place.
void ReviewCard::Open() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    ReviewCard* card = FindOrMakeOverlay<ReviewCard>(*engine, "ReviewCard", kSortingOrder);
    card->Build();
    card->panel_->Activate(true);
}

void ReviewCard::CloseIfOpen() {
    if (ReviewCard* card = Find(); card && card->panel_) card->panel_->Activate(false);
}

bool ReviewCard::open() const {
    return panel_ && panel_->activeOwn();
}

void ReviewCard::OnCreated() {
    Build();
}

// Keeps the existing panel as long as it still hangs under this object; otherwise makes a new one.
void ReviewCard::Build() {
    if (panel_ && panel_->parent() == sceneObject()) return;
    Engine& engine = Engine::Current();
    SceneObject* panel = OverlayPanel(sceneObject(), "ReviewPanel", kShade);

    SceneObject* card = engine.CreateObject("Review Card", panel);
    OverlayRect(card, {0.5f, 0.5f}, {0, 0}, {900, 620});
    auto* face = card->Add<Image>();
    face->sprite.name = "rounded";
    face->color = kCard;
    Label(card, "Review Title", {0, 220}, {840, 90}, 56, "Enjoying Sluice?", kInk);
    Label(card, "Review Note", {0, 130}, {840, 70}, 36, "Tap a star to rate it on the store.",
          {0.4f, 0.42f, 0.48f, 1});
    for (int i = 1; i <= kStars; ++i) {
        // Centres the row on the third star with a step of 150: star 1 sits at -300, star 3 at 0
        // and star 5 at 300. Buttons are 130 wide, which leaves gaps of 20.
        const float x = static_cast<float>(i - 3) * 150;
        MakeButton(card, "Review Star " + std::to_string(i), {x, -10}, {130, 130}, kStar,
                   std::to_string(i), 56, kInk)
            ->AddClickAction([i] {
                // The service is looked up at the click, not stored when the card is built, since
                // it can be replaced or gone by then.
                if (InAppReview* review = InAppReview::Current()) review->Rate(i);
            });
    }
    MakeButton(card, "Review Not Now", {0, -210}, {360, 110}, {0.9f, 0.91f, 0.94f, 1}, "NOT NOW",
               40, kQuiet)
        ->AddClickAction([] {
            if (InAppReview* review = InAppReview::Current()) review->Dismiss();
        });
    panel_ = panel;
    // Starts hidden; Open activates it after Build.
    panel->Activate(false);
}

// Catches a card left open after its service was replaced or removed. LaunchReviewFlow sets its
// pending flow before calling Open, so a newly opened card is not hidden here.
void ReviewCard::EveryFrame() {
    const InAppReview* review = InAppReview::Current();
    if (open() && (!review || !review->cardOpen())) panel_->Activate(false);
}

}  // namespace sluice
