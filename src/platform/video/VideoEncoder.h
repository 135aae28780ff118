#pragma once
// Writes RGBA pictures as an MP4 video: H.264 (libx264) when this FFmpeg has it, otherwise
// MPEG-4 Part 2. For the project's own tools and tests (the splash movie, test clips); the
// game itself only plays videos.
#include <cstdint>
#include <memory>
#include <string>

namespace sluice {

struct VideoEncoderSettings {
    int width = 0, height = 0;  // pixels, even numbers
    int framesPerSecond = 30;
    int quality = 28;        // H.264 constant rate factor: lower is larger and finer
    bool moovFirst = false;  // the index ahead of the frames (plays while it downloads)
    bool preferH264 = true;
};

class VideoEncoder {
  public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Creates (or replaces) the file. False, with error() set, when it cannot.
    bool Open(const std::string& path, const VideoEncoderSettings& settings);
    // Appends one frame: width x height RGBA pixels, rows from the top, tightly packed.
    bool AddFrame(const std::uint8_t* rgba);
    // Writes the frames still held by the encoder and the file's index, and closes it.
    bool Finish();

    const std::string& error() const { return error_; }
    // The encoder in use ("libx264" or "mpeg4"); empty before Open.
    const std::string& codecName() const { return codecName_; }
    int framesWritten() const { return frames_; }

  private:
    struct Impl;
    bool Fail(std::string reason);
    bool Drain();  // writes the packets the encoder has ready

    std::unique_ptr<Impl> impl_;
    std::string error_;
    std::string codecName_;
    int frames_ = 0;
};

}  // namespace sluice
