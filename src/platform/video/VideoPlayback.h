#pragma once
// Plays a video file into a live picture (render/LivePictures.h) shown by a PictureImage: the
// `target`, or else a PictureImage on the same object. Everything runs on the main thread: Open
// decodes the first frame at once, and while playing, each frame moves the video on by that
// frame's time on the unscaled clock (a paused game keeps its videos running), or on the game
// clock when `gameClock` is set. Playback starts counting on the frame after Play. A game
// frame decodes at most kMaxFramesPerFrame video frames; a video that falls behind drops the
// time it missed instead of catching up. Files bigger or faster than kLimits never open.
//
// A file that cannot be opened or decoded makes Open return false with error() set (and a
// log line); data that breaks off during playback ends it as if the video had ended.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/video/VideoDecoder.h"

namespace sluice {

class PictureImage;
class VideoDecoder;

class VideoPlayback : public ComponentOf<VideoPlayback> {
  public:
    // What a house video needs: bigger or faster files are refused at Open.
    static constexpr VideoLimits kLimits{1920, 1080, 60};
    // Frames decoded in one game frame at most; a video that cannot keep up drops frames.
    static constexpr int kMaxFramesPerFrame = 2;

    std::string file;          // path of the video
    bool loop = false;         // start again at the end instead of ending
    bool gameClock = false;    // advance by the scaled game clock instead of the unscaled one
    Ref<PictureImage> target;  // where the picture shows; null: the PictureImage on this object
    // Once each time playback ends (never while looping), after the last frame has had its time.
    std::function<void(VideoPlayback&)> onEnded;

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
    // The live picture's name, set as the target's texture on Open.
    const std::string& pictureName() const { return pictureName_; }

    void EveryFrame() override;
    void OnDestroyed() override;

  private:
    void Show();
    PictureImage* Target() const;

    std::unique_ptr<VideoDecoder> decoder_;
    std::string pictureName_;
    std::string error_;
    bool playing_ = false;
    bool ended_ = false;
    std::uint64_t playFrame_ = 0;  // frame count when Play was called
    std::uint64_t shownSerial_ = 0;
};

}  // namespace sluice
