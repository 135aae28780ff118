#include "platform/physics/FluidGrid.h"

#include <algorithm>
#include <cmath>

namespace sluice::physics_detail {

void FluidGrid::Build(std::span<const Vec2> points, float cell) {
    order_.resize(points.size());
    sorted_.resize(points.size());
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
    for (std::size_t k = 0; k < points.size(); ++k) sorted_[k] = points[order_[k]];
}

void FluidGrid::Renumber() {
    for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = static_cast<std::uint32_t>(k);
}

void FluidGrid::Coordinates(int c, int& x, int& y) const {
    x = c % nx_;
    y = c / nx_;
}

std::span<const std::uint32_t> FluidGrid::Cell(int c) const {
    const auto b = start_[static_cast<std::size_t>(c)];
    const auto e = start_[static_cast<std::size_t>(c) + 1];
    return {order_.data() + b, e - b};
}

void FluidGrid::CellBounds(int c, Vec2& lower, Vec2& upper) const {
    int cx, cy;
    Coordinates(c, cx, cy);
    lower = {origin_.x + static_cast<float>(cx) * cell_,
             origin_.y + static_cast<float>(cy) * cell_};
    upper = {lower.x + cell_, lower.y + cell_};
}

void FluidGrid::CollectNeighbours(float radius, NeighbourList& out) const {
    const std::size_t n = sorted_.size();
    out.owner.resize(n);
    out.start.resize(n + 1);
    if (n == 0) {
        out.other.clear();
        out.start[0] = 0;
        return;
    }
    const std::size_t count =
        CollectRows(radius, 0, ny_, out.owner.data(), out.start.data(), out.other);
    out.other.resize(count);
    out.start[n] = static_cast<std::uint32_t>(count);
}

std::size_t FluidGrid::CollectRows(float radius, int y0, int y1, std::uint32_t* owner,
                                   std::uint32_t* start, std::vector<std::uint32_t>& other) const {
    const float r2 = radius * radius;
    std::size_t row = 0, count = 0;
    const auto first = std::lower_bound(occupied_.begin(), occupied_.end(), Id(0, y0));
    const auto last = std::lower_bound(occupied_.begin(), occupied_.end(), y1 * nx_);
    for (auto it = first; it != last; ++it) {
        const int c = *it;
        int cx, cy;
        Coordinates(c, cx, cy);
        // Each pair of neighbouring cells is visited once, from the lower or the left one.
        // Cells are stored row by row, so the later points of the cell itself and the cell
        // to its right form one run of consecutive points, and the three cells above another.
        const std::uint32_t cellEnd = start_[static_cast<std::size_t>(c) + 1];
        const std::uint32_t ownEnd =
            cx + 1 < nx_ ? start_[static_cast<std::size_t>(Id(cx + 1, cy)) + 1] : cellEnd;
        std::uint32_t upBegin = 0, upEnd = 0;
        if (cy + 1 < ny_) {
            upBegin = start_[static_cast<std::size_t>(Id(std::max(cx - 1, 0), cy + 1))];
            upEnd = start_[static_cast<std::size_t>(Id(std::min(cx + 1, nx_ - 1), cy + 1)) + 1];
        }
        const std::size_t candidates = upEnd - upBegin;
        for (std::uint32_t k = start_[static_cast<std::size_t>(c)]; k < cellEnd; ++k, ++row) {
            owner[row] = order_[k];
            start[row] = static_cast<std::uint32_t>(count);
            // Room for every candidate, so that the scan below writes without branching.
            const std::size_t most = count + (ownEnd - k - 1) + candidates;
            if (other.size() < most) other.resize(std::max(most, other.size() * 2));
            std::uint32_t* to = other.data();
            const Vec2 p = sorted_[k];
            auto scan = [&](std::uint32_t from, std::uint32_t end) {
                for (std::uint32_t j = from; j < end; ++j) {
                    const float dx = sorted_[j].x - p.x, dy = sorted_[j].y - p.y;
                    to[count] = order_[j];
                    count += dx * dx + dy * dy < r2;
                }
            };
            scan(k + 1, ownEnd);
            scan(upBegin, upEnd);
        }
    }
    return count;
}

}  // namespace sluice::physics_detail
