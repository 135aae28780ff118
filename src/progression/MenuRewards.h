#pragma once
// The menu's reward controls. Once a run, shortly after the menu opens, it opens the daily
// popup when a claim is due, or else the watch-video popup when the player cannot yet afford
// the next fish on sale, unless another popup of this session has opened. The daily button
// (which opens the popup at any time) shows when the next claim is due; while one of the
// framework's popups is open the session popup waits for it to close. A claim pays the day's
// coins with a coin flight, the video twice as many; both credit at the claim, in its frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Widgets.h"

namespace game {

class DailyRewardPopup;
class VideoUpgradePopup;

class MenuRewards : public sluice::ComponentOf<MenuRewards> {
  public:
    static constexpr float kOpenDelay = 0.6f;     // after the menu's first frame
    static constexpr float kRetryDelay = 1;       // again while another popup is open
    static constexpr int kFirstPopupSession = 2;  // of the stored "SessionCount"
    static constexpr float kCoinsFont = 90;       // the popup's "+500"
    static constexpr float kWaitFont = 56;        // its "NEXT IN 23:59:59", on one line
    // A popup of this kind has been opened by the menu in this run.
    static inline bool sessionPopupShown = false;
    static void ResetStatics() { sessionPopupShown = false; }

    sluice::Ref<DailyRewardPopup> dailyPopup;
    sluice::Ref<VideoUpgradePopup> videoPopup;
    sluice::Ref<sluice::Text> dailyButtonTxt;               // the daily button's label
    std::vector<sluice::Ref<sluice::Text>> dailyCoinsTxts;  // on the popup's designs
    // Per design: its line under the picture, its claim button's label and its video (x2)
    // button, offered only while a claim is due.
    std::vector<sluice::Ref<sluice::Text>> dailyLineTxts;
    std::vector<sluice::Ref<sluice::Text>> dailyClaimTxts;
    std::vector<sluice::Ref<sluice::SceneObject>> dailyClaimBtns;
    std::vector<sluice::Ref<sluice::SceneObject>> dailyVideoBtns;
    sluice::Ref<sluice::SceneObject> coinRef, genPoint, destinPoint;

    void BeforeFirstFrame() override;
    void EveryFrame() override;

    void OpenDaily();
    void Claim();
    void ClaimDouble();
    void OpenSessionPopup();

    // The daily button's text for a number of seconds until the next claim (0: due, -1: none);
    // a wait of more than a day (the clock was moved back) in whole days.
    static std::string DueText(long long secondsLeft);
    // The popup's texts for that wait and the coins a claim pays now.
    struct DailyTexts {
        std::string coins, line, claim;
        bool offerVideo = false;
    };
    static DailyTexts DailyPopupTexts(long long secondsLeft, int coinsDue);
    // The claim, rate, share or reminder-gift popup is on screen.
    static bool FrameworkPopupShown();
    // The cheapest fish on sale (available, locked) costs more than the wallet holds.
    static bool NextFishOutOfReach();

  private:
    void Pay(int coins);
    long long shownSeconds_ = -2;
    std::vector<float> claimX_;  // the claim buttons' places beside the video
    float labelFont_ = 0;        // the daily label's own size
};

}  // namespace game
