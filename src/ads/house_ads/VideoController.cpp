/*
 * Downloads a game-ad clip ahead of time and later plays it from disk. LoadGameAd copies the
 * rotation's index into GameAdController and starts DownloadVideo; Start_VideoClip sets the file
 * and starts Play_Video, which opens the ad page itself. Both routines pause part-way and then
 * fetch the folder or the player again, because either may have gone in the meantime.
 */
#include "ads/house_ads/VideoController.h"

#include "ads/house_ads/GameAdController.h"
#include "ads/manager/AdManager.h"
#include "platform/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/net/WebClient.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayback.h"
#include "progression/SaveKeys.h"

namespace game {

void VideoController::OnCreated() {
    if (!_instance) _instance = this;
}

void VideoController::OnDestroyed() {
    if (_instance == this) _instance = nullptr;
}

std::string VideoController::GameVideoFile(int index) {
    // Index 0 reads the key numbered 1.
    return sluice::StoredSettings::GetString(SaveKeys::GameVideoFileNameKey(index + 1),
                                             SaveKeys::kVideoFileNameDefault);
}

void VideoController::LoadGameAd() {
    if (GameAdController::Instance && AdManager::Instance)
        GameAdController::Instance->CurrentGameAdIndex = AdManager::Instance->rotation.GameAdIndex;
    StartRoutine(DownloadVideo(), "DownloadVideo");
}

sluice::Routine VideoController::DownloadVideo() {
    // Index and name are fixed before the wait, so a change of the current ad during the download
    // cannot save the clip under another name.
    const int index = GameAdController::Instance
                          ? GameAdController::Instance->CurrentGameAdIndex
                          : (AdManager::Instance ? AdManager::Instance->rotation.GameAdIndex : 0);
    const std::string name = GameVideoFile(index);
    const sluice::DataFolder* folder = sluice::DataFolder::Current();
    if (!folder || !sluice::DataFolder::ValidName(name) || folder->Exists(name)) co_return;
    const auto& links = AdManager::settings.GameAdsVidoLinkList;
    sluice::WebClient* web = sluice::WebClient::Current();
    if (!web || index < 0 || index >= static_cast<int>(links.size())) co_return;
    sluice::WebRequest request = web->GetVideo(links[static_cast<std::size_t>(index)]);
    co_await sluice::UntilDone(request);
    folder = sluice::DataFolder::Current();
    // A failed request writes nothing, so the file stays missing and a later LoadGameAd tries
    // again.
    if (!request.ok() || !folder) {
        sluice::Log::Warning("house game ad ", index, ": ", request.response().Describe());
        co_return;
    }
    folder->WriteAllBytes(name, request.response().body);
}

void VideoController::Start_VideoClip(const std::string& clipPath) {
    if (!m_videoPlayer) return;
    // Stopped first, so that the old clip is not running while the file is changed.
    m_videoPlayer->Stop();
    m_videoPlayer->file = clipPath;
    StartRoutine(Play_Video(0, false), "Play_Video");
}

sluice::Routine VideoController::Play_Video(float StartTime, bool IsLoop) {
    sluice::VideoPlayback* player = m_videoPlayer.Get();
    if (!player) co_return;
    if (m_rawImage) player->target = m_rawImage;
    // Preparing: the player opens the file; the page opens once it can show a picture.
    if (!player->Open()) {
        sluice::Log::Warning("house game ad: cannot prepare ", player->file, ": ", player->error());
        co_return;
    }
    co_await sluice::NextFrame();
    player = m_videoPlayer.Get();
    // A frame has passed since Open succeeded; if the player is gone or closed by now, the page
    // must stay shut.
    if (!player || !player->isOpen()) co_return;
    // The picture sits on this page, so the page is opened before playback starts.
    if (GameAdController::Instance) GameAdController::Instance->Open();
    player->SeekTo(StartTime);
    player->loop = IsLoop;
    player->Play();
}

void VideoController::StopVideo() {
    if (m_videoPlayer) m_videoPlayer->Stop();
}

}  // namespace game
