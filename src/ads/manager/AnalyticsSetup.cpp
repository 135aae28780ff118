/*
 * Keeps firebaseInitialized false until the dependency check answers yes, and until then
 * SetGameAnalyticsEvent drops its events instead of queuing them.
 */
#include "ads/manager/AnalyticsSetup.h"

#include <string>

#include "platform/Log.h"
#include "platform/analytics/Analytics.h"

namespace game {

void AnalyticsSetup::OnCreated() {
    Instance = this;
}

void AnalyticsSetup::OnDestroyed() {
    // Clears the pointer only if it is still this one, so a newer instance stays registered.
    if (Instance == this) Instance = nullptr;
}

void AnalyticsSetup::BeforeFirstFrame() {
    sluice::Analytics* analytics = sluice::Analytics::Current();
    if (!analytics) return;
    // The answer may arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    sluice::Ref<AnalyticsSetup> self(this);
    analytics->CheckDependencies([self](bool available) {
        AnalyticsSetup* s = self.Get();
        if (!s) return;
        if (available)
            s->firebaseInitialized = true;
        else
            sluice::Log::Warning("analytics: dependencies are not available");
    });
}

void AnalyticsSetup::SetGameAnalyticsEvent(AdManager::PageType CurrentPage, int LvlNo) {
    const char* contentType = nullptr;
    switch (CurrentPage) {
        case AdManager::InGame:
            contentType = "Level Start";
            break;
        case AdManager::LC:
            contentType = "Level Complete";
            break;
        case AdManager::LF:
            contentType = "Level Fail";
            break;
        default:
            return;
    }
    sluice::Analytics* analytics = sluice::Analytics::Current();
    if (!firebaseInitialized || !analytics) return;
    // Completions and fails also go out through LogLevelStart; the content type tells them apart.
    analytics->LogLevelStart("Level" + std::to_string(LvlNo), contentType);
}

}  // namespace game
