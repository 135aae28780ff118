#pragma once
// Decodes a video file into RGBA pictures, one frame at a time, on the caller's thread.
//
// The decoder keeps a play position in seconds from the first frame. The caller moves it on
// with Advance by the time that passed on whichever clock it plays by (the game's unscaled
// clock normally), and the picture is always the frame due at that position. Nothing runs
// in the background and no clock is read here, so the same calls give the same pictures.
//
// Only MP4/QuickTime and Matroska/WebM files are read, from a stored file or a game asset,
// through SDL's streams: references inside a file never open other files or addresses. A file that
// cannot be opened, holds no video or yields no picture fails Open with a reason in error(); data
// that breaks off later ends playback early (error() says why), never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/ProceduralArt.h"

struct SDL_RWops;

namespace sluice {

class AssetReader;

// What a file may ask of the decoder, checked at Open before any frame is decoded.
struct VideoLimits {
    int longSide = 4096;         // pixels, the longer of width and height
    int shortSide = 4096;        // pixels, the shorter
    double framesPerSecond = 0;  // nominal and measured over the file; 0: any
};

class VideoDecoder {
  public:
    // Largest picture side accepted from a file and produced, in pixels.
    static constexpr int kMaxSide = 4096;
    // Frames one Advance may decode by default (a long jump on a long file is cut short).
    static constexpr int kMaxFramesPerCall = 4096;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and decodes its first frame, scaled to width x height pixels (0 for
    // either: the video's own size). False, with error() set, when nothing can be shown.
    bool Open(const std::string& path, int width = 0, int height = 0);
    // The same for a game asset.
    bool Open(const AssetReader& assets, std::string_view name, int width = 0, int height = 0);
    void Close();
    bool isOpen() const;
    // Why the last Open failed or playback broke off; empty when all went well.
    const std::string& error() const { return error_; }

    int videoWidth() const;  // the file's picture size
    int videoHeight() const;
    int width() const { return picture_.width; }  // the decoded pictures' size
    int height() const { return picture_.height; }
    double duration() const;   // seconds of one pass
    double frameRate() const;  // frames per second (nominal)

    // Applies to the next Open.
    void SetLimits(const VideoLimits& limits) { limits_ = limits; }

    // At the end of a pass a looping decoder starts again from the first frame.
    void SetLooping(bool loop) { looping_ = loop; }
    bool looping() const { return looping_; }

    // Moves the play position on by seconds (negative counts as 0) and decodes up to the
    // frame due then, at most maxFrames of them: when more are due the rest are dropped, the
    // position going back to the next frame's time, so a player that cannot keep up falls
    // behind instead of spending its frame catching up. True when the picture changed.
    bool Advance(double seconds, int maxFrames = kMaxFramesPerCall);
    // Jumps to a position in [0, duration]; true when the frame due there could be shown.
    bool Seek(double seconds);
    double position() const { return position_; }
    // The last frame has been shown for its time and the decoder does not loop (or the data
    // broke off).
    bool finished() const { return finished_; }
    int passesCompleted() const { return passes_; }

    // For a decoding thread that reads ahead of the player: decodes the frame after the last
    // one, in the file's order, into `picture`, with `time` on a timeline that starts at the
    // current pass (Open and Seek start it again) and goes on across the passes of a looping
    // decoder. Frames whose following frame is due by `dueBy` are passed over unconverted.
    // Leaves picture(), position() and pictureSerial() alone. False once there are no more
    // frames: finished() is then true and `time` says when the last one ends (0 when the data
    // broke off, error() says why).
    bool DecodeFollowing(double dueBy, Picture& picture, double& time);

    // The frame at the current position: RGBA rows from the top, straight alpha (opaque).
    const Picture& picture() const { return picture_; }
    // Increases each time picture() changes.
    std::uint64_t pictureSerial() const { return serial_; }
    // Frames decoded since Open, including those passed over without being shown.
    std::uint64_t framesDecoded() const { return decoded_; }

  private:
    struct Impl;
    bool OpenStream(SDL_RWops* stream, int width, int height);  // takes the stream over
    bool Fail(std::string reason);
    bool Restart();
    void Convert();
    bool ConvertInto(const void* frame, Picture& picture);

    std::unique_ptr<Impl> impl_;
    VideoLimits limits_;
    std::string error_;
    Picture picture_;
    double position_ = 0;
    double followingOffset_ = 0;  // where the current pass starts on DecodeFollowing's timeline
    bool looping_ = false;
    bool finished_ = false;
    int passes_ = 0;
    std::uint64_t serial_ = 0;
    std::uint64_t decoded_ = 0;
};

}  // namespace sluice
