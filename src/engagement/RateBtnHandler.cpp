/*
 * Keeps the rate button's interactable flag in step with the stored rating. The flag is set from
 * storage on creation and cleared by a rate-success listener, which is registered only while the
 * object is active.
 */
#include "engagement/RateBtnHandler.h"

#include "engagement/EngagementAds.h"
#include "engagement/RatePopHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "progression/SaveKeys.h"

namespace game {

void RateBtnHandler::OnCreated() {
    const bool rated = sluice::StoredSettings::GetString(SaveKeys::isRated.name, "false") == "true";
    SetUsable(!rated);
    if (auto* button = sceneObject()->Get<sluice::Button>()) {
        // The click action may outlive this component, so it holds a Ref and checks it instead of
        // capturing a bare pointer.
        sluice::Ref<RateBtnHandler> self(this);
        button->AddClickAction([self] {
            if (RateBtnHandler* s = self.Get()) s->Click();
        });
    }
}

void RateBtnHandler::OnBecameActive() {
    sluice::Ref<RateBtnHandler> self(this);
    listener_ = RatePopHandler::AddRateSuccessCallBack([self] {
        if (RateBtnHandler* s = self.Get()) s->SetUsable(false);
    });
}

void RateBtnHandler::OnBecameInactive() {
    RatePopHandler::RemoveRateSuccessCallBack(listener_);
    // Listener ids start at 1, so 0 stands for no registration.
    listener_ = 0;
}

void RateBtnHandler::Click() {
    if (EngagementAds* ads = EngagementAds::IfPresent()) ads->ShowRatePopUp();
}

void RateBtnHandler::SetUsable(bool on) {
    if (auto* button = sceneObject()->Get<sluice::Button>()) button->interactable = on;
}

}  // namespace game
