#pragma once
// The analytics set-up of the first scene: at its first frame it asks the analytics service
// to check its dependencies and is ready only once the service answers that they are there.
// The ad manager hands it every page report; it sends the level-start event for level starts,
// completions and fails.
#include "ads/manager/AdManager.h"
#include "platform/core/Component.h"

namespace game {

class AnalyticsSetup : public sluice::ComponentOf<AnalyticsSetup> {
  public:
    static inline AnalyticsSetup* Instance = nullptr;

    bool firebaseInitialized = false;

    void OnCreated() override;
    void BeforeFirstFrame() override;
    void OnDestroyed() override;

    // The level event for InGame ("Level Start"), LC ("Level Complete") and LF ("Level
    // Fail"), with the level name "Level" + LvlNo; nothing for other pages or before ready.
    void SetGameAnalyticsEvent(AdManager::PageType CurrentPage, int LvlNo);

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
