#pragma once
// Small videos the video tests make for themselves, once per test run, in a temporary folder
// that is removed at exit.
//
// The counting clip: 64x48 pixels, 10 frames a second, 20 frames (2 s). Frame i is grey
// 20 + 10 i all over, with a red 16x16 square in the top-left corner, so a decoded picture
// tells which frame it is and which way up it is.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/ProceduralArt.h"
#include "platform/video/VideoEncoder.h"

namespace sluice::testclips {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFps = 10;
constexpr int kFrames = 20;

inline int GreyOf(int frame) {
    return 20 + 10 * frame;
}

inline std::vector<std::uint8_t> CountingFrame(int frame) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            const bool red = x < 16 && y < 16;
            const auto g = static_cast<std::uint8_t>(GreyOf(frame));
            p[0] = red ? 255 : g;
            p[1] = red ? 0 : g;
            p[2] = red ? 0 : g;
            p[3] = 255;
        }
    return rgba;
}

class Folder {
  public:
    Folder()
        : path_(std::filesystem::temp_directory_path() /
                ("sluice_video_test_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline const Folder& TempFolder() {
    static Folder folder;
    return folder;
}

// Encodes frames frame(0) .. frame(frames - 1) into the temporary folder; empty when it fails.
template <typename FrameOf>
std::string EncodeClip(const std::string& name, const VideoEncoderSettings& s, int frames,
                       FrameOf frame) {
    const std::string path = TempFolder().File(name);
    VideoEncoder encoder;
    if (!encoder.Open(path, s)) return {};
    for (int i = 0; i < frames; ++i)
        if (!encoder.AddFrame(frame(i).data())) return {};
    return encoder.Finish() ? path : std::string{};
}

// Encodes the counting clip; moovFirst puts the file's index ahead of the frames.
inline std::string MakeCountingClip(const std::string& name, bool moovFirst) {
    VideoEncoderSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.framesPerSecond = kFps;
    s.quality = 12;
    s.moovFirst = moovFirst;
    return EncodeClip(name, s, kFrames, CountingFrame);
}

// A grey clip of any size and rate, for the limits a player sets.
inline std::string MakeGreyClip(const std::string& name, int width, int height, int fps,
                                int frames) {
    VideoEncoderSettings s;
    s.width = width;
    s.height = height;
    s.framesPerSecond = fps;
    const std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height * 4, 128);
    return EncodeClip(name, s, frames, [&grey](int) { return grey; });
}

// The counting clip with its index at the end (as the encoder writes it by default).
inline const std::string& CountingClip() {
    static const std::string path = MakeCountingClip("counting.mp4", false);
    return path;
}

// The counting clip with its index first.
inline const std::string& CountingClipIndexFirst() {
    static const std::string path = MakeCountingClip("counting_index_first.mp4", true);
    return path;
}

inline std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string WriteFile(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = TempFolder().File(name);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Which frame of the counting clip a picture shows (from its centre's grey), or -1.
inline int FrameShown(const Picture& p) {
    if (p.width <= 0 || p.height <= 0) return -1;
    const std::uint8_t* c =
        &p.rgba[(static_cast<std::size_t>(p.height / 2) * p.width + p.width / 2) * 4];
    return static_cast<int>(std::lround((c[1] - 20) / 10.0));
}

inline bool TopLeftIsRed(const Picture& p) {
    const std::uint8_t* c =
        &p.rgba[(static_cast<std::size_t>(p.height / 8) * p.width + p.width / 8) * 4];
    return c[0] > 200 && c[1] < 60 && c[2] < 60;
}

}  // namespace sluice::testclips
