#include "engagement/SocialButton.h"

#include "engagement/EngagementAds.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

namespace game {

void SocialButton::OnCreated() {
    auto* button = sceneObject()->Get<sluice::Button>();
    if (!button) return;
    sluice::Ref<SocialButton> self(this);
    button->AddClickAction([self] {
        if (SocialButton* s = self.Get()) s->Click();
    });
}

void SocialButton::Click() {
    if (EngagementAds* ads = EngagementAds::IfPresent()) Act(*ads);
}

}  // namespace game
