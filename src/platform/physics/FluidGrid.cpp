/*
 * Sorts points into square cells so that the points of a cell, and of neighbouring cells in a row,
 * lie next to each other, then finds close pairs by scanning those runs. A build fills the order
 * of the points, a copy of the points in that order and the start of each cell; the queries only
 * read these. Small sets are built serially and larger ones in parts, both giving the same order.
 * A build must come before the queries, and its cell size must be at least the radius later asked
 * for, as only adjacent cells are searched.
 */
#include "platform/physics/FluidGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sluice::physics_detail {

// A counting sort: count the points per cell, turn the counts into start positions, then place
// each point. The vectors are members, so repeated builds reuse their memory.
void FluidGrid::Build(std::span<const Vec2> points, float cell) {
    order_.resize(points.size());
    sorted_.resize(points.size());
    cellOfPoint_.resize(points.size());
    occupied_.clear();
    if (points.empty()) {
        nx_ = ny_ = 0;
        // One zero entry lets RowStart and CollectRows read an empty grid without a special case.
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
    Fit(lo, hi, cell);

    // Counts go one slot to the right, so that the running sum leaves each cell's first position
    // in its own slot. Counts 2, 0, 1 are stored as 0, 2, 0, 1 and become 0, 2, 2, 3: cell 2 holds
    // position 2 only, and cell 1 is empty.
    start_.assign(static_cast<std::size_t>(nx_ * ny_) + 1, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int c = CellOf(points[i]);
        cellOfPoint_[i] = c;
        ++start_[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) {
        // Tested before the sum is added, while the slot still holds a plain count.
        if (start_[c] != 0) occupied_.push_back(static_cast<int>(c) - 1);
        start_[c] += start_[c - 1];
    }
    std::vector<std::uint32_t>& fill = scratch_;
    // The placing loop advances these positions, so it works on a copy and start_ stays intact.
    // Taking points by rising index keeps index order within a cell.
    fill.assign(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        order_[fill[static_cast<std::size_t>(cellOfPoint_[i])]++] = static_cast<std::uint32_t>(i);
    for (std::size_t k = 0; k < points.size(); ++k) sorted_[k] = points[order_[k]];
}

// Cells grow when the wanted size would need too many of them. An extent of 5110 with cell 1 gives
// 5110 / 511 = 10 units per cell, and the far edge then falls in column 511, the last of 512. The
// cell size must be above zero, or points that all coincide would lead to a division by zero.
void FluidGrid::Fit(Vec2 lo, Vec2 hi, float cell) {
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    cell_ = std::max(cell, extent / static_cast<float>(kMaxCellsPerAxis - 1));
    inverse_ = 1.0f / cell_;
    origin_ = lo;
    nx_ = std::clamp(static_cast<int>((hi.x - lo.x) * inverse_) + 1, 1, kMaxCellsPerAxis);
    ny_ = std::clamp(static_cast<int>((hi.y - lo.y) * inverse_) + 1, 1, kMaxCellsPerAxis);
}

// Each call of run must have finished all its tasks before it returns, since the next pass reads
// what they wrote. Within a pass, tasks write to separate slots and need no locks.
void FluidGrid::Build(std::span<const Vec2> points, float cell, const PartRunner& run) {
    // Parts of the points for the passes over them, and bands of rows for the sort within
    // rows: any number of either gives the same grid.
    constexpr std::size_t kPointParts = 8, kBands = 16;
    const std::size_t n = points.size();
    // Below 512 points the serial build does the work.
    if (n < kPointParts * 64) {
        Build(points, cell);
        return;
    }
    order_.resize(n);
    sorted_.resize(n);
    cellOfPoint_.resize(n);
    byRow_.resize(n);
    // Consecutive ranges that cover all points, even when n is not a multiple of 8: for n = 515
    // the first parts begin at 0, 64, 128 and 193.
    auto partBegin = [n](std::size_t part) { return n * part / kPointParts; };
    // Each part's bounds start from the first point, as the whole walk's do: min and max
    // then give the same bounds in any grouping.
    std::array<Vec2, kPointParts> partLo, partHi;
    run(kPointParts, [&](std::size_t part) {
        Vec2 lo = points[0], hi = points[0];
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i) {
            const Vec2 p = points[i];
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
        partLo[part] = lo;
        partHi[part] = hi;
    });
    Vec2 lo = points[0], hi = points[0];
    for (std::size_t part = 0; part < kPointParts; ++part) {
        lo.x = std::min(lo.x, partLo[part].x);
        lo.y = std::min(lo.y, partLo[part].y);
        hi.x = std::max(hi.x, partHi[part].x);
        hi.y = std::max(hi.y, partHi[part].y);
    }
    Fit(lo, hi, cell);
    const auto rows = static_cast<std::size_t>(ny_);
    rowCounts_.resize(kPointParts * rows);
    // Counted and advanced on the stack: the parts' rows share cache lines.
    run(kPointParts, [&](std::size_t part) {
        std::array<std::uint32_t, kMaxCellsPerAxis> counts;
        std::fill_n(counts.begin(), rows, 0u);
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i) {
            const int c = CellOf(points[i]);
            cellOfPoint_[i] = c;
            ++counts[static_cast<std::size_t>(c / nx_)];
        }
        std::copy_n(counts.begin(), rows,
                    rowCounts_.begin() + static_cast<std::ptrdiff_t>(part * rows));
    });
    // Where each part's points of each row go; rowStart[y] is where row y begins.
    std::vector<std::uint32_t>& rowStart = scratch_;
    rowStart.resize(rows + 1);
    std::uint32_t at = 0;
    // Within a row, lower parts get the earlier places, which keeps the sort stable. If parts 0
    // and 1 have 2 and 3 points in row 0 and the others none, they write from 0 and from 2, and
    // row 1 begins at 5.
    for (std::size_t y = 0; y < rows; ++y) {
        rowStart[y] = at;
        for (std::size_t part = 0; part < kPointParts; ++part) {
            const std::uint32_t count = rowCounts_[part * rows + y];
            rowCounts_[part * rows + y] = at;
            at += count;
        }
    }
    rowStart[rows] = at;
    run(kPointParts, [&](std::size_t part) {
        std::array<std::uint32_t, kMaxCellsPerAxis> fill;
        std::copy_n(rowCounts_.begin() + static_cast<std::ptrdiff_t>(part * rows), rows,
                    fill.begin());
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i)
            byRow_[fill[static_cast<std::size_t>(cellOfPoint_[i] / nx_)]++] =
                static_cast<std::uint32_t>(i);
    });
    // Bands of rows with about equal numbers of points, each sorted by cell on its own.
    std::array<std::size_t, kBands + 1> bandRow{};
    // y only moves forward, so bands are consecutive. A crowded row can pass several targets at
    // once: if all the points lie in a single row, band 0 takes it and the other 15 bands are
    // empty.
    for (std::size_t band = 1, y = 0; band < kBands; ++band) {
        while (y < rows && rowStart[y] < n * band / kBands) ++y;
        bandRow[band] = y;
    }
    bandRow[kBands] = rows;
    // Not cleared here: each band zeroes the cells of its own rows.
    start_.resize(static_cast<std::size_t>(nx_ * ny_) + 1);
    bandOccupied_.resize(kBands);
    const auto columns = static_cast<std::size_t>(nx_);
    run(kBands, [&](std::size_t band) {
        std::vector<int>& occupied = bandOccupied_[band];
        // Cleared before the early return, or an empty band would add the cells of an earlier
        // build to the joined list.
        occupied.clear();
        const std::size_t c0 = bandRow[band] * columns, c1 = bandRow[band + 1] * columns;
        if (c0 == c1) return;
        std::uint32_t* const start = start_.data();
        std::fill(start + c0, start + c1, 0u);
        const std::uint32_t first = rowStart[bandRow[band]], last = rowStart[bandRow[band + 1]];
        for (std::uint32_t k = first; k < last; ++k)
            ++start[static_cast<std::size_t>(cellOfPoint_[byRow_[k]])];
        // Counts to starts; start[c] is then advanced past cell c's points as they are placed.
        std::uint32_t sum = first;
        for (std::size_t c = c0; c < c1; ++c) {
            const std::uint32_t count = start[c];
            if (count != 0) occupied.push_back(static_cast<int>(c));
            start[c] = sum;
            sum += count;
        }
        // byRow_ holds each row's points by rising index, so this second stable pass leaves them
        // in index order within each cell.
        for (std::uint32_t k = first; k < last; ++k) {
            const std::uint32_t i = byRow_[k];
            const std::uint32_t to = start[static_cast<std::size_t>(cellOfPoint_[i])]++;
            order_[to] = i;
            sorted_[to] = points[i];
        }
        // Each cell's start has moved to the next one's: back one cell.
        for (std::size_t c = c1 - 1; c > c0; --c) start[c] = start[c - 1];
        start[c0] = first;
    });
    // The closing entry belongs to no band; the last cell's end is read from it.
    start_[static_cast<std::size_t>(nx_ * ny_)] = static_cast<std::uint32_t>(n);
    occupied_.clear();
    // Joined in band order, the list stays ascending, as the binary searches in CollectRows
    // require.
    for (const std::vector<int>& band : bandOccupied_)
        occupied_.insert(occupied_.end(), band.begin(), band.end());
}

// Only the indices change: positions, and with them start_ and sorted_, stay valid because the
// caller's points now lie in that same order.
void FluidGrid::Renumber() {
    for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = static_cast<std::uint32_t>(k);
}

void FluidGrid::Coordinates(int c, int& x, int& y) const {
    x = c % nx_;
    y = c / nx_;
}

// A view into order_, valid until the next build. The entry after the cell's own start serves as
// its end, so an empty cell gives an empty span.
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
    // CollectRows leaves spare room at the end; cutting it off makes pairs() exact. The closing
    // start entry then ends the last row.
    out.other.resize(count);
    out.start[n] = static_cast<std::uint32_t>(count);
}

// Writes only through its arguments, so separate ranges of rows can be collected side by side if
// each has its own outputs. Every point in the range gets a row, even one without pairs, which
// keeps rows in step with the walk.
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
        // In the last column the run stops at the cell itself, as the next cell number is the
        // first cell of the row above.
        const std::uint32_t ownEnd =
            cx + 1 < nx_ ? start_[static_cast<std::size_t>(Id(cx + 1, cy)) + 1] : cellEnd;
        std::uint32_t upBegin = 0, upEnd = 0;
        if (cy + 1 < ny_) {
            // With 10 columns, cell 23 is column 3 of row 2, and the run covers cells 32 to 34,
            // from start_[32] up to start_[35]. Clamping the columns keeps the run within its row.
            upBegin = start_[static_cast<std::size_t>(Id(std::max(cx - 1, 0), cy + 1))];
            upEnd = start_[static_cast<std::size_t>(Id(std::min(cx + 1, nx_ - 1), cy + 1)) + 1];
        }
        const std::size_t candidates = upEnd - upBegin;
        for (std::uint32_t k = start_[static_cast<std::size_t>(c)]; k < cellEnd; ++k, ++row) {
            owner[row] = order_[k];
            start[row] = static_cast<std::uint32_t>(count);
            // Room for every candidate, so that the scan below writes without branching.
            const std::size_t most = count + (ownEnd - k - 1) + candidates;
            // At least doubling keeps the number of reallocations low. The data pointer is taken
            // after this, because a resize may move the buffer.
            if (other.size() < most) other.resize(std::max(most, other.size() * 2));
            std::uint32_t* to = other.data();
            const Vec2 p = sorted_[k];
            auto scan = [&](std::uint32_t from, std::uint32_t end) {
                for (std::uint32_t j = from; j < end; ++j) {
                    const float dx = sorted_[j].x - p.x, dy = sorted_[j].y - p.y;
                    // Each candidate is written, but count advances only for a hit, so the next
                    // candidate overwrites a miss. A distance exactly equal to the radius is not a
                    // hit.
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
