/*
 * Shows and hides the welcome page and passes its buttons on to start-up through callbacks, which
 * may be unset. Accepting and claiming both end in Close, but only accepting stores the key.
 * Quitting and the two document buttons leave the page open.
 */
#include "engagement/WelcomePageHandler.h"

#include "platform/core/Engine.h"
#include "platform/settings/StoredSettings.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"

namespace game {

void WelcomePageHandler::OnCreated() {
    Instance = this;
}

void WelcomePageHandler::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

bool WelcomePageHandler::showing() const {
    return page && page->activeOwn();
}

void WelcomePageHandler::Open() {
    if (page) page->Activate(true);
    sluice::UiRect* rect = PopUp ? PopUp->Get<sluice::UiRect>() : nullptr;
    if (!rect) return;
    // Back to the resting place before the slide from 1000 above it, so an interrupted earlier
    // slide leaves no offset behind.
    rect->anchorOffset = {0, 0};
    sluice::Engine::Current()
        .tweens()
        .From(
            rect, [rect] { return rect->anchorOffset.y; },
            [rect](float y) { rect->anchorOffset.y = y; }, kSlideFrom, kSlideSeconds)
        .EaseWith(sluice::Ease::Spring);
}

void WelcomePageHandler::Close() {
    // Hidden before onClosed runs: that callback may open the page again, and hiding afterwards
    // would undo it.
    if (page) page->Activate(false);
    if (onClosed) onClosed();
}

void WelcomePageHandler::AcceptClicked() {
    // Stored before Close, because start-up decides by this key whether the page comes back.
    sluice::StoredSettings::SetString(SaveKeys::isGotWelcomeGift.name, "true");
    Close();
}

void WelcomePageHandler::CloseAppClicked() {
    sluice::Engine::Current().Quit();
}

void WelcomePageHandler::TermsClicked() {
    if (openTerms) openTerms();
}

void WelcomePageHandler::PrivacyPolicyClicked() {
    if (openPrivacy) openPrivacy();
}

void WelcomePageHandler::claimBtnClick() {
    // The welcome gift's reward kind grants nothing; the terms are still to be accepted, so
    // start-up opens the page again.
    if (ClaimBtn) ClaimBtn->interactable = false;
    Close();
}

}  // namespace game
