/*
 * Turns one press of the back key into at most one action. Live keys register in a shared list,
 * and the first to see the press calls Resolve, which asks the active ones by priority until a
 * GoBack returns true. GoBack tries the test ad, a showing exit popup, the listed popups, held
 * pages and the plain steps in that order, and falls back to the exit popup.
 */
#include "screens/BackKey.h"

#include <algorithm>

#include "engagement/ExitPopHandler.h"
#include "platform/ads/TestAdPage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
bool Inside(const sluice::SceneObject* o, const sluice::SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

void BackKey::OnCreated() {
    live_.push_back(this);
}

void BackKey::OnDestroyed() {
    std::erase(live_, this);
    // With no key left the engine mark is dropped, so a later engine at the same address and frame
    // number is not taken for the resolved one.
    if (live_.empty()) resolvedEngine_ = nullptr;
}

void BackKey::EveryFrame() {
    if (sluice::Input::KeyPressed(sluice::Key::Back)) Resolve();
}

bool BackKey::Resolve() {
    const std::uint64_t frame = sluice::GameClock::frameCount();
    const void* engine = &sluice::Engine::Current();
    // Each live key polls the same press; the first call in a frame does the work and the others
    // stop here, otherwise one press could go back several steps.
    if (resolvedFrame_ == frame && resolvedEngine_ == engine) return false;
    resolvedFrame_ = frame;
    resolvedEngine_ = engine;
    // Sorting a copy leaves live_ in creation order, and the stable sort keeps that order among
    // keys of equal priority.
    std::vector<BackKey*> keys = live_;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const BackKey* a, const BackKey* b) { return a->priority > b->priority; });
    for (BackKey* key : keys)
        if (key->IsActiveAndEnabled() && key->GoBack()) return true;
    return false;
}

bool BackKey::GoBack() {
    if (sluice::TestAdPage* ad = sluice::TestAdPage::Find(); ad && ad->Back()) return true;
    ExitPopHandler* exit = exitPopup.Get();
    if (exit && exit->IsActiveAndEnabled() && exit->Showing()) {
        exit->BackPressed();
        return true;
    }
    for (const Popup& p : popups) {
        sluice::SceneObject* o = p.object.Get();
        if (!o || !o->activeInTree()) continue;
        if (p.close)
            p.close();
        else
            o->Activate(false);
        return true;
    }
    // A button still scaled to nothing (growing in) is not there to press yet.
    auto usable = [](const sluice::Button* b) {
        if (!b || !b->IsActiveAndEnabled() || !b->interactable) return false;
        const auto* rect = b->sceneObject()->Get<sluice::UiRect>();
        // A button without a UiRect counts as one unit in size, so the zero-size test cannot rule
        // it out.
        const sluice::UiRect::Rect r = rect ? rect->CanvasRect() : sluice::UiRect::Rect{0, 0, 1, 1};
        return r.w != 0 && r.h != 0;
    };
    // A held page lets only its own steps take the press.
    for (const auto& hold : holds) {
        if (!hold || !hold->activeInTree()) continue;
        for (const auto& ref : steps) {
            sluice::Button* b = ref.Get();
            if (usable(b) && Inside(b->sceneObject(), hold.Get())) {
                b->Click();
                return true;
            }
        }
        return true;
    }
    for (const auto& ref : steps) {
        sluice::Button* b = ref.Get();
        if (!usable(b)) continue;
        b->Click();
        return true;
    }
    if (exit && exit->IsActiveAndEnabled()) {
        exit->BackPressed();
        return true;
    }
    return false;
}

}  // namespace game
