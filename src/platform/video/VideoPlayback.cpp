/*
 * Plays a video file or asset into a named live picture that a PictureImage shows. Each frame
 * EveryFrame moves the time on, and either the decoder advances right here or, when decoding
 * threads are on, a VideoDecodingThread decodes ahead and the newest due picture is taken from it.
 * While that thread exists it alone moves the decoder, so Open, Stop, SeekTo and a replay stop it
 * before they seek or reopen. Both ways finish in End, which calls onEnded.
 */
#include "platform/video/VideoPlayback.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Log.h"
#include "platform/core/GameClock.h"
#include "platform/core/SceneObject.h"
#include "platform/files/AssetReader.h"
#include "platform/render/LivePictures.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoDecoder.h"

namespace sluice {

namespace {
// Looked at when playing starts or seeks; a thread already running carries on after a change.
std::atomic<bool> decodeOnThreads{false};
}  // namespace

void VideoPlayback::SetDecodingThreads(bool on) {
    decodeOnThreads = on;
}
bool VideoPlayback::decodingThreads() {
    return decodeOnThreads;
}

VideoPlayback::VideoPlayback() = default;

// Copies the settings alone: the copy opens its own decoder and publishes under its own picture
// name.
VideoPlayback::VideoPlayback(const VideoPlayback& other)
    : ComponentOf(other),
      file(other.file),
      asset(other.asset),
      loop(other.loop),
      gameClock(other.gameClock),
      target(other.target),
      onEnded(other.onEnded) {}

VideoPlayback::~VideoPlayback() {
    StopThread();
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
    StopThread();
    onThread_ = false;
    playing_ = false;
    ended_ = false;
    error_.clear();
    if (!decoder_) decoder_ = std::make_unique<VideoDecoder>();
    decoder_->SetLimits(kLimits);
    if (!(asset ? decoder_->Open(AssetReader::Current(), file) : decoder_->Open(file))) {
        error_ = decoder_->error();
        Log::Warning("video ", file, ": ", error_);
        return false;
    }
    // Kept here: the decoder is the thread's while it plays.
    duration_ = decoder_->duration();
    videoWidth_ = decoder_->videoWidth();
    videoHeight_ = decoder_->videoHeight();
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
        StopThread();
        onThread_ = false;
        if (!decoder_->Seek(0)) return false;
        Show();
        ended_ = false;
    }
    // With a thread running the decoder is left alone, so a changed loop reaches it only once the
    // thread has been stopped.
    if (!thread_) decoder_->SetLooping(loop);
    playing_ = true;
    // EveryFrame skips the frame in which Play was called, so time that passed before the start
    // isn't counted.
    playFrame_ = GameClock::frameCount();
    if (!thread_ && decodingThreads()) StartThread();
    return true;
}

// The timeline starts at the decoder's position, which must be read before the thread takes the
// decoder over. The lambda holds a plain pointer, so the thread has to be stopped before decoder_
// is reset, and it uses its own copy of beforeDecoding.
void VideoPlayback::StartThread() {
    timeline_ = decoder_->position();
    onThread_ = true;
    VideoDecoder* decoder = decoder_.get();
    std::function<void()> gate = beforeDecoding;
    thread_ = std::make_unique<VideoDecodingThread>(
        [decoder, gate](double dueBy, DecodedFrame& frame) {
            if (gate) gate();
            return decoder->DecodeFollowing(dueBy, frame.picture, frame.time);
        },
        timeline_);
}

void VideoPlayback::StopThread() {
    if (!thread_) return;
    // The thread's count goes with it, so it is added to the total first.
    droppedBefore_ += thread_->dropped();
    thread_.reset();
}

bool VideoPlayback::WaitForDecoding(double ahead, std::chrono::milliseconds limit) {
    return !thread_ || thread_->WaitUntilAhead(timeline_ + ahead, limit);
}

// A decoding thread is kept: it fills its queue and then waits, and Play carries on from there.
void VideoPlayback::Pause() {
    playing_ = false;
}

void VideoPlayback::Stop() {
    StopThread();
    onThread_ = false;
    playing_ = false;
    ended_ = false;
    if (isOpen() && decoder_->Seek(0)) Show();
}

double VideoPlayback::position() const {
    if (!isOpen()) return 0;
    // onThread_ stays true after the thread has ended, because the decoder had read ahead and
    // timeline_ still holds the time reached by the player. For a 10 second video at 23.5 on the
    // timeline, looping gives 3.5 and not looping gives 10.
    if (!onThread_) return decoder_->position();
    if (loop && duration_ > 0) return std::fmod(timeline_, duration_);
    return std::min(timeline_, duration_);
}
double VideoPlayback::duration() const {
    return isOpen() ? duration_ : 0;
}
int VideoPlayback::videoWidth() const {
    return isOpen() ? videoWidth_ : 0;
}
int VideoPlayback::videoHeight() const {
    return isOpen() ? videoHeight_ : 0;
}

bool VideoPlayback::SeekTo(double seconds) {
    if (!isOpen()) return false;
    StopThread();
    onThread_ = false;
    const bool ok = decoder_->Seek(seconds);
    if (ok) {
        ended_ = false;
        Show();
    }
    // The new thread starts from the position just sought; when paused, Play starts it instead.
    if (playing_ && decodingThreads()) StartThread();
    return ok;
}

void VideoPlayback::Show() {
    // An unchanged serial means the same picture, so it isn't published again.
    if (decoder_->pictureSerial() == shownSerial_) return;
    shownSerial_ = decoder_->pictureSerial();
    const Picture& p = decoder_->picture();
    LivePictures::Publish(pictureName_, p.width, p.height, p.rgba.data());
}

void VideoPlayback::EveryFrame() {
    if (!playing_ || !isOpen() || GameClock::frameCount() == playFrame_) return;
    const double seconds = gameClock ? GameClock::frameTime() : GameClock::realFrameTime();
    if (thread_) {
        EveryFrameOnThread(seconds);
        return;
    }
    decoder_->SetLooping(loop);
    decoder_->Advance(seconds, kMaxFramesPerFrame);
    Show();
    if (decoder_->finished()) End();
}

void VideoPlayback::EveryFrameOnThread(double seconds) {
    if (seconds > 0) timeline_ += seconds;
    if (thread_->TakeDue(timeline_, shown_))
        LivePictures::Publish(pictureName_, shown_.picture.width, shown_.picture.height,
                              shown_.picture.rgba.data());
    if (!thread_->Ended(timeline_)) return;
    // Joins the thread before End reads the decoder's error.
    StopThread();
    End();
}

// The state is set before the handler runs, so a handler that calls Play finds ended_ true and
// starts again from the beginning.
void VideoPlayback::End() {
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
    // The thread uses the decoder, so it must be gone before the decoder is released.
    StopThread();
    playing_ = false;
    decoder_.reset();
    if (!pictureName_.empty()) LivePictures::Remove(pictureName_);
    // Keeps the destructor from removing the picture a second time and makes a later Open pick a
    // new name.
    pictureName_.clear();
}

}  // namespace sluice
