/*
 * Turns particle positions and boxes into a shaded, translucent picture by way of a coarse grid of
 * field values. Render sizes and clears the buffers, then runs Splat, Blur, Fill and Shade in that
 * order, each working on what the one before left in field_. Splat and Fill only add to the field,
 * so particles and pools that touch merge into one body, and Shade interpolates the field at
 * target pixels and writes colours into pixels_. AlphaAt and BlendOver read the picture of the
 * latest Render.
 */
#include "platform/render/LiquidLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sluice {
namespace {

constexpr int kCellPixels = 4;  // the field has a quarter of the target's resolution
constexpr float kEdge = 0.08f;  // half width of the soft edge, in field value

// Clamps each channel to 0..1 and rounds to the nearest byte, so 0.5 gives 128. The bytes are
// copied into the integer so that R comes first in memory whatever the byte order of the machine.
std::uint32_t Pack(float r, float g, float b, float a) {
    auto c = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(c(r)), static_cast<std::uint8_t>(c(g)),
                                   static_cast<std::uint8_t>(c(b)),
                                   static_cast<std::uint8_t>(c(a))};
    std::uint32_t out;
    std::memcpy(&out, bytes, 4);
    return out;
}

// Ramps from 0 at e0 to 1 at e1 with no slope at either end. The two edges must differ, because
// their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void LiquidLayer::Render(std::span<const Vec2> points, const LiquidView& view, int width,
                         int height, const LiquidStyle& style, std::span<const LiquidPool> pools) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cellPixels_ = kCellPixels;
    // One sample more than the cells that cover the width, so that each pixel lies between two
    // samples: a width of 10 gives 4 samples, at pixels 0, 4, 8 and 12.
    fieldW_ = (width_ + kCellPixels - 1) / kCellPixels + 1;
    fieldH_ = (height_ + kCellPixels - 1) / kCellPixels + 1;
    field_.assign(static_cast<std::size_t>(fieldW_ * fieldH_), 0.0f);
    // Shade skips pixels outside the body, so they must start out transparent.
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0u);
    if (width_ == 0 || height_ == 0) return;
    Splat(points, view, style);
    Blur();
    // After the blur: a pool's edge is already smooth, and blurred its depth would bleed out.
    Fill(pools, view, style);
    Shade(style);
}

void LiquidLayer::Splat(std::span<const Vec2> points, const LiquidView& view,
                        const LiquidStyle& style) {
    // Field sample (i, j) sits at target pixel (i * cell, j * cell) from the top-left.
    const float radius = std::max(0.5f, style.splatRadius * view.pixelsPerUnit / cellPixels_);
    // The radius is counted in field samples: the default style and view give 0.15 * 100 / 4 =
    // 3.75.
    const float inv2 = 1.0f / (radius * radius);
    const int reach = static_cast<int>(std::ceil(radius));
    for (Vec2 p : points) {
        const float px = (p.x - view.worldAtOrigin.x) * view.pixelsPerUnit;
        const float py =
            static_cast<float>(height_) - (p.y - view.worldAtOrigin.y) * view.pixelsPerUnit;
        const float fx = px / cellPixels_, fy = py / cellPixels_;
        // Written as a negated test so that a NaN coordinate is skipped too, before the casts to
        // int below.
        if (!(fx > -radius && fy > -radius && fx < static_cast<float>(fieldW_) + radius &&
              fy < static_cast<float>(fieldH_) + radius))
            continue;
        const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
        const int x0 = std::max(0, cx - reach), x1 = std::min(fieldW_ - 1, cx + reach + 1);
        const int y0 = std::max(0, cy - reach), y1 = std::min(fieldH_ - 1, cy + reach + 1);
        for (int j = y0; j <= y1; ++j) {
            const float dy = static_cast<float>(j) - fy;
            float* row = field_.data() + static_cast<std::size_t>(j * fieldW_);
            for (int i = x0; i <= x1; ++i) {
                const float dx = static_cast<float>(i) - fx;
                // Falls from 1 at the particle to 0 at the radius; squared, it is about 0.56 at
                // half the radius and flattens out at the rim. Overlapping particles add up.
                const float q = 1 - (dx * dx + dy * dy) * inv2;
                if (q > 0) row[i] += q * q;
            }
        }
    }
}

void LiquidLayer::Fill(std::span<const LiquidPool> pools, const LiquidView& view,
                       const LiquidStyle& style) {
    // A pool is solid body from its floor to its surface, a little above the threshold at
    // the surface and as deep as the body gets a depth unit below it, so that it takes the
    // same colours as water of particles; its edges are covered in proportion, so they are
    // smooth at the field's coarse resolution.
    constexpr float kDepthUnits = 0.8f;  // world units from the surface to the deepest colour
    const float scale = view.pixelsPerUnit / cellPixels_;  // field samples per world unit
    for (const LiquidPool& pool : pools) {
        if (!(pool.upper.x > pool.lower.x && pool.upper.y > pool.lower.y)) continue;
        // Field coordinates, y down.
        const float left = (pool.lower.x - view.worldAtOrigin.x) * scale;
        const float right = (pool.upper.x - view.worldAtOrigin.x) * scale;
        const float top = (static_cast<float>(height_) -
                           (pool.upper.y - view.worldAtOrigin.y) * view.pixelsPerUnit) /
                          cellPixels_;
        const float bottom = (static_cast<float>(height_) -
                              (pool.lower.y - view.worldAtOrigin.y) * view.pixelsPerUnit) /
                             cellPixels_;
        const int i0 = std::max(0, static_cast<int>(std::floor(left))),
                  i1 = std::min(fieldW_ - 1, static_cast<int>(std::ceil(right)));
        const int j0 = std::max(0, static_cast<int>(std::floor(top))),
                  j1 = std::min(fieldH_ - 1, static_cast<int>(std::ceil(bottom)));
        // Share of a sample covered along one axis: 0.5 exactly on an edge of a wide box, 1 from
        // half a sample inside and 0 from half a sample outside.
        auto cover = [](float from, float to, float at) {
            return std::clamp(std::min(at - from, to - at) + 0.5f, 0.0f, 1.0f);
        };
        for (int j = j0; j <= j1; ++j) {
            const float y = static_cast<float>(j);
            // With the default style the value is 0.51 at the surface and reaches 2.51 once the
            // depth is 0.8 world units, which is 20 samples at 100 pixels per unit.
            const float depth = std::max(0.0f, (y - top) / (scale * kDepthUnits));
            const float value =
                style.threshold + 2 * kEdge + style.depthSpan * std::min(1.0f, depth);
            const float cy = cover(top, bottom, y);
            if (cy <= 0) continue;
            float* row = field_.data() + static_cast<std::size_t>(j * fieldW_);
            for (int i = i0; i <= i1; ++i) {
                const float c = cy * cover(left, right, static_cast<float>(i));
                if (c > 0) row[i] += value * c;
            }
        }
    }
}

void LiquidLayer::Blur() {
    // One pass of a 1-2-1 kernel each way softens the particles' bumps.
    scratch_.resize(field_.size());
    // The first pass works along rows into scratch_ and the second down columns back into field_,
    // so neither reads values it has already overwritten. Neighbours past the border repeat the
    // border sample, which keeps a constant field constant. A lone 1 ends up as 0.25 with 0.125
    // beside it.
    for (int j = 0; j < fieldH_; ++j) {
        const float* in = field_.data() + static_cast<std::size_t>(j * fieldW_);
        float* out = scratch_.data() + static_cast<std::size_t>(j * fieldW_);
        for (int i = 0; i < fieldW_; ++i) {
            const float l = in[std::max(0, i - 1)], r = in[std::min(fieldW_ - 1, i + 1)];
            out[i] = 0.25f * l + 0.5f * in[i] + 0.25f * r;
        }
    }
    for (int j = 0; j < fieldH_; ++j) {
        const float* up = scratch_.data() + static_cast<std::size_t>(std::max(0, j - 1) * fieldW_);
        const float* mid = scratch_.data() + static_cast<std::size_t>(j * fieldW_);
        const float* down =
            scratch_.data() + static_cast<std::size_t>(std::min(fieldH_ - 1, j + 1) * fieldW_);
        float* out = field_.data() + static_cast<std::size_t>(j * fieldW_);
        for (int i = 0; i < fieldW_; ++i) out[i] = 0.25f * up[i] + 0.5f * mid[i] + 0.25f * down[i];
    }
}

void LiquidLayer::Shade(const LiquidStyle& style) {
    const float t = style.threshold;
    const float low = t - kEdge;
    const float inv = 1.0f / cellPixels_;
    for (int cj = 0; cj + 1 < fieldH_; ++cj) {
        const float* r0 = field_.data() + static_cast<std::size_t>(cj * fieldW_);
        const float* r1 = r0 + fieldW_;
        for (int ci = 0; ci + 1 < fieldW_; ++ci) {
            const float f00 = r0[ci], f10 = r0[ci + 1], f01 = r1[ci], f11 = r1[ci + 1];
            if (std::max({f00, f10, f01, f11}) < low) continue;  // nothing of the body here
            // Upward slope of the field: the rim light comes from above.
            const float slopeUp = (f00 + f10) - (f01 + f11);
            const float gx = (f10 + f11) - (f00 + f01);
            // The tiny addend keeps the division below finite where the field is flat.
            const float slope = std::sqrt(slopeUp * slopeUp + gx * gx) + 1e-6f;
            // 1 where the field grows straight downward, as on the top edge of the body, and 0.35
            // on its sides and underside.
            const float facing = 0.35f + 0.65f * std::max(0.0f, -slopeUp / slope);
            for (int py = 0; py < kCellPixels; ++py) {
                const int y = cj * kCellPixels + py;
                // The last cells can reach past the picture: at a height of 10 the third row of
                // cells spans pixels 8 to 11.
                if (y >= height_) break;
                const float v = static_cast<float>(py) * inv;
                std::uint32_t* out = pixels_.data() + static_cast<std::size_t>(y * width_);
                for (int px = 0; px < kCellPixels; ++px) {
                    const int x = ci * kCellPixels + px;
                    if (x >= width_) break;
                    const float u = static_cast<float>(px) * inv;
                    const float f =
                        (f00 * (1 - u) + f10 * u) * (1 - v) + (f01 * (1 - u) + f11 * u) * v;
                    if (f < low) continue;
                    const float body = Smooth(low, t + kEdge, f);
                    const float depth = Smooth(t, t + style.depthSpan, f);
                    const float band = (f - t) / (3 * kEdge);
                    // Peaks where the field equals the threshold and falls to about 0.37 once it
                    // is 0.24 away; the factor body fades it out at the outside edge.
                    const float rim = std::exp(-band * band) * facing * body;
                    const Color& a = style.surface;
                    const Color& b = style.deep;
                    float cr = Lerp(a.r, b.r, depth), cg = Lerp(a.g, b.g, depth),
                          cb = Lerp(a.b, b.b, depth);
                    cr = Lerp(cr, style.rim.r, rim);
                    cg = Lerp(cg, style.rim.g, rim);
                    cb = Lerp(cb, style.rim.b, rim);
                    const float alpha = body * Lerp(style.opacity, 1.0f, rim);
                    out[x] = Pack(cr * alpha, cg * alpha, cb * alpha, alpha);
                }
            }
        }
    }
}

int LiquidLayer::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are stored from the top while y counts up, so y = 0 reads the last row.
    const std::uint32_t p = pixels_[static_cast<std::size_t>((height_ - 1 - y) * width_ + x)];
    std::uint8_t bytes[4];
    std::memcpy(bytes, &p, 4);
    return bytes[3];
}

void LiquidLayer::BlendOver(std::span<std::uint32_t> frame) const {
    const std::size_t n = std::min(frame.size(), pixels_.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t src[4], dst[4];
        std::memcpy(src, &pixels_[i], 4);
        if (src[3] == 0) continue;
        std::memcpy(dst, &frame[i], 4);
        // Source over with premultiplied colour: a source byte 64 with alpha 128 over 200 gives 64
        // + (200 * 127 + 127) / 255 = 164. Adding 127 rounds to nearest. The sum fits in a byte as
        // long as the source colour is no larger than its alpha.
        const int keep = 255 - src[3];
        for (int c = 0; c < 3; ++c)
            dst[c] = static_cast<std::uint8_t>(src[c] + (dst[c] * keep + 127) / 255);
        dst[3] = static_cast<std::uint8_t>(src[3] + (dst[3] * keep + 127) / 255);
        std::memcpy(&frame[i], dst, 4);
    }
}

}  // namespace sluice
