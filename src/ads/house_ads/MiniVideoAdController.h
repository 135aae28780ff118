#pragma once
// A small looping video of another of the maker's games, placed on a page (menu, level
// complete, level fail). Each time it becomes active it shows the next of the videos present
// on the device, in turn (stored "MiniGameAdIndex"), or hides: when none is present, on the
// result pages early in the first session, on the menu before the configured session, and
// when the file has gone. A tap opens the store page of the video shown.
#include <string>

#include "ads/manager/AdManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class PictureImage;
class VideoPlayback;
}  // namespace sluice

namespace game {

class MiniVideoAdController : public sluice::ComponentOf<MiniVideoAdController> {
  public:
    static inline MiniVideoAdController* _instance = nullptr;  // the first one created
    static void ResetStatics() { _instance = nullptr; }

    // Scene data.
    sluice::Ref<sluice::PictureImage> m_rawImage;
    sluice::Ref<sluice::VideoPlayback> m_videoPlayer;
    AdManager::PageType currentPageType = AdManager::Menu;

    int MiniGameAdIndexToShow = -1;  // position in MiniGameAdsDownloadedIndexList shown

    void OnCreated() override;
    void OnBecameActive() override;
    void OnDestroyed() override;

    void Start_VideoClip(const std::string& clipPath);
    // Always loops.
    void Play_Video(float StartTime);
    void OpenAdvertisedGame();

  private:
    void Hide();
    int shownVideo_ = -1;  // index into MiniGameAdsLinkToList of the video shown
};

}  // namespace game
