#pragma once
// Draws particle water as one body of liquid. Every particle is splatted into a low-resolution
// field as a capsule stretched along its velocity, so a fast stream of spaced drops reads as
// one continuous jet of even width; the field is blurred once and its surface (a threshold)
// gives the body. The body is shaded as a glossy height field: a colour that deepens with
// depth below the surface, a lighter core where it is thin, a rim light on edges facing up, a
// specular highlight, foam where drops of very different speeds mix (a broken surface), and
// some transparency. The edge is soft over a fixed width in world units and every look is
// measured in particle radii, so a lone drop and a crowd look alike at any zoom (a lone drop
// is a small glossy bead, never a hollow ring). The same picture serves the window (uploaded
// as a texture) and headless screenshots.
//
// Units: particle positions in world units, velocities in world units per second; the view
// maps world units to target pixels (origin bottom-left, y up, as DrawList). The picture is
// 8-bit R, G, B, A bytes in memory order, rows from the top, premultiplied by alpha so it can
// be laid over the frame as it is.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ParticleFluid.h"

namespace sluice {

// Lower quality draws the field coarser and leaves out foam, for slow devices.
enum class LiquidQuality { Low, Medium, High };

struct LiquidStyle {
    Color surface{0.55f, 0.85f, 1.0f, 1};  // just below the surface and in thin water
    Color deep{0.05f, 0.35f, 0.85f, 1};    // a depth unit or more below the surface
    Color rim{0.92f, 0.98f, 1.0f, 1};      // light along edges facing up
    Color foam{0.96f, 0.99f, 1.0f, 1};     // where the surface is broken
    float opacity = 0.72f;                 // of the body just below the surface
    float deepOpacity = 0.9f;              // of the body deep down
    float splatRadius = 0.15f;             // world units, the kernel's reach
    float threshold = 0.35f;               // field value of the surface (1 = one particle's peak)
    float depthSpan = 2.0f;                // field value above the surface where it is deepest
    float depthUnits = 0.8f;               // world units below the surface to the deepest colour
    float stretchTime = 0.03f;             // seconds of motion a drop's splat is stretched over
    float maxStretch = 0.45f;              // world units, the longest stretch
    float edgeSoftness = 0.03f;            // world units over which the edge fades out
    // A crust of dark plates over the body with glowing cracks between them (lava): how much
    // of the crust's colour covers a plate at the surface (0: no crust) and the plates' size
    // in world units. The plates lie still in the world.
    Color crust{0, 0, 0, 0};
    float crustUnits = 0.22f;
};

// The light colour of a kind's spray, splashes and the cannon's mist (water's light blue).
Color SprayColorOf(LiquidKind kind);

struct LiquidParticle {
    Vec2 position;
    Vec2 velocity;
};

// Liquid drawn whole (a container's fill): the box lower..upper in the container's own frame,
// turned by rotation degrees (counter-clockwise) about pivot, world units. The surface is the
// box's top moved by the offsets in surface, spread evenly across the width (none: flat);
// the liquid never rises past the top by more than its offsets say.
struct LiquidPool {
    Vec2 lower, upper;
    Vec2 pivot{};
    float rotation = 0;
    std::span<const float> surface{};
};

struct LiquidView {
    Vec2 worldAtOrigin;  // world point at target pixel (0, 0), bottom-left
    float pixelsPerUnit = 100;
};

class LiquidLayer {
  public:
    // Builds the picture of the particles, and of the pools merged with them into one body,
    // for a target of width x height pixels. Reuses its buffers, so a layer drawn every
    // frame allocates only when the size grows.
    void Render(std::span<const LiquidParticle> particles, const LiquidView& view, int width,
                int height, const LiquidStyle& style = {}, std::span<const LiquidPool> pools = {},
                LiquidQuality quality = LiquidQuality::High);
    // Particles at rest.
    void Render(std::span<const Vec2> points, const LiquidView& view, int width, int height,
                const LiquidStyle& style = {}, std::span<const LiquidPool> pools = {},
                LiquidQuality quality = LiquidQuality::High);

    int width() const { return width_; }
    int height() const { return height_; }
    // Target pixels per field sample of the last picture.
    int cellPixels() const { return cellPixels_; }
    // width x height RGBA pixels, rows from the top, premultiplied alpha.
    std::span<const std::uint32_t> pixels() const { return pixels_; }
    // Alpha (0..255) of target pixel (x, y) with y up; 0 outside.
    int AlphaAt(int x, int y) const;
    // Red, green, blue (0..255, not premultiplied) of target pixel (x, y) with y up.
    Color ColorAt(int x, int y) const;

    // Lays the picture over an RGBA frame of the same size (rows from the top).
    void BlendOver(std::span<std::uint32_t> frame) const;

  private:
    struct Sample {
        float r, g, b, opacity, sharpness;
    };
    void Splat(std::span<const LiquidParticle> particles, const LiquidView& view,
               const LiquidStyle& style, bool motion);
    void Fill(std::span<const LiquidPool> pools, const LiquidView& view, const LiquidStyle& style);
    void Blur(std::vector<float>& field);
    void Depth(const LiquidView& view, const LiquidStyle& style);
    void ShadeSamples(const LiquidView& view, const LiquidStyle& style, bool motion);
    void Paint(const LiquidStyle& style);

    int width_ = 0, height_ = 0;
    int fieldW_ = 0, fieldH_ = 0;
    int cellPixels_ = 4;
    float radiusCells_ = 2;
    int rowLow_ = 0, rowHigh_ = -1;  // field rows the passes after the splat work on
    std::vector<float> field_, scratch_;
    std::vector<float> smooth_;  // the field blurred further, for the highlight's slope
    std::vector<float> momentumX_, momentumY_, energy_;  // velocity moments, for foam
    std::vector<float> weight_;                          // the particles' field before the blur
    std::vector<float> depth_;                           // 0 at the surface .. 1 deep
    std::vector<float> thin_;  // 1 where the body is narrow (a jet, a drop), 0 where wide
    // Runs of body samples through a sample in four directions, for thin_.
    struct Runs {
        std::uint16_t across = 0, down = 0, diagonal = 0, antidiagonal = 0;
    };
    std::vector<Runs> runs_;
    std::vector<Sample> samples_;
    std::vector<LiquidParticle> still_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace sluice
