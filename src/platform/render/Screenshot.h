#pragma once
// Rendering without a window: the current frame painted by SDL's software renderer into a
// pixel buffer, for screenshots, tests and benchmarks. Needs no display.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/DrawList.h"

namespace sluice {

class Engine;

class OffscreenFrame {
  public:
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool ok() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Builds and paints what the engine's scenes show right now.
    bool Render(Engine& engine);
    // A pixel of the last frame; (0, 0) is the top-left corner, as in the PNG.
    Color Pixel(int x, int y) const;
    // The last frame as RGBA bytes, rows from the top, every alpha 255 (a video frame); black
    // before the first Render.
    void ReadOpaqueRgba(std::vector<std::uint8_t>& rgba) const;
    bool SavePng(const std::string& path) const;
    // Where the last frame's texts were painted, and everything it drew, in order.
    const std::vector<PaintedText>& PaintedTexts() const;
    const DrawList& Drawn() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

// Renders the current frame at width x height and writes it as a PNG; false on failure.
bool SaveScreenshot(Engine& engine, const std::string& pngPath, int width, int height);

// Reads a PNG as RGBA rows from the top; false when it cannot be read.
bool LoadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace sluice
