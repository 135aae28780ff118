/*
 * Walks the settings' list of rewarded ad codes, one entry for each video asked for, and passes
 * the outcome to a single receiver. A show request first stores who is to be told, either a
 * callback or the coins and kind for the shared handler, then asks the network at the current
 * index and moves the index on. The outcome comes back through VideoWatchedSuccessfully, where a
 * stored callback takes precedence over the handler.
 */
#include "ads/manager/RewardedVideos.h"

#include <exception>

#include "ads/adapters/AllAdsHandler.h"
#include "ads/adapters/FacebookAdHandler.h"
#include "ads/manager/AdManager.h"
#include "ads/manager/AdRotation.h"
#include "platform/Log.h"

namespace game {

void RewardedVideos::RequestRewardVideo() {
    try {
        for (int code : AdManager::settings.RotationVideoAdsList) {
            if (code == 2 && AllAdsHandler::Instance)
                AllAdsHandler::Instance->RequestAdmobRewardBasedVideo();
            else if (code == 4 && FacebookAdHandler::Instance)
                FacebookAdHandler::Instance->LoadFBRewardedVideo();
        }
    } catch (const std::exception& e) {
        sluice::Log::Error("rewarded video request failed: ", e.what());
    }
}

void RewardedVideos::ShowRewardVideo(int coins, RewardType type) {
    VideoRewardCoins = coins;
    VideoRewardType = type;
    ShowCurrentRewardedVideo();
}

void RewardedVideos::ShowRewardVideoWithCallback(Callback cb) {
    RewardSuccessEvent = std::move(cb);
    ShowCurrentRewardedVideo();
}

void RewardedVideos::ShowCurrentRewardedVideo() {
    const auto& list = AdManager::settings.RotationVideoAdsList;
    // The index starts at -1, so a request shows nothing until the index points into the list; one
    // past the end is refused too, and the turn is not used.
    if (AdIndexAtVideoRAdsList < 0 || list.empty() ||
        AdIndexAtVideoRAdsList >= static_cast<int>(list.size()))
        return;
    AllAdsHandler* all = AllAdsHandler::Instance;
    switch (list[static_cast<std::size_t>(AdIndexAtVideoRAdsList)]) {
        case 2:
            if (all) all->ShowAdmobRewardBasedVideo();
            break;
        case 3:
            if (all) all->ShowThirdAdsRewardedVideoAd();
            break;
        case 4:
            if (FacebookAdHandler::Instance) FacebookAdHandler::Instance->ShowFBRewardBasedVideo();
            break;
        default:
            break;
    }
    setNextVideoAdIndex();
}

void RewardedVideos::setNextVideoAdIndex() {
    AdIndexAtVideoRAdsList =
        AdRotation::Next(AdIndexAtVideoRAdsList, AdManager::settings.RotationVideoAdsList.size());
}

void RewardedVideos::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Moved out and cleared before the call, so the callback can store a new one for another
        // video without losing it here.
        Callback callback = std::move(RewardSuccessEvent);
        RewardSuccessEvent = nullptr;
        callback(isRewarded);
        return;
    }
    if (videoRewardHandler)
        videoRewardHandler(isRewarded, VideoRewardCoins, VideoRewardType);
    else
        sluice::Log::Info("rewarded video ended (", isRewarded ? "rewarded" : "not rewarded",
                          ") with no reward handler for ", VideoRewardCoins, " coins");
}

}  // namespace game
