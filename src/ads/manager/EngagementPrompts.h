#pragma once
// The ad manager's engagement prompts: the rate and share prompts after listed levels, the
// follows of the maker's pages with their one-time coins, the social panel and the
// more-games strip, and the popups of the first scene. Prompts open PopUpDelayTime seconds
// (game time) after their decision and only while the network is reachable; the rate prompt
// appears after a listed level is completed (IsAppReviewOn 0) or when the player leaves it
// (IsAppReviewOn 1: the in-app review), the share prompt when the player leaves a listed
// level. At most one continuation of each kind waits; a new one replaces it uncalled; each is
// called once. Delayed calls run as the owning manager's named operations.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "progression/RewardKinds.h"

namespace sluice {
class SceneObject;
}  // namespace sluice

namespace game {

class AdManager;

class EngagementPrompts {
  public:
    explicit EngagementPrompts(AdManager& owner) : owner_(&owner) {}
    // A copied manager points its copy here at itself.
    void SetOwner(AdManager& owner) { owner_ = &owner; }

    static constexpr float kSocialGrantDelay = 2;
    static constexpr float kHeldPromptRetry = 0.5f;
    static constexpr const char* kFollowThanks = "Thank you for Following!";

    // Open (true) or close the social follow panel and the more-games strip; set by the house
    // ads. Null: there is none.
    static inline std::function<void(bool open)> socialPanel;
    static inline std::function<void(bool open)> moreGamesStrip;
    // True while a prompt must wait (a tutorial hint is on screen or due); set by the game.
    static inline std::function<bool()> promptsHeldBack;
    static void ResetStatics();

    float PopUpDelayTime = 1.0f;
    std::function<void()> RateSuccessEvent;
    std::function<void()> UpgradeSuccessEvent;
    std::vector<sluice::Ref<sluice::SceneObject>> allPopups;

    // True when a prompt was scheduled (leaving a completed level).
    bool CheckAndDisplayPopUp(int level);
    // Calls cb once: at once when no rate prompt is due, else when the prompt closes.
    void ShowRatePopWithCallback(int level, std::function<void()> cb);
    bool CheckAndDisplayRatePopUp(int level);
    void RatePopupCheckDone();
    void ShowRatePopUp();
    void ShowSharePopUp();
    // Calls cb at once: no upgrade-unlock offer opens from here.
    void CheckUpgradeUnlockPopup(int level, std::function<void()> cb);
    void UpgradeUnlockPopupCheckDone();

    void FacebookShare(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void FBLike(int rewardCoins);
    void InstagramFollow(int rewardCoins);
    void ShowMoreGames();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowSocialBtns();
    void HideSocialBtns();
    // No leaderboards or achievements in this game.
    void ShowLeaderBoards() {}
    void ShowAchievements() {}

    // Pays coins through the reward sink after waitTime seconds of game time.
    sluice::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType why);
    // A follow's coins, kSocialGrantDelay later, with its own thanks on the claim popup.
    sluice::Routine AddFollowCoinsWithDelay(int coins);

    // Any popup of allPopups is shown.
    bool AnyPopupActive() const;
    // Hides every shown popup; a rate prompt among them is closed (shown or not), which
    // releases a waiting rate continuation.
    void CloseAllActivePopups();

  private:
    // A prompt that must wait tries again shortly; true when it was held back.
    bool HoldPrompt(std::string_view operation);
    // Opens a maker's page, stores its flag, then pays rewardCoins 2 s later.
    void FollowPage(const std::string& url, std::string_view flag, int rewardCoins);
    AdManager* owner_;
};

}  // namespace game
