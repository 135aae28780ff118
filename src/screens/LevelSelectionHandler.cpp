/*
 * Runs a page of level tiles that scrolls sideways as a strip or up and down as a grid, chosen by
 * gridColumns. BeforeFirstFrame reads the stored progress first, because the tiles' look, the
 * opening offset and the title all follow from it. EveryFrame tells taps from drags, moves the
 * tiles and lets a grid glide towards scrollTarget_. A tile's click goes to PlayLevel, which uses
 * the same press state to refuse the release that ends a drag. The offset itself is kept in
 * levelSlider's anchor, which dragging, gliding and SetSlider all write.
 */
#include "screens/LevelSelectionHandler.h"

#include <algorithm>
#include <cmath>

#include "level_play/session/GameManager.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/motion/TweenShortcuts.h"
#include "platform/settings/StoredSettings.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"
#include "screens/ActionArgs.h"
#include "screens/UIHandlerBase.h"

namespace SaveKeys = game::SaveKeys;

namespace game {

namespace {

// The strip: 384 reference pixels a level; at 3244 - 384 x n level n sits in the middle.
constexpr float kStripOrigin = 3244;
constexpr float kStep = 384;
// A press that travels further than this (reference pixels) is a drag, not a tap.
constexpr float kTapSlop = 24;
// A grid glides to where a wheel turn sends it: this share of the way is left after a second
// is 1/e^kGlideRate (most of it goes in a fifth of a second).
constexpr float kGlideRate = 14;
// A drag let go at speed carries the grid on by what that speed covers in this time.
constexpr float kFlingSeconds = 0.3f;

sluice::Vec2 PointerOnCanvas() {
    return sluice::ScreenToReference(sluice::Input::pointerPosition());
}

void ShowChild(sluice::SceneObject& o, std::string_view name, bool on) {
    if (sluice::Transform* t = o.transform().Find(name)) t->sceneObject().Activate(on);
}

void SetOpen(sluice::Button& b, bool open, sluice::Color tint) {
    b.SetEnabled(open);
    if (sluice::Image* tile = b.sceneObject()->Get<sluice::Image>()) tile->color = tint;
    ShowChild(*b.sceneObject(), "lock", !open);
    ShowChild(*b.sceneObject(), "select", open);
}

}  // namespace

void LevelSelectionHandler::OnCreated() {
    Instance = this;
}

// Cleared only if it still points here, so a page created before this one goes away keeps its
// place.
void LevelSelectionHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void LevelSelectionHandler::BeforeFirstFrame() {
    unlockedLevels = sluice::StoredSettings::GetInt(SaveKeys::levelsCompleted.name,
                                                    SaveKeys::levelsCompleted.def);
    for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
        sluice::Button* b = lvlButtons[i].Get();
        if (!b) continue;
        if (sluice::Transform* names = b->transform().Find("names"))
            if (sluice::Transform* label = names->Find("lName"))
                if (auto* text = label->sceneObject().Get<sluice::Text>())
                    text->text = "Level " + std::to_string(i + 1);
    }
    RefreshVisualButtons();
    // The grid opens on the furthest open level at once; the strip moves there after a second.
    if (gridColumns > 0)
        SetSlider();
    else
        CallLater("SetSlider", 1);
    ShowTitle(std::max(unlockedLevels, 1));
}

// Level 3 takes levelTitles[2]; a level beyond the list shows its number alone.
void LevelSelectionHandler::ShowTitle(int level) {
    if (!titleCaption) return;
    const std::size_t i = static_cast<std::size_t>(std::max(level, 1) - 1);
    const std::string title = i < levelTitles.size() ? levelTitles[i] : "";
    titleCaption->text = "Level " + std::to_string(level) + (title.empty() ? "" : ": " + title);
}

// Gives the level counted from 1, or 0 for no tile, so the result can be used as a condition. The
// topmost drawable may be a child of the tile, hence the search up through its parents.
int LevelSelectionHandler::TileUnder(sluice::Vec2 screen) const {
    if (sluice::Drawable* top = sluice::UiSystem::RaycastTop(screen))
        if (auto* tile = top->sceneObject()->GetInParent<sluice::Button>())
            for (std::size_t i = 0; i < lvlButtons.size(); ++i)
                if (lvlButtons[i].Get() == tile) return static_cast<int>(i) + 1;
    return 0;
}

float LevelSelectionHandler::ClampGrid(float offset) const {
    return sluice::Clamp(offset, 0.0f, GridScrollLimit());
}

// Closes a share of the gap that depends on the frame's time, so the glide looks alike at any
// frame rate: at 60 frames a second 1 - e^(-14/60), about 21%, goes each frame. Such a curve never
// quite arrives, so the last half pixel is a jump.
void LevelSelectionHandler::Glide() {
    if (!levelSlider || gridColumns <= 0) return;
    float& y = levelSlider->anchorOffset.y;
    const float dt = sluice::GameClock::realFrameTime();
    const float left = scrollTarget_ - y;
    if (std::abs(left) < 0.5f)
        y = scrollTarget_;
    else
        y += left * (1 - std::exp(-kGlideRate * dt));
}

void LevelSelectionHandler::EveryFrame() {
    const sluice::Vec2 p = PointerOnCanvas();
    if (sluice::Input::PointerPressed()) {
        dragMoved_ = false;
        pressX_ = Along(p);
        // A press stops a glide where it is.
        if (gridColumns > 0 && levelSlider) scrollTarget_ = levelSlider->anchorOffset.y;
        // The offset at the press is the base from which the whole drag is measured.
        stripX_ = Offset();
        lastOffset_ = stripX_;
        dragSpeed_ = 0;
        dragging_ = false;
        if (levelSlider) {
            // The press is tested against the window, the slider's parent, because the slider can
            // reach beyond what is visible. Without a window rectangle the slider's own is used.
            sluice::SceneObject* window = levelSlider->sceneObject()->parent();
            auto* windowRect = window ? window->Get<sluice::UiRect>() : nullptr;
            dragging_ = (windowRect ? windowRect : levelSlider.Get())->CanvasRect().Contains(p);
        }
        if (dragging_)
            if (const int level = TileUnder(sluice::Input::pointerPosition())) ShowTitle(level);
    }
    if (dragging_ && sluice::Input::PointerHeld()) {
        // Stays set until the next press, so bringing the pointer back to where it began does not
        // turn a drag into a tap.
        if (std::abs(Along(p) - pressX_) > kTapSlop) dragMoved_ = true;
        if (dragMoved_) {
            (gridColumns > 0 ? levelSlider->anchorOffset.y : levelSlider->anchorOffset.x) = stripX_;
            // The offset was just put back to its value at the press, so the full travel is
            // applied and frame steps don't add up errors. The signs differ by layout: in a grid,
            // y going from 300 to 340 makes Along fall from -300 to -340, and ScrollBy gets +40.
            ScrollBy(gridColumns > 0 ? pressX_ - Along(p) : Along(p) - pressX_);
            // The grid's speed over the last frames, for the fling when it is let go.
            const float dt = sluice::GameClock::realFrameTime();
            // Averages the old speed with this frame's: from rest, 10 pixels in 1/50 second is 500
            // a second and gives 250, then 375 if the pace holds. Holding still halves it each
            // frame, so a pause before letting go leaves little fling.
            if (dt > 0) dragSpeed_ = 0.5f * dragSpeed_ + 0.5f * (Offset() - lastOffset_) / dt;
            lastOffset_ = Offset();
        }
    }
    if (sluice::Input::PointerReleased()) {
        // Locked tiles take no clicks, so their tap is caught here.
        if (dragging_ && IsTap())
            if (sluice::Drawable* top =
                    sluice::UiSystem::RaycastTop(sluice::Input::pointerPosition()))
                if (auto* tile = top->sceneObject()->GetInParent<sluice::Button>();
                    tile && !tile->enabled())
                    for (std::size_t i = 0; i < lvlButtons.size(); ++i)
                        if (lvlButtons[i].Get() == tile) ShowLocked(static_cast<int>(i));
        // A grid let go at 1000 pixels a second heads 300 pixels further, within its limits; the
        // glide below carries it there.
        if (dragging_ && dragMoved_ && gridColumns > 0 && levelSlider)
            scrollTarget_ = ClampGrid(levelSlider->anchorOffset.y + dragSpeed_ * kFlingSeconds);
        // dragMoved_ and pressX_ are left alone, since IsTap may still need them for this
        // release's click.
        dragging_ = false;
    }
    // Turning the wheel down (or right) brings the later levels in.
    const sluice::Vec2 wheel = sluice::Input::wheelDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        // A grid adds to the target, not the current offset, so quick turns add up while it is
        // still gliding. The strip moves at once and with the opposite sign, because its later
        // levels come in as the offset falls.
        if (gridColumns > 0)
            scrollTarget_ = ClampGrid(scrollTarget_ + (wheel.x - wheel.y) * rowStep);
        else
            ScrollBy((wheel.y - wheel.x) * kStep);
    }
    // No glide while the pointer holds the tiles, or it would compete with the drag.
    if (!(dragging_ && sluice::Input::PointerHeld())) Glide();
}

float LevelSelectionHandler::Offset() const {
    if (!levelSlider) return 0;
    return gridColumns > 0 ? levelSlider->anchorOffset.y : levelSlider->anchorOffset.x;
}

// The row count is rounded up: 10 tiles in 3 columns make (10 + 2) / 3 = 4 rows. With rows 200
// apart and a window 500 high, the limit is 800 - 500 = 300. Rows that all fit, or a missing
// window rectangle, give 0, and the grid stays put.
float LevelSelectionHandler::GridScrollLimit() const {
    if (!levelSlider || gridColumns <= 0) return 0;
    const std::size_t columns = static_cast<std::size_t>(gridColumns);
    const float rows = static_cast<float>((lvlButtons.size() + columns - 1) / columns);
    const sluice::SceneObject* window = levelSlider->sceneObject()->parent();
    const auto* windowRect = window ? window->Get<sluice::UiRect>() : nullptr;
    const float visible = windowRect ? windowRect->CanvasRect().h : rows * rowStep;
    return std::max(0.0f, rows * rowStep - visible);
}

bool LevelSelectionHandler::IsTap() const {
    // The click may come before EveryFrame has reset the drag state, which would then still
    // describe the previous press.
    if (sluice::Input::PointerPressed()) return true;  // pressed and released in one frame
    return !dragMoved_ && std::abs(Along(PointerOnCanvas()) - pressX_) <= kTapSlop;
}

void LevelSelectionHandler::PlayLevel(int level) {
    if (!IsTap()) return;
    // Level 1 passes even when the stored count is 0.
    if (level < 1 || level > std::max(unlockedLevels, 1)) {
        ShowLocked(level - 1);
        return;
    }
    // The session plays this level instead of the furthest one; Next then moves on from it.
    GameManager::play.replayLevel = level;
    if (UIHandlerBase::Instance) UIHandlerBase::Instance->ShowPage(playPage, 0);
}

void LevelSelectionHandler::ScrollBy(float referencePixels) {
    if (!levelSlider) return;
    if (gridColumns > 0) {
        levelSlider->anchorOffset.y = ClampGrid(levelSlider->anchorOffset.y + referencePixels);
        // The target follows, or the next glide would pull the grid back to the old one.
        scrollTarget_ = levelSlider->anchorOffset.y;
        return;
    }
    // With 10 tiles the offset stays between 3244 - 3840 = -596 and 3244 - 384 = 2860. Counting at
    // least one tile keeps the lower bound from passing the upper one on an empty page.
    const float count = static_cast<float>(std::max<std::size_t>(lvlButtons.size(), 1));
    const float x = levelSlider->anchorOffset.x + referencePixels;
    levelSlider->anchorOffset.x =
        sluice::Clamp(x, kStripOrigin - kStep * count, kStripOrigin - kStep);
}

// Takes an index from 0, unlike PlayLevel; one outside the list skips the punch but still shows
// the note.
void LevelSelectionHandler::ShowLocked(int index) {
    if (index >= 0 && index < static_cast<int>(lvlButtons.size()))
        if (sluice::Button* tile = lvlButtons[static_cast<std::size_t>(index)].Get()) {
            sluice::Transform& t = tile->transform();
            // A tile already in motion is left alone, so quick taps don't stack punches on a scale
            // that is not at rest.
            if (!sluice::Engine::Current().tweens().IsTweening(&t))
                sluice::PunchScale(t, {0.12f, 0.12f, 0.12f}, 0.35f, 6, 0.5f);
        }
    if (!lockedNote) return;
    lockedNote->text = "Finish level " + std::to_string(std::max(unlockedLevels, 1)) + " first";
    lockedNote->sceneObject()->Activate(true);
    // Dropping the earlier timer gives the note its full 1.5 seconds from the latest tap.
    CancelCall("HideLockedNote");
    CallLater("HideLockedNote", 1.5f);
}

void LevelSelectionHandler::HideLockedNote() {
    if (lockedNote) lockedNote->sceneObject()->Activate(false);
}

// Opens every tile, then locks those from index unlockedLevels on: with 3 unlocked, indices 0 to 2
// stay open. The stars come last because they are shown according to the enabled state set here.
void LevelSelectionHandler::RefreshVisualButtons() {
    for (const auto& b : lvlButtons)
        if (b) SetOpen(*b, true, openTileColor);
    for (int i = std::max(unlockedLevels, 0); i < static_cast<int>(lvlButtons.size()); ++i)
        if (sluice::Button* b = lvlButtons[static_cast<std::size_t>(i)].Get())
            SetOpen(*b, false, lockedTileColor);
    for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
        sluice::Button* b = lvlButtons[i].Get();
        sluice::Transform* stars = b ? b->transform().Find("stars") : nullptr;
        if (!stars) continue;
        stars->sceneObject().Activate(b->enabled());
        const int earned =
            sluice::StoredSettings::GetInt(SaveKeys::LevelStarsKey(static_cast<int>(i) + 1), 0);
        for (int k = 0; k < 3; ++k)
            if (sluice::Transform* star = stars->Find("star " + std::to_string(k + 1)))
                if (auto* image = star->sceneObject().Get<sluice::Image>())
                    image->color = k < earned ? earnedStarColor : missingStarColor;
    }
}

// In a grid with 3 columns and 8 open levels, the row is 7 / 3 = 2. With rows 200 apart and a
// window 500 high, the offset is 3 x 200 - 500 = 100, which puts that row's lower edge at the
// window's bottom.
void LevelSelectionHandler::SetSlider() {
    if (!levelSlider) return;
    if (gridColumns > 0) {
        // The furthest open level's row comes into view, as low in the window as it can.
        const int row = (std::max(unlockedLevels, 1) - 1) / gridColumns;
        const sluice::SceneObject* window = levelSlider->sceneObject()->parent();
        const auto* windowRect = window ? window->Get<sluice::UiRect>() : nullptr;
        const float visible = windowRect ? windowRect->CanvasRect().h : 0;
        levelSlider->anchorOffset.y = ClampGrid(static_cast<float>(row + 1) * rowStep - visible);
        scrollTarget_ = levelSlider->anchorOffset.y;
        return;
    }
    // Five unlocked levels give 3244 - 1920 = 1324, with level 5 in the middle.
    levelSlider->anchorOffset = {kStripOrigin - kStep * static_cast<float>(unlockedLevels),
                                 levelSlider->anchorOffset.y};
}

void LevelSelectionHandler::AdClick(int _index) {
    if (_index < 0 || _index >= static_cast<int>(adLinks.size())) {
        sluice::Log::Warning("no cross-promotion link ", _index);
        return;
    }
    OpenUrl(adLinks[static_cast<std::size_t>(_index)]);
}

}  // namespace game
