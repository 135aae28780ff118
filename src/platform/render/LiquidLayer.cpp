#include "platform/render/LiquidLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sluice {
namespace {

constexpr float kEdge =
    0.08f;  // a pool's surface lies this far (in field value) above the threshold
constexpr float kRimWidth = 0.12f;  // of the rim light, in kernel radii
constexpr float kSharpest = 64.0f;  // edge sharpness cap, per unit of field value

// Values in 0..1; R, G, B, A in memory order.
std::uint32_t Pack(float r, float g, float b, float a) {
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(r * 255.0f + 0.5f), static_cast<std::uint8_t>(g * 255.0f + 0.5f),
        static_cast<std::uint8_t>(b * 255.0f + 0.5f), static_cast<std::uint8_t>(a * 255.0f + 0.5f)};
    std::uint32_t out;
    std::memcpy(&out, bytes, 4);
    return out;
}

// exp(-x2), cut off where it is below 1e-4 (and where expf would underflow slowly).
float Bell(float x2) {
    return x2 < 9.0f ? std::exp(-x2) : 0.0f;
}

// Ramps from 0 at e0 to 1 at e1 with no slope at either end. The two edges must differ, because
// their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Color SprayColorOf(LiquidKind kind) {
    switch (kind) {
        case LiquidKind::Lava:
            return {1.0f, 0.55f, 0.15f, 1};
        case LiquidKind::Poison:
            return {0.72f, 1.0f, 0.35f, 1};
        case LiquidKind::Coins:
            return {1.0f, 0.86f, 0.35f, 1};
        case LiquidKind::Water:
            break;
    }
    return {0.6f, 0.85f, 1, 1};
}

namespace {

// Smooth noise of 0..1 over the plane, one lattice cell per unit: the crust's plates.
float ValueNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    auto at = [](float cx, float cy) {
        auto h = static_cast<std::uint32_t>(static_cast<std::int32_t>(cx)) * 73856093u ^
                 static_cast<std::uint32_t>(static_cast<std::int32_t>(cy)) * 19349663u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xFFFFu) / 65535.0f;
    };
    const float tx = Smooth(0, 1, x - fx), ty = Smooth(0, 1, y - fy);
    const float a = at(fx, fy), b = at(fx + 1, fy), c = at(fx, fy + 1), d = at(fx + 1, fy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Field samples per target pixel side for the quality; finer where the view is zoomed out so
// a particle's kernel always spans a couple of samples.
int CellPixelsFor(LiquidQuality q, float radiusPixels) {
    const int base = q == LiquidQuality::Low ? 6 : q == LiquidQuality::Medium ? 4 : 3;
    return std::clamp(static_cast<int>(radiusPixels / 1.8f), 1, base);
}

// The half vector of the light (from the upper left, in front) and the eye (straight on).
struct Light {
    float x, y, z, flat;
};
Light MakeLight() {
    const float lx = -0.35f, ly = 0.6f, lz = 0.7f;
    const float l = std::sqrt(lx * lx + ly * ly + lz * lz);
    float hx = lx / l, hy = ly / l, hz = lz / l + 1;
    const float h = std::sqrt(hx * hx + hy * hy + hz * hz);
    hx /= h, hy /= h, hz /= h;
    float flat = hz * hz;  // a flat surface's highlight, hz^16, left out
    flat *= flat;
    flat *= flat;
    flat *= flat;
    return {hx, hy, hz, flat};
}
const Light kLight = MakeLight();

}  // namespace

void LiquidLayer::Render(std::span<const Vec2> points, const LiquidView& view, int width,
                         int height, const LiquidStyle& style, std::span<const LiquidPool> pools,
                         LiquidQuality quality) {
    still_.clear();
    still_.reserve(points.size());
    for (Vec2 p : points) still_.push_back({p, {}});
    Render(std::span<const LiquidParticle>(still_), view, width, height, style, pools, quality);
}

void LiquidLayer::Render(std::span<const LiquidParticle> particles, const LiquidView& view,
                         int width, int height, const LiquidStyle& style,
                         std::span<const LiquidPool> pools, LiquidQuality quality) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    const float radiusPixels = std::max(0.5f, style.splatRadius * view.pixelsPerUnit);
    cellPixels_ = CellPixelsFor(quality, radiusPixels);
    radiusCells_ = radiusPixels / static_cast<float>(cellPixels_);
    fieldW_ = (width_ + cellPixels_ - 1) / cellPixels_ + 1;
    fieldH_ = (height_ + cellPixels_ - 1) / cellPixels_ + 1;
    const std::size_t n = static_cast<std::size_t>(fieldW_) * static_cast<std::size_t>(fieldH_);
    const bool motion = quality != LiquidQuality::Low;
    field_.assign(n, 0.0f);
    if (motion) {
        momentumX_.assign(n, 0.0f);
        momentumY_.assign(n, 0.0f);
        energy_.assign(n, 0.0f);
    }
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
    if (width_ == 0 || height_ == 0 || (particles.empty() && pools.empty())) return;
    rowLow_ = fieldH_;
    rowHigh_ = -1;
    // Every pass works on the rows with liquid, and the few the blurs spread it to.
    auto widen = [&] {
        rowLow_ = std::max(0, rowLow_ - 4);
        rowHigh_ = std::min(fieldH_ - 1, rowHigh_ + 4);
    };
    Splat(particles, view, style, motion);
    if (motion) weight_ = field_;  // the velocity moments' own weights, unblurred
    if (rowHigh_ >= rowLow_) {
        widen();
        Blur(field_);
    }
    // After the blur: a pool's edge is already smooth, and blurred its depth would bleed out.
    Fill(pools, view, style);
    if (rowHigh_ < rowLow_) return;
    widen();
    smooth_ = field_;
    Blur(smooth_);
    Blur(smooth_);
    Depth(view, style);
    ShadeSamples(view, style, motion);
    Paint(style);
}

void LiquidLayer::Splat(std::span<const LiquidParticle> particles, const LiquidView& view,
                        const LiquidStyle& style, bool motion) {
    // Field sample (i, j) sits at the centre of target pixel (i * cell, j * cell) from the
    // top-left.
    const float cell = static_cast<float>(cellPixels_);
    const float toCells = view.pixelsPerUnit / cell;
    const float radius = radiusCells_;
    const float inv2 = 1.0f / (radius * radius);
    for (const LiquidParticle& p : particles) {
        const float fx = ((p.position.x - view.worldAtOrigin.x) * view.pixelsPerUnit - 0.5f) / cell;
        const float fy = (static_cast<float>(height_) -
                          (p.position.y - view.worldAtOrigin.y) * view.pixelsPerUnit - 0.5f) /
                         cell;
        // The capsule: a segment along the velocity (field y points down), centred on the drop.
        const float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
        const float length = std::min(speed * style.stretchTime, style.maxStretch) * toCells;
        float ax = 0, ay = 0;
        if (length > 0.05f && speed > 0) {
            ax = p.velocity.x / speed * length * 0.5f;
            ay = -p.velocity.y / speed * length * 0.5f;
        }
        const float reachX = radius + std::abs(ax), reachY = radius + std::abs(ay);
        if (!(fx > -reachX && fy > -reachY && fx < static_cast<float>(fieldW_) + reachX &&
              fy < static_cast<float>(fieldH_) + reachY))
            continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(fx - reachX)));
        const int x1 = std::min(fieldW_ - 1, static_cast<int>(std::ceil(fx + reachX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(fy - reachY)));
        const int y1 = std::min(fieldH_ - 1, static_cast<int>(std::ceil(fy + reachY)));
        rowLow_ = std::min(rowLow_, y0);
        rowHigh_ = std::max(rowHigh_, y1);
        const float segment2 = 4 * (ax * ax + ay * ay);
        const float invSegment2 = segment2 > 0 ? 1.0f / segment2 : 0.0f;
        const float sx = fx - ax, sy = fy - ay;  // the segment's start
        const bool moving = motion && speed > 0;
        for (int j = y0; j <= y1; ++j) {
            const std::size_t row = static_cast<std::size_t>(j) * static_cast<std::size_t>(fieldW_);
            float* out = field_.data() + row;
            for (int i = x0; i <= x1; ++i) {
                float dx = static_cast<float>(i) - sx, dy = static_cast<float>(j) - sy;
                if (invSegment2 > 0) {
                    const float t =
                        std::clamp((dx * 2 * ax + dy * 2 * ay) * invSegment2, 0.0f, 1.0f);
                    dx -= t * 2 * ax;
                    dy -= t * 2 * ay;
                }
                const float q = 1 - (dx * dx + dy * dy) * inv2;
                if (q <= 0) continue;
                const float w = q * q;
                out[i] += w;
                if (moving) {
                    momentumX_[row + static_cast<std::size_t>(i)] += w * p.velocity.x;
                    momentumY_[row + static_cast<std::size_t>(i)] += w * p.velocity.y;
                    energy_[row + static_cast<std::size_t>(i)] += w * speed * speed;
                }
            }
        }
    }
}

void LiquidLayer::Fill(std::span<const LiquidPool> pools, const LiquidView& view,
                       const LiquidStyle& style) {
    // A pool is solid body from its floor to its surface, as dense as a crowd of particles,
    // and level inside so that it shades flat; its edges are covered in proportion, so they
    // are smooth at the field's coarse resolution.
    const float cell = static_cast<float>(cellPixels_);
    const float scale = view.pixelsPerUnit / cell;  // field samples per world unit
    for (const LiquidPool& pool : pools) {
        if (!(pool.upper.x > pool.lower.x && pool.upper.y > pool.lower.y)) continue;
        float rise = 0;
        for (float s : pool.surface) rise = std::max(rise, s);
        // The turned box's bounds in world units, with room for waves above the top.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        const Vec2 corners[4] = {pool.lower,
                                 {pool.upper.x, pool.lower.y},
                                 {pool.lower.x, pool.upper.y + rise},
                                 {pool.upper.x, pool.upper.y + rise}};
        for (Vec2 c : corners) {
            const Vec2 w = pool.pivot + Rotate(c - pool.pivot, pool.rotation);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        const int i0 =
            std::max(0, static_cast<int>(std::floor((lo.x - view.worldAtOrigin.x) * scale)) - 1);
        const int i1 = std::min(
            fieldW_ - 1, static_cast<int>(std::ceil((hi.x - view.worldAtOrigin.x) * scale)) + 1);
        const float h = static_cast<float>(height_);
        const int j0 = std::max(
            0, static_cast<int>(
                   std::floor((h - (hi.y - view.worldAtOrigin.y) * view.pixelsPerUnit) / cell)) -
                   1);
        const int j1 = std::min(
            fieldH_ - 1, static_cast<int>(std::ceil(
                             (h - (lo.y - view.worldAtOrigin.y) * view.pixelsPerUnit) / cell)) +
                             1);
        const float width = pool.upper.x - pool.lower.x;
        const int columns = static_cast<int>(pool.surface.size());
        auto top = [&](float x) {
            if (columns == 0) return pool.upper.y;
            if (columns == 1) return pool.upper.y + pool.surface[0];
            const float u = std::clamp((x - pool.lower.x) / width, 0.0f, 1.0f) *
                            static_cast<float>(columns - 1);
            const int k = std::min(columns - 2, static_cast<int>(u));
            return pool.upper.y + Lerp(pool.surface[static_cast<std::size_t>(k)],
                                       pool.surface[static_cast<std::size_t>(k + 1)],
                                       u - static_cast<float>(k));
        };
        if (j0 <= j1 && i0 <= i1) {
            rowLow_ = std::min(rowLow_, j0);
            rowHigh_ = std::max(rowHigh_, j1);
        }
        for (int j = j0; j <= j1; ++j) {
            float* row =
                field_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(fieldW_);
            const float wy = view.worldAtOrigin.y +
                             (h - static_cast<float>(j) * cell - 0.5f) / view.pixelsPerUnit;
            for (int i = i0; i <= i1; ++i) {
                const Vec2 world{view.worldAtOrigin.x +
                                     (static_cast<float>(i) * cell + 0.5f) / view.pixelsPerUnit,
                                 wy};
                const Vec2 local = pool.pivot + Rotate(world - pool.pivot, -pool.rotation);
                const float surface = std::max(pool.lower.y, top(local.x));
                const float inside = std::min({local.x - pool.lower.x, pool.upper.x - local.x,
                                               local.y - pool.lower.y, surface - local.y});
                const float c = std::clamp(inside * scale + 0.5f, 0.0f, 1.0f);
                if (c <= 0) continue;
                row[i] += (style.threshold + 2 * kEdge + style.depthSpan) * c;
            }
        }
    }
}

void LiquidLayer::Blur(std::vector<float>& field) {
    // One pass of a 1-2-1 kernel each way softens the particles' bumps.
    scratch_.resize(field.size());
    const std::size_t w = static_cast<std::size_t>(fieldW_);
    for (int j = rowLow_; j <= rowHigh_; ++j) {
        const float* in = field.data() + static_cast<std::size_t>(j) * w;
        float* out = scratch_.data() + static_cast<std::size_t>(j) * w;
        out[0] = 0.75f * in[0] + 0.25f * in[std::min(fieldW_ - 1, 1)];
        for (int i = 1; i + 1 < fieldW_; ++i)
            out[i] = 0.25f * in[i - 1] + 0.5f * in[i] + 0.25f * in[i + 1];
        if (fieldW_ > 1) out[fieldW_ - 1] = 0.25f * in[fieldW_ - 2] + 0.75f * in[fieldW_ - 1];
    }
    for (int j = rowLow_; j <= rowHigh_; ++j) {
        // Rows beyond the range hold no liquid: its edge rows (empty too) stand in for them.
        const float* up = scratch_.data() + static_cast<std::size_t>(std::max(rowLow_, j - 1)) * w;
        const float* mid = scratch_.data() + static_cast<std::size_t>(j) * w;
        const float* down =
            scratch_.data() + static_cast<std::size_t>(std::min(rowHigh_, j + 1)) * w;
        float* out = field.data() + static_cast<std::size_t>(j) * w;
        for (int i = 0; i < fieldW_; ++i) out[i] = 0.25f * up[i] + 0.5f * mid[i] + 0.25f * down[i];
    }
}

void LiquidLayer::Depth(const LiquidView& view, const LiquidStyle& style) {
    // Depth below the surface: how far down the body runs in each column. Where the body is
    // narrow (a jet, a drop) it stays light however far it falls or flies, so a container's
    // water deepens evenly wall to wall and a jet does not darken along its arc.
    const float t = style.threshold;
    const std::size_t w = static_cast<std::size_t>(fieldW_);
    const float unitsPerCell = static_cast<float>(cellPixels_) / view.pixelsPerUnit;
    depth_.assign(field_.size(), 0.0f);
    thin_.assign(field_.size(), 0.0f);
    scratch_.resize(field_.size());
    // How narrow the body is at each sample: its spans through the sample across, down and
    // along both diagonals, from runs counted forwards (from the left, above, upper
    // left and upper right) and then backwards.
    runs_.assign(field_.size(), Runs{});
    for (int j = rowLow_; j <= rowHigh_; ++j) {
        const std::size_t row = static_cast<std::size_t>(j) * w;
        for (int i = 0; i < fieldW_; ++i) {
            const std::size_t k = row + static_cast<std::size_t>(i);
            if (field_[k] < t) continue;
            Runs& r = runs_[k];
            r.across = 1 + (i > 0 ? runs_[k - 1].across : 0);
            if (j > 0) {
                r.down = 1 + runs_[k - w].down;
                r.diagonal = 1 + (i > 0 ? runs_[k - w - 1].diagonal : 0);
                r.antidiagonal = 1 + (i + 1 < fieldW_ ? runs_[k - w + 1].antidiagonal : 0);
            } else {
                r.down = r.diagonal = r.antidiagonal = 1;
            }
        }
    }
    // Backwards: each sample's run becomes the whole span's length, copied from the next one.
    for (int j = rowHigh_; j >= rowLow_; --j) {
        const std::size_t row = static_cast<std::size_t>(j) * w;
        for (int i = fieldW_ - 1; i >= 0; --i) {
            const std::size_t k = row + static_cast<std::size_t>(i);
            if (field_[k] < t) {
                thin_[k] = 1;
                continue;
            }
            Runs& r = runs_[k];
            const bool right = i + 1 < fieldW_, below = j + 1 < fieldH_;
            if (right && field_[k + 1] >= t) r.across = runs_[k + 1].across;
            if (below && field_[k + w] >= t) r.down = runs_[k + w].down;
            if (below && right && field_[k + w + 1] >= t) r.diagonal = runs_[k + w + 1].diagonal;
            if (below && i > 0 && field_[k + w - 1] >= t)
                r.antidiagonal = runs_[k + w - 1].antidiagonal;
            // The second shortest: a jet is short both across and along one diagonal, while
            // near a container's corner only one diagonal is.
            float spans[4] = {static_cast<float>(r.across), static_cast<float>(r.down),
                              1.4142f * static_cast<float>(r.diagonal),
                              1.4142f * static_cast<float>(r.antidiagonal)};
            std::partial_sort(spans, spans + 2, spans + 4);
            const float span = spans[1];
            thin_[k] = 1 - Smooth(0.5f, 1.2f, span * unitsPerCell);
        }
    }
    // The run down each column starts again below narrow parts: a jet falling into a pool
    // does not make the pool under it deeper.
    for (int j = rowLow_; j <= rowHigh_; ++j) {
        const float* thin = thin_.data() + static_cast<std::size_t>(j) * w;
        float* run = depth_.data() + static_cast<std::size_t>(j) * w;
        const float* above = j > 0 ? run - w : nullptr;
        for (int i = 0; i < fieldW_; ++i) run[i] = thin[i] < 0.5f ? (above ? above[i] : 0) + 1 : 0;
    }
    const std::size_t first = static_cast<std::size_t>(rowLow_) * w,
                      last = static_cast<std::size_t>(rowHigh_ + 1) * w;
    for (std::size_t k = first; k < last; ++k) {
        const float run = depth_[k];
        if (run == 0) continue;
        depth_[k] = Smooth(0, style.depthUnits, (run - 0.5f) * unitsPerCell) * (1 - thin_[k]);
    }
    // Neighbouring columns whose surfaces differ by a drop should not differ in colour.
    for (int pass = 0; pass < 2; ++pass)
        for (int j = rowLow_; j <= rowHigh_; ++j) {
            float* d = depth_.data() + static_cast<std::size_t>(j) * w;
            float* o = scratch_.data() + static_cast<std::size_t>(j) * w;
            for (int i = 0; i < fieldW_; ++i) {
                const float l = d[std::max(0, i - 1)], r = d[std::min(fieldW_ - 1, i + 1)];
                // Only within the body: the outside (0) would pull the walls' water light.
                o[i] =
                    d[i] == 0 ? 0 : (l == 0 || r == 0 ? d[i] : 0.25f * l + 0.5f * d[i] + 0.25f * r);
            }
            std::copy(o, o + fieldW_, d);
        }
}

void LiquidLayer::ShadeSamples(const LiquidView& view, const LiquidStyle& style, bool motion) {
    const float t = style.threshold;
    const float cell = static_cast<float>(cellPixels_);
    const float softPixels = std::max(1.0f, style.edgeSoftness * view.pixelsPerUnit);
    const float radius = radiusCells_;
    const float steep = 0.35f * radius;  // height-field slope per unit of field gradient
    samples_.resize(field_.size());
    const std::size_t w = static_cast<std::size_t>(fieldW_);
    for (int j = rowLow_; j <= rowHigh_; ++j)
        for (int i = 0; i < fieldW_; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * w + static_cast<std::size_t>(i);
            const float f = field_[k];
            Sample& s = samples_[k];
            if (f < 0.02f) {
                s = {style.rim.r, style.rim.g, style.rim.b, style.opacity, kSharpest};
                continue;
            }
            const float l = field_[i > 0 ? k - 1 : k], r = field_[i + 1 < fieldW_ ? k + 1 : k];
            const float u = field_[j > 0 ? k - w : k], d = field_[j + 1 < fieldH_ ? k + w : k];
            const float gx = 0.5f * (r - l), gy = 0.5f * (d - u);  // field y points down
            const float g = std::sqrt(gx * gx + gy * gy);
            // The highlight's slope from the field blurred further, so drops' bumps along a jet
            // do not break it into beads.
            const float* sm = smooth_.data();
            const float sx = 0.5f * (sm[i + 1 < fieldW_ ? k + 1 : k] - sm[i > 0 ? k - 1 : k]);
            const float sy = 0.5f * (sm[j + 1 < fieldH_ ? k + w : k] - sm[j > 0 ? k - w : k]);
            // Distance into the body in radii (negative outside), from the field's slope.
            const float inward = (f - t) / std::max(g, 1e-4f) / radius;
            const float up = g > 1e-4f ? gy / g : 0.0f;  // the edge's outward normal faces up
            // Water flying fast is a jet however wide: light through, never deep.
            float jet = 0;
            if (motion && weight_[k] > 1e-3f) {
                const float mx = momentumX_[k] / weight_[k], my = momentumY_[k] / weight_[k];
                jet = Smooth(3.0f, 8.0f, std::sqrt(mx * mx + my * my));
            }
            const float narrow = std::max(thin_[k], jet);
            const float depth = depth_[k] * (1 - jet);
            const float band = inward / kRimWidth;
            const float rim = Bell(band * band) * (0.25f + 0.75f * std::max(0.0f, up));
            const float core = Smooth(0.15f, 0.7f, inward) * narrow;
            const float shadow = Bell(inward * inward * 4.0f) * std::max(0.0f, -up) * 0.35f;
            // Specular: the body as a height field lit from the upper left.
            const float nx = -sx * steep, ny = sy * steep;
            const float nl = 1.0f / std::sqrt(nx * nx + ny * ny + 1);
            float spec = std::max(0.0f, (nx * kLight.x + ny * kLight.y + kLight.z) * nl);
            spec *= spec;
            spec *= spec;
            spec *= spec;
            spec *= spec;
            spec = std::max(0.0f, spec - kLight.flat) / (1 - kLight.flat);
            spec *=
                0.6f * Smooth(-0.3f, 0.3f, inward) * (1 - Smooth(1.0f, 2.5f, inward)) * (1 - depth);
            float foam = 0;
            if (motion) {
                const float inv = weight_[k] > 1e-3f ? 1.0f / weight_[k] : 0.0f;
                const float mx = momentumX_[k] * inv, my = momentumY_[k] * inv;
                const float spread = std::max(0.0f, energy_[k] * inv - (mx * mx + my * my));
                foam = Smooth(16.0f, 100.0f, spread) * (1 - depth) * (1 - depth) *
                       Smooth(t, t + 0.5f, f);
            }
            // A jet is a tube: a richer blue towards its sides, its light colour in the core.
            const float side = 0.45f * narrow * (1 - Smooth(0.15f, 0.7f, inward));
            const float shade = std::max({depth, side, shadow});
            float cr = Lerp(style.surface.r, style.deep.r, shade);
            float cg = Lerp(style.surface.g, style.deep.g, shade);
            float cb = Lerp(style.surface.b, style.deep.b, shade);
            cr = Lerp(cr, 1.0f, 0.12f * core);
            cg = Lerp(cg, 1.0f, 0.12f * core);
            cb = Lerp(cb, 1.0f, 0.12f * core);
            cr = Lerp(cr, style.foam.r, 0.85f * foam);
            cg = Lerp(cg, style.foam.g, 0.85f * foam);
            cb = Lerp(cb, style.foam.b, 0.85f * foam);
            if (style.crust.a > 0) {
                const float wx = view.worldAtOrigin.x +
                                 (static_cast<float>(i) + 0.5f) * cell / view.pixelsPerUnit;
                const float wy = view.worldAtOrigin.y + (static_cast<float>(height_) -
                                                         (static_cast<float>(j) + 0.5f) * cell) /
                                                            view.pixelsPerUnit;
                const float v = ValueNoise(wx / style.crustUnits, wy / style.crustUnits);
                const float plate = Smooth(0.03f, 0.09f, std::fabs(v - 0.5f));
                const float amount = style.crust.a * plate * (0.85f + 0.15f * (1 - depth));
                cr = Lerp(cr, style.crust.r, amount);
                cg = Lerp(cg, style.crust.g, amount);
                cb = Lerp(cb, style.crust.b, amount);
            }
            cr = Lerp(cr, style.rim.r, rim);
            cg = Lerp(cg, style.rim.g, rim);
            cb = Lerp(cb, style.rim.b, rim);
            cr = std::min(1.0f, cr + spec), cg = std::min(1.0f, cg + spec),
            cb = std::min(1.0f, cb + spec);
            float opacity = Lerp(style.opacity, style.deepOpacity, depth);
            opacity = std::max({opacity, 0.96f * rim, std::min(1.0f, spec), 0.92f * foam});
            // Pixels per field value across the edge, over the soft width.
            const float sharpness = std::min(kSharpest, cell / (std::max(g, 1e-4f) * softPixels));
            s = {cr, cg, cb, opacity, sharpness};
        }
}

void LiquidLayer::Paint(const LiquidStyle& style) {
    const float t = style.threshold;
    const int cp = cellPixels_;
    const float inv = 1.0f / static_cast<float>(cp);
    const std::size_t w = static_cast<std::size_t>(fieldW_);
    for (int cj = rowLow_; cj + 1 <= rowHigh_; ++cj) {
        const int yEnd = std::min(cp, height_ - cj * cp);
        if (yEnd <= 0) break;
        for (int ci = 0; ci + 1 < fieldW_; ++ci) {
            const std::size_t k00 = static_cast<std::size_t>(cj) * w + static_cast<std::size_t>(ci);
            const float f00 = field_[k00], f10 = field_[k00 + 1], f01 = field_[k00 + w],
                        f11 = field_[k00 + w + 1];
            const float fmax = std::max({f00, f10, f01, f11});
            if (fmax < 0.5f * t) continue;  // nothing of the body here
            const Sample& a = samples_[k00];
            const Sample& b = samples_[k00 + 1];
            const Sample& c = samples_[k00 + w];
            const Sample& d = samples_[k00 + w + 1];
            const float fmin = std::min({f00, f10, f01, f11});
            const float smin = std::min({a.sharpness, b.sharpness, c.sharpness, d.sharpness});
            const bool solid = smin > 0 && (fmin - t) * smin >= 0.5f;
            const int xEnd = std::min(cp, width_ - ci * cp);
            for (int py = 0; py < yEnd; ++py) {
                const float v = static_cast<float>(py) * inv;
                // Left and right edges of this pixel row in the cell, then steps across it.
                float lf = Lerp(f00, f01, v), rf = Lerp(f10, f11, v);
                float lr = Lerp(a.r, c.r, v), rr = Lerp(b.r, d.r, v);
                float lg = Lerp(a.g, c.g, v), rg = Lerp(b.g, d.g, v);
                float lb = Lerp(a.b, c.b, v), rb = Lerp(b.b, d.b, v);
                float lo = Lerp(a.opacity, c.opacity, v), ro = Lerp(b.opacity, d.opacity, v);
                float ls = Lerp(a.sharpness, c.sharpness, v),
                      rs = Lerp(b.sharpness, d.sharpness, v);
                const float df = (rf - lf) * inv, dr = (rr - lr) * inv, dg = (rg - lg) * inv,
                            db = (rb - lb) * inv, dopacity = (ro - lo) * inv, ds = (rs - ls) * inv;
                std::uint32_t* out =
                    pixels_.data() +
                    static_cast<std::size_t>(cj * cp + py) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(ci * cp);
                for (int px = 0; px < xEnd; ++px) {
                    float alpha = lo;
                    if (!solid) alpha *= std::clamp(0.5f + (lf - t) * ls, 0.0f, 1.0f);
                    if (alpha > 0.002f) out[px] = Pack(lr * alpha, lg * alpha, lb * alpha, alpha);
                    lf += df, lr += dr, lg += dg, lb += db, lo += dopacity, ls += ds;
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

Color LiquidLayer::ColorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint32_t p = pixels_[static_cast<std::size_t>((height_ - 1 - y) * width_ + x)];
    std::uint8_t bytes[4];
    std::memcpy(bytes, &p, 4);
    if (bytes[3] == 0) return {0, 0, 0, 0};
    const float a = bytes[3];
    return {bytes[0] / a, bytes[1] / a, bytes[2] / a, a / 255.0f};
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
