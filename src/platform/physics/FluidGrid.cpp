#include "platform/physics/FluidGrid.h"

#include <algorithm>
#include <cmath>

namespace sluice::physics_detail {

void FluidGrid::Build(std::span<const Vec2> points, float cell) {
    order_.resize(points.size());
    cellOfPoint_.resize(points.size());
    occupied_.clear();
    if (points.empty()) {
        nx_ = ny_ = 0;
        start_.assign(1, 0);
        return;
    }
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    cell_ = std::max(cell, extent / static_cast<float>(kMaxCellsPerAxis - 1));
    inverse_ = 1.0f / cell_;
    origin_ = lo;
    nx_ = std::clamp(static_cast<int>((hi.x - lo.x) * inverse_) + 1, 1, kMaxCellsPerAxis);
    ny_ = std::clamp(static_cast<int>((hi.y - lo.y) * inverse_) + 1, 1, kMaxCellsPerAxis);

    start_.assign(static_cast<std::size_t>(nx_ * ny_) + 1, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int c = CellOf(points[i]);
        cellOfPoint_[i] = c;
        ++start_[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) {
        if (start_[c] != 0) occupied_.push_back(static_cast<int>(c) - 1);
        start_[c] += start_[c - 1];
    }
    std::vector<std::uint32_t>& fill = scratch_;
    fill.assign(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        order_[fill[static_cast<std::size_t>(cellOfPoint_[i])]++] = static_cast<std::uint32_t>(i);
}

int FluidGrid::CellOf(Vec2 p) const {
    const int cx = std::clamp(static_cast<int>((p.x - origin_.x) * inverse_), 0, nx_ - 1);
    const int cy = std::clamp(static_cast<int>((p.y - origin_.y) * inverse_), 0, ny_ - 1);
    return cy * nx_ + cx;
}

std::span<const std::uint32_t> FluidGrid::Cell(int c) const {
    const auto b = start_[static_cast<std::size_t>(c)];
    const auto e = start_[static_cast<std::size_t>(c) + 1];
    return {order_.data() + b, e - b};
}

void FluidGrid::CellBounds(int c, Vec2& lower, Vec2& upper) const {
    const int cx = c % nx_, cy = c / nx_;
    lower = {origin_.x + static_cast<float>(cx) * cell_,
             origin_.y + static_cast<float>(cy) * cell_};
    upper = {lower.x + cell_, lower.y + cell_};
}

void FluidGrid::CollectPairs(std::span<const Vec2> points, float radius,
                             std::vector<PointPair>& out) const {
    out.clear();
    const float r2 = radius * radius;
    // The cell itself and the four neighbours "after" it: each pair of cells once.
    static constexpr int kOffsets[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int c : occupied_) {
        const auto here = Cell(c);
        const int cx = c % nx_, cy = c / nx_;
        for (std::size_t i = 0; i < here.size(); ++i) {
            const std::uint32_t a = here[i];
            const Vec2 pa = points[a];
            for (std::size_t j = i + 1; j < here.size(); ++j) {
                const std::uint32_t b = here[j];
                const Vec2 d = points[b] - pa;
                if (d.x * d.x + d.y * d.y < r2) out.push_back({a, b});
            }
        }
        for (const auto& o : kOffsets) {
            const int x = cx + o[0], y = cy + o[1];
            if (x < 0 || x >= nx_ || y >= ny_) continue;
            const auto there = Cell(y * nx_ + x);
            if (there.empty()) continue;
            for (const std::uint32_t a : here) {
                const Vec2 pa = points[a];
                for (const std::uint32_t b : there) {
                    const Vec2 d = points[b] - pa;
                    if (d.x * d.x + d.y * d.y < r2) out.push_back({a, b});
                }
            }
        }
    }
}

}  // namespace sluice::physics_detail
