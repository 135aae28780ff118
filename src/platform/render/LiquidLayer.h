#pragma once
// Draws particle water as one body of liquid: every particle is splatted with a soft round
// kernel into a low-resolution field (a quarter of the target's size per side), the field
// is blurred once and thresholded, and the body is shaded with a rim light along its edge,
// slight translucency and a colour that deepens away from the surface. The same picture
// serves the window (uploaded as a texture) and headless screenshots.
//
// Units: particle positions in world units; the view maps world units to target pixels
// (origin bottom-left, y up, as DrawList). The picture is 8-bit R, G, B, A bytes in memory
// order, rows from the top, premultiplied by alpha so it can be laid over the frame as it is.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace sluice {

struct LiquidStyle {
    Color surface{0.55f, 0.85f, 1.0f, 1};  // near the edge
    Color deep{0.05f, 0.35f, 0.85f, 1};    // far inside the body
    Color rim{0.92f, 0.98f, 1.0f, 1};      // edge highlight
    float opacity = 0.82f;                 // of the body (the rim is fully opaque)
    float splatRadius = 0.15f;             // world units, the kernel's reach
    float threshold = 0.35f;               // field value of the surface (1 = one particle's peak)
    float depthSpan = 2.0f;                // field value above the surface where it is deepest
};

// A box of liquid drawn whole (a container's fill), world units.
struct LiquidPool {
    Vec2 lower, upper;
};

struct LiquidView {
    Vec2 worldAtOrigin;  // world point at target pixel (0, 0), bottom-left
    float pixelsPerUnit = 100;
};

class LiquidLayer {
  public:
    // Builds the picture of the points, and of the pools merged with them into one body,
    // for a target of width x height pixels. Reuses its buffers, so a layer drawn every
    // frame allocates only when the size grows.
    void Render(std::span<const Vec2> points, const LiquidView& view, int width, int height,
                const LiquidStyle& style = {}, std::span<const LiquidPool> pools = {});

    int width() const { return width_; }
    int height() const { return height_; }
    // width x height RGBA pixels, rows from the top, premultiplied alpha.
    std::span<const std::uint32_t> pixels() const { return pixels_; }
    // Alpha (0..255) of target pixel (x, y) with y up; 0 outside.
    int AlphaAt(int x, int y) const;

    // Lays the picture over an RGBA frame of the same size (rows from the top).
    void BlendOver(std::span<std::uint32_t> frame) const;

  private:
    void Splat(std::span<const Vec2> points, const LiquidView& view, const LiquidStyle& style);
    void Fill(std::span<const LiquidPool> pools, const LiquidView& view, const LiquidStyle& style);
    void Blur();
    void Shade(const LiquidStyle& style);

    int width_ = 0, height_ = 0;
    int fieldW_ = 0, fieldH_ = 0;
    float cellPixels_ = 4;
    std::vector<float> field_, scratch_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace sluice
