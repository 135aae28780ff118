#include "platform/video/VideoPlayback.h"

#include "platform/Log.h"
#include "platform/core/GameClock.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LivePictures.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoDecoder.h"

namespace sluice {

VideoPlayback::VideoPlayback() = default;

VideoPlayback::VideoPlayback(const VideoPlayback& other)
    : ComponentOf(other),
      file(other.file),
      loop(other.loop),
      gameClock(other.gameClock),
      target(other.target),
      onEnded(other.onEnded) {}

VideoPlayback::~VideoPlayback() {
    if (!pictureName_.empty()) LivePictures::Remove(pictureName_);
}

PictureImage* VideoPlayback::Target() const {
    if (PictureImage* t = target.Get()) return t;
    return sceneObject() ? sceneObject()->Get<PictureImage>() : nullptr;
}

bool VideoPlayback::isOpen() const {
    return decoder_ && decoder_->isOpen();
}

bool VideoPlayback::Open() {
    playing_ = false;
    ended_ = false;
    error_.clear();
    if (!decoder_) decoder_ = std::make_unique<VideoDecoder>();
    decoder_->SetLimits(kLimits);
    if (!decoder_->Open(file)) {
        error_ = decoder_->error();
        Log::Warning("video ", file, ": ", error_);
        return false;
    }
    if (pictureName_.empty()) pictureName_ = LivePictures::UniqueName("video:" + file);
    shownSerial_ = 0;
    Show();
    if (PictureImage* t = Target()) t->texture = pictureName_;
    return true;
}

bool VideoPlayback::Play() {
    if (!isOpen() && !Open()) return false;
    if (ended_) {
        // Played to its end: a new Play starts from the beginning.
        if (!decoder_->Seek(0)) return false;
        Show();
        ended_ = false;
    }
    decoder_->SetLooping(loop);
    playing_ = true;
    playFrame_ = GameClock::frameCount();
    return true;
}

void VideoPlayback::Pause() {
    playing_ = false;
}

void VideoPlayback::Stop() {
    playing_ = false;
    ended_ = false;
    if (isOpen() && decoder_->Seek(0)) Show();
}

double VideoPlayback::position() const {
    return isOpen() ? decoder_->position() : 0;
}
double VideoPlayback::duration() const {
    return isOpen() ? decoder_->duration() : 0;
}
int VideoPlayback::videoWidth() const {
    return isOpen() ? decoder_->videoWidth() : 0;
}
int VideoPlayback::videoHeight() const {
    return isOpen() ? decoder_->videoHeight() : 0;
}

bool VideoPlayback::SeekTo(double seconds) {
    if (!isOpen()) return false;
    const bool ok = decoder_->Seek(seconds);
    if (ok) {
        ended_ = false;
        Show();
    }
    return ok;
}

void VideoPlayback::Show() {
    if (decoder_->pictureSerial() == shownSerial_) return;
    shownSerial_ = decoder_->pictureSerial();
    const Picture& p = decoder_->picture();
    LivePictures::Publish(pictureName_, p.width, p.height, p.rgba.data());
}

void VideoPlayback::EveryFrame() {
    if (!playing_ || !isOpen() || GameClock::frameCount() == playFrame_) return;
    decoder_->SetLooping(loop);
    decoder_->Advance(gameClock ? GameClock::frameTime() : GameClock::realFrameTime(),
                      kMaxFramesPerFrame);
    Show();
    if (!decoder_->finished()) return;
    playing_ = false;
    ended_ = true;
    error_ = decoder_->error();
    if (!error_.empty()) Log::Warning("video ", file, ": ", error_);
    if (onEnded) {
        auto ended = onEnded;  // the handler may replace itself
        ended(*this);
    }
}

void VideoPlayback::OnDestroyed() {
    playing_ = false;
    decoder_.reset();
    if (!pictureName_.empty()) LivePictures::Remove(pictureName_);
    pictureName_.clear();
}

}  // namespace sluice
