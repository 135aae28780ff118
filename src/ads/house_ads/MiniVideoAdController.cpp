/*
 * Picks a clip each time the object becomes active and plays it in a loop, or deactivates the
 * object when nothing may be shown. OnBecameActive checks the page rules, turns the stored
 * position into a video number and a file, then passes the path to Start_VideoClip and on to
 * Play_Video. Two numberings run side by side: a position in the list of downloaded videos, and
 * the video's own number, by which OpenAdvertisedGame finds the link.
 */
#include "ads/house_ads/MiniVideoAdController.h"

#include "platform/Log.h"
#include "platform/core/GameClock.h"
#include "platform/core/SceneObject.h"
#include "platform/files/DataFolder.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayback.h"
#include "progression/SaveKeys.h"

namespace game {

void MiniVideoAdController::OnCreated() {
    if (!_instance) _instance = this;
}

void MiniVideoAdController::OnDestroyed() {
    if (_instance == this) _instance = nullptr;
}

void MiniVideoAdController::Hide() {
    // Back at -1, a tap opens no link, because OpenAdvertisedGame refuses negative numbers.
    shownVideo_ = -1;
    if (m_videoPlayer) m_videoPlayer->Stop();
    sceneObject()->Activate(false);
}

void MiniVideoAdController::OnBecameActive() {
    const AdSettings& settings = AdManager::settings;
    const auto& present = settings.MiniGameAdsDownloadedIndexList;
    const int session = AdManager::Instance ? AdManager::Instance->SessionCount : 0;
    if (present.empty()) return Hide();
    if ((currentPageType == AdManager::LC || currentPageType == AdManager::LF) &&
        sluice::GameClock::time() < settings.MiniAdStartFrmTime && session <= 1)
        return Hide();
    if (currentPageType == AdManager::Menu && session < settings.MiniAdStartFrmSession)
        return Hide();
    int position = sluice::StoredSettings::GetInt(SaveKeys::miniGameAdIndex.name,
                                                  SaveKeys::miniGameAdIndex.def);
    // The position is saved below without wrapping, so it can lie past the end. With videos {0, 2,
    // 3} present, position 2 picks video 3 and saves 3; next time 3 is out of range and the turn
    // starts again at 0.
    if (position < 0 || position >= static_cast<int>(present.size())) position = 0;
    const int video = present[static_cast<std::size_t>(position)];
    // The file-name keys count from 1, the videos from 0.
    const std::string name = sluice::StoredSettings::GetString(
        SaveKeys::MiniGameVideoFileNameKey(video + 1), SaveKeys::kVideoFileNameDefault);
    const sluice::DataFolder* folder = sluice::DataFolder::Current();
    const auto path = folder && folder->Exists(name) ? folder->PathOf(name) : std::nullopt;
    if (!path) return Hide();
    MiniGameAdIndexToShow = position;
    shownVideo_ = video;
    Start_VideoClip(path->string());
    // Reached only when a file was found; the early returns above leave the turn where it was.
    sluice::StoredSettings::SetInt(SaveKeys::miniGameAdIndex.name, position + 1);
}

void MiniVideoAdController::Start_VideoClip(const std::string& clipPath) {
    if (!m_videoPlayer) return;
    m_videoPlayer->Stop();
    m_videoPlayer->file = clipPath;
    Play_Video(0);
}

void MiniVideoAdController::Play_Video(float StartTime) {
    sluice::VideoPlayback* player = m_videoPlayer.Get();
    if (!player) return;
    if (m_rawImage) player->target = m_rawImage;
    if (!player->Open()) {
        sluice::Log::Warning("small house video: cannot prepare ", player->file, ": ",
                             player->error());
        return;
    }
    player->SeekTo(StartTime);
    player->loop = true;
    player->Play();
}

void MiniVideoAdController::OpenAdvertisedGame() {
    const auto& links = AdManager::settings.MiniGameAdsLinkToList;
    if (shownVideo_ >= 0 && shownVideo_ < static_cast<int>(links.size()))
        sluice::LinkOpener::Open(links[static_cast<std::size_t>(shownVideo_)]);
}

}  // namespace game
