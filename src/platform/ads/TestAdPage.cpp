/*
 * Draws the full-screen page of the ad the sandbox is showing. Open finds or makes the overlay,
 * builds its widgets once and reveals the panel; from then on each frame copies the ad's state
 * from the sandbox into them. The buttons only report presses to the sandbox, which decides
 * whether the ad closes, and the page hides itself once no ad is on screen.
 */
#include "platform/ads/TestAdPage.h"

#include <cmath>
#include <string>

#include "platform/ads/AdSandbox.h"
#include "platform/core/Engine.h"
#include "platform/ui/Overlay.h"

namespace sluice {

namespace {

constexpr Color kBackground{0.09f, 0.1f, 0.14f, 1};
constexpr Color kAccent{0.98f, 0.78f, 0.18f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.74f, 1};

Text* Label(SceneObject* parent, const char* name, float y, float height, float fontSize,
            Color color) {
    // Anchored to the middle of the parent's top edge, so a more negative y sits lower on the
    // page.
    return OverlayLabel(parent, name, {0.5f, 1}, {0, y}, {960, height}, fontSize, color);
}

Button* MakeButton(SceneObject* parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                   Color color, const char* label, Text** labelOut) {
    // The label scales with the button: a height of 120 gives a font size of 45.6 in a box 110
    // high. labelOut may be null when the caller never changes the text.
    Button* b = OverlayButton(parent, name, anchor, offset, size, "button", color);
    Text* t = OverlayLabel(b->sceneObject(), "label", {0.5f, 0.5f}, {0, 0},
                           {size.x - 20, size.y - 10}, size.y * 0.38f, {1, 1, 1, 1});
    t->text = label;
    if (labelOut) *labelOut = t;
    return b;
}

}  // namespace

TestAdPage* TestAdPage::Find() {
    return FindOverlay<TestAdPage>();
}

void TestAdPage::Open() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    TestAdPage* page = FindOrMakeOverlay<TestAdPage>(*engine, "TestAd", kSortingOrder);
    page->Build();
    // Activated before Refresh, which hides only an open panel: if no ad is on screen, the page is
    // hidden again within this call.
    page->panel_->Activate(true);
    page->Refresh();
}

// Hides the panel and keeps it for the next Open; the sandbox is not told, so an ad on screen
// stays open there.
void TestAdPage::CloseIfOpen() {
    if (TestAdPage* page = Find(); page && page->panel_) page->panel_->Activate(false);
}

bool TestAdPage::open() const {
    return panel_ && panel_->activeOwn();
}

void TestAdPage::OnCreated() {
    Build();
}

void TestAdPage::Build() {
    // Both OnCreated and Open call this, so a panel already under this object is kept rather than
    // built twice.
    if (panel_ && panel_->parent() == sceneObject()) return;
    Engine& engine = Engine::Current();
    SceneObject* panel = OverlayPanel(sceneObject(), "TestAdPanel", kBackground);

    Label(panel, "TestAd Title", -260, 140, 110, kAccent)->text = "TEST AD";
    Label(panel, "TestAd Note", -380, 70, 40, kMuted)->text = "shown by the ad sandbox";
    network_ = Label(panel, "TestAd Network", -640, 130, 96, {1, 1, 1, 1});
    format_ = Label(panel, "TestAd Format", -770, 90, 64, {1, 1, 1, 1});
    Label(panel, "TestAd Unit Caption", -900, 60, 38, kMuted)->text = "AD UNIT";
    unit_ = Label(panel, "TestAd Unit", -970, 70, 40, {1, 1, 1, 1});

    SceneObject* bar = engine.CreateObject("TestAd Progress", panel);
    OverlayRect(bar, {0.5f, 1}, {0, -1150}, {800, 56});
    auto* back = bar->Add<Image>();
    back->sprite.name = "rounded";
    back->color = {0.22f, 0.25f, 0.32f, 1};
    back->catchesPointer = false;
    // A child of the bar, so switching the bar off for interstitials takes the fill with it. The
    // progress text hangs on the panel instead and has to be cleared separately.
    SceneObject* fill = engine.CreateObject("TestAd Progress Fill", bar);
    OverlayRect(fill, {0.5f, 0.5f}, {0, 0}, {800, 56});
    auto* fillImage = fill->Add<Image>();
    fillImage->sprite.name = "rounded";
    fillImage->color = kAccent;
    fillImage->type = Image::Type::Filled;
    fillImage->catchesPointer = false;
    progressText_ = Label(panel, "TestAd Progress Text", -1230, 70, 44, {1, 1, 1, 1});

    Text* closeLabel = nullptr;
    close_ = MakeButton(panel, "TestAd Close", {1, 1}, {-170, -110}, {280, 120},
                        {0.35f, 0.38f, 0.46f, 1}, "CLOSE", &closeLabel);
    // The sandbox is looked up at each click rather than captured, so the button follows a
    // replaced sandbox and does nothing without one.
    close_->AddClickAction([] {
        if (AdSandbox* sandbox = AdSandbox::Current()) sandbox->PressClose();
    });
    closeLabel_ = closeLabel;
    MakeButton(panel, "TestAd Visit", {0.5f, 0}, {0, 260}, {620, 150}, {0.2f, 0.62f, 0.32f, 1},
               "VISIT ADVERTISER", nullptr)
        ->AddClickAction([] {
            if (AdSandbox* sandbox = AdSandbox::Current()) sandbox->PressVisit();
        });

    panel_ = panel;
    progress_ = bar;
    progressFill_ = fillImage;
    panel->Activate(false);
}

void TestAdPage::Refresh() {
    const AdSandbox* sandbox = AdSandbox::Current();
    const ShownAd* ad = sandbox ? sandbox->OnScreen() : nullptr;
    if (!ad) {
        if (open()) panel_->Activate(false);
        return;
    }
    network_->text = AdNetworkName(ad->network);
    format_->text = AdFormatName(ad->format);
    unit_->text = ad->unit.empty() ? "(none)" : ad->unit;
    const double t = sandbox->SecondsOnScreen();
    const bool rewarded = ad->format == AdFormat::RewardedVideo;
    progress_->Activate(rewarded);
    if (rewarded) {
        // Two seconds into the five-second video the level is 0.4 and the text counts 3 seconds;
        // the cap holds the bar at full after the end.
        progressFill_->fillLevel =
            static_cast<float>(std::min(1.0, t / AdSandbox::kRewardedSeconds));
        const int left = static_cast<int>(std::ceil(AdSandbox::kRewardedSeconds - t));
        // The reward is announced from the sandbox's own flag, not from the elapsed time. Until
        // that flag is set the countdown stays at 1 or more, even if the time has just run out.
        progressText_->text = ad->rewarded ? "Reward earned"
                                           : "Reward in " + std::to_string(std::max(left, 1)) +
                                                 " s: closing now earns nothing";
        // The page is reused, so this replaces a "CLOSE IN" text an earlier interstitial may have
        // left.
        closeLabel_->text = "CLOSE";
    } else {
        progressText_->text.clear();
        // Rounded up, so 1.2 seconds into the three-second wait the button reads "CLOSE IN 2".
        const int left = static_cast<int>(std::ceil(AdSandbox::kInterstitialCloseSeconds - t));
        closeLabel_->text = sandbox->CanClose() ? "CLOSE" : "CLOSE IN " + std::to_string(left);
    }
    close_->interactable = sandbox->CanClose();
}

// Returns true whenever the page is open, even if the ad cannot be closed yet and nothing is
// clicked. Closing goes through the button, so it obeys the same rule as a press on the screen.
bool TestAdPage::Back() {
    if (!open()) return false;
    if (close_ && close_->interactable) close_->Click();
    return true;
}

void TestAdPage::EveryFrame() {
    if (open()) Refresh();
}

}  // namespace sluice
