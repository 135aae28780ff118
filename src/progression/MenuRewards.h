#pragma once
// The menu's reward controls. Once a run, shortly after the menu opens, it opens the daily
// popup when a claim is due, or else the watch-video popup when the player cannot yet afford
// the next fish on sale, unless another popup of this session has opened. The daily button
// (which opens the popup at any time) shows when the next claim is due. A claim pays the day's
// coins with a coin flight, the video twice as many; both credit as the coins land (2 s).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

namespace game {

class Dailyrewardscript;
class Watchvideoupgradescript;

class MenuRewards : public sluice::ComponentOf<MenuRewards> {
  public:
    static constexpr float kOpenDelay = 0.6f;  // after the menu's first frame
    static constexpr float kGrantDelay = 2;
    static constexpr int kFirstPopupSession = 2;  // of the stored "SessionCount"
    // A popup of this kind has been opened by the menu in this run.
    static inline bool sessionPopupShown = false;
    static void ResetStatics() { sessionPopupShown = false; }

    sluice::Ref<Dailyrewardscript> dailyPopup;
    sluice::Ref<Watchvideoupgradescript> videoPopup;
    sluice::Ref<sluice::Text> dailyButtonTxt;               // the daily button's label
    std::vector<sluice::Ref<sluice::Text>> dailyCoinsTxts;  // on the popup's designs
    sluice::Ref<sluice::SceneObject> coinRef, genPoint, destinPoint;

    void BeforeFirstFrame() override;
    void EveryFrame() override;

    void OpenDaily();
    void Claim();
    void ClaimDouble();
    void OpenSessionPopup();

    // The daily button's text for a number of seconds until the next claim (0: due, -1: none).
    static std::string DueText(long long secondsLeft);
    // The cheapest fish on sale (available, locked) costs more than the wallet holds.
    static bool NextFishOutOfReach();

    // Credits the oldest coin flight in the air (a delayed call as it lands).
    void Grant();

  private:
    void Pay(int coins);
    std::deque<int> pending_;  // coins of the flights in the air, oldest first
    long long shownSeconds_ = -2;
};

}  // namespace game
