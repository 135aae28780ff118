#pragma once
// Plays a video file into a live picture (render/LivePictures.h) shown by a PictureImage: the
// `target`, or else a PictureImage on the same object. Open decodes the first frame at once,
// and while playing, each frame moves the video on by that frame's time on the unscaled clock
// (a paused game keeps its videos running), or on the game clock when `gameClock` is set.
// Playback starts counting on the frame after Play. Files bigger or faster than kLimits never
// open.
//
// Two ways of decoding. Synchronous (the default: headless runs, tests and screenshots, where
// the same input gives the same pictures): the frame's own thread decodes at most
// kMaxFramesPerFrame video frames, and a video that falls behind drops the time it missed.
// On a thread (the window, SetDecodingThreads): a thread per playing video decodes ahead into
// a small queue; each frame shows the newest picture whose time has come and drops older ones,
// never waiting on the decoder (the last picture stays until one is ready).
//
// A file that cannot be opened or decoded makes Open return false with error() set (and a
// log line); data that breaks off during playback ends it as if the video had ended.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoDecodingThread.h"

namespace sluice {

class PictureImage;
class VideoDecoder;

class VideoPlayback : public ComponentOf<VideoPlayback> {
  public:
    // What a house video needs: bigger or faster files are refused at Open.
    static constexpr VideoLimits kLimits{1920, 1080, 60};
    // Frames decoded in one game frame at most; a video that cannot keep up drops frames.
    static constexpr int kMaxFramesPerFrame = 2;

    std::string file;          // path of the video (a stored file), or its asset name
    bool asset = false;        // file names a game asset (AssetReader::Current())
    bool loop = false;         // start again at the end instead of ending
    bool gameClock = false;    // advance by the scaled game clock instead of the unscaled one
    Ref<PictureImage> target;  // where the picture shows; null: the PictureImage on this object
    // Once each time playback ends (never while looping), after the last frame has had its time.
    std::function<void(VideoPlayback&)> onEnded;

    // Whether videos that start playing from now on decode on a thread of their own.
    static void SetDecodingThreads(bool on);
    static bool decodingThreads();

    // Runs on the decoding thread before each frame it decodes (tests hold the decoder here).
    std::function<void()> beforeDecoding;

    VideoPlayback();
    VideoPlayback(const VideoPlayback& other);  // copies the settings, not the open file
    ~VideoPlayback() override;

    // Opens `file`, shows its first frame and stays at the start. False when it cannot.
    bool Open();
    bool isOpen() const;
    // Opens first when needed, then plays from the current position. False when not open.
    bool Play();
    void Pause();
    // Stops and goes back to the first frame.
    void Stop();
    bool playing() const { return playing_; }
    bool ended() const { return ended_; }

    // Seconds from the first frame.
    double position() const;
    bool SeekTo(double seconds);
    double duration() const;
    int videoWidth() const;
    int videoHeight() const;
    const std::string& error() const { return error_; }
    // Frames the decoding thread decoded and the picture passed over (0 when synchronous).
    std::uint64_t framesDropped() const {
        return droppedBefore_ + (thread_ ? thread_->dropped() : 0);
    }
    // Waits (at most `limit` of real time) until the decoding thread has a frame queued more
    // than `ahead` seconds past the play position, a full queue, or no more frames; true at
    // once when decoding synchronously. For tests and benchmarks that need it ahead.
    bool WaitForDecoding(double ahead, std::chrono::milliseconds limit);
    // The live picture's name, set as the target's texture on Open.
    const std::string& pictureName() const { return pictureName_; }

    void EveryFrame() override;
    void OnDestroyed() override;

  private:
    void Show();
    void StartThread();
    void StopThread();
    void EveryFrameOnThread(double seconds);
    void End();
    PictureImage* Target() const;

    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<VideoDecodingThread> thread_;  // set while decoding on a thread
    DecodedFrame shown_;                           // the thread's picture on show
    std::uint64_t droppedBefore_ = 0;              // by decoding threads stopped since
    bool onThread_ = false;                        // the position is timeline_, not the decoder's
    double timeline_ = 0;                          // the play position on the thread's timeline
    double duration_ = 0;
    int videoWidth_ = 0;
    int videoHeight_ = 0;
    std::string pictureName_;
    std::string error_;
    bool playing_ = false;
    bool ended_ = false;
    std::uint64_t playFrame_ = 0;  // frame count when Play was called
    std::uint64_t shownSerial_ = 0;
};

}  // namespace sluice
