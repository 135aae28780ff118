#pragma once
// Plays the house game-ad video. Preloading fetches the current video into the data folder
// (only when its file is missing); showing points the player at the file and, once the file
// is prepared, opens the game-ad page and plays it. A file that cannot be prepared never
// opens the page. Sits on an object that stays active; the picture is on the game-ad page.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sluice {
class PictureImage;
class VideoPlayback;
}  // namespace sluice

namespace game {

class VideoController : public sluice::ComponentOf<VideoController> {
  public:
    static inline VideoController* _instance = nullptr;
    static void ResetStatics() { _instance = nullptr; }

    // Scene data.
    sluice::Ref<sluice::PictureImage> m_rawImage;
    sluice::Ref<sluice::VideoPlayback> m_videoPlayer;

    void OnCreated() override;
    void OnDestroyed() override;

    // The data-folder name of house game-ad video index (from 0); empty when none is stored.
    static std::string GameVideoFile(int index);

    void LoadGameAd();
    sluice::Routine DownloadVideo();
    void Start_VideoClip(const std::string& clipPath);
    // The page opens once the file is prepared.
    sluice::Routine Play_Video(float StartTime, bool IsLoop);
    void StopVideo();
};

}  // namespace game
