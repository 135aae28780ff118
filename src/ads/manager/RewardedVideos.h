#pragma once
// The ad manager's rewarded videos: preloading on every network of the rewarded rotation,
// showing the current rotation entry, and telling the pending callback (or, without one, the
// reward handler) whether the player earned the reward.
#include <functional>

#include "progression/RewardKinds.h"

namespace game {

class RewardedVideos {
  public:
    using Callback = std::function<void(bool rewarded)>;

    // The reward handler that pays a video without callback (rewarded, coins, kind); without
    // one the outcome is only logged.
    static inline std::function<void(bool, int, RewardType)> videoRewardHandler;

    int AdIndexAtVideoRAdsList = -1;
    int VideoRewardCoins = 0;  // the pending video without callback pays these
    RewardType VideoRewardType = RewardType::WelcomeGift;
    Callback RewardSuccessEvent;  // the pending video's completion callback

    void RequestRewardVideo();
    void ShowRewardVideo(int coins, RewardType type);
    // Shows a video of the current rotation entry (with its fall-backs); cb is told later,
    // once, whether the player earned the reward. When nothing could show, cb is not called
    // (it waits until the next video replaces it).
    void ShowRewardVideoWithCallback(Callback cb);
    void VideoWatchedSuccessfully(bool isRewarded);
    void setNextVideoAdIndex();

  private:
    // The current rotation entry's network, with its fall-backs; the turn is used.
    void ShowCurrentRewardedVideo();
};

}  // namespace game
