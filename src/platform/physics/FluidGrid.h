#pragma once
// Uniform grid over a set of points, rebuilt by counting sort: cells are visited row by
// row and the points of a cell in their index order, so every walk over it is the same
// from run to run. Used for the fluid's neighbour pairs and its shape queries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace sluice::physics_detail {

// Each pair of points closer than a radius, once, grouped by one of its two points: row r
// holds the pairs (owner[r], other[k]) for k in [start[r], start[r + 1]). Indices name the
// points given to FluidGrid::Build; rows come in cell order.
struct NeighbourList {
    std::vector<std::uint32_t> owner;
    std::vector<std::uint32_t> start;  // rows + 1 entries
    std::vector<std::uint32_t> other;
    std::size_t rows() const { return owner.size(); }
    std::size_t pairs() const { return other.size(); }
};

// Runs task(0) .. task(count - 1), each once, in any order and side by side.
using PartRunner =
    std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

class FluidGrid {
  public:
    // The grid's cells are at least `cell` units wide. The grid covers the points' bounds;
    // when those are huge (a stray point far away) the cells grow so that the grid stays
    // within kMaxCellsPerAxis per side: pairs are still all found, only more slowly.
    void Build(std::span<const Vec2> points, float cell);
    // The same grid, built in parts that run may run side by side: points sorted first by
    // row of cells, then each band of rows by cell, both stably.
    void Build(std::span<const Vec2> points, float cell, const PartRunner& run);

    // The caller has put its points in the grid's order (the k-th point of the walk is now
    // point k); the grid answers with the new indices.
    void Renumber();

    // The points' indices in the walk's order.
    std::span<const std::uint32_t> Order() const { return order_; }

    // Every pair of the points given to Build closer than `radius` (radius <= the cell
    // size), each once, in a fixed order. `out` is overwritten.
    void CollectNeighbours(float radius, NeighbourList& out) const;

    // The pairs of the points in rows y0 .. y1 - 1 of cells, the part of CollectNeighbours'
    // list those rows give: owner and start (counted from this part's first pair) for each
    // of their points, from owner[0] and start[0] on, and the pairs' other points from
    // other[0] on (other may be left longer). Returns the number of pairs.
    std::size_t CollectRows(float radius, int y0, int y1, std::uint32_t* owner,
                            std::uint32_t* start, std::vector<std::uint32_t>& other) const;

    int columns() const { return nx_; }
    int rows() const { return ny_; }
    int cellCount() const { return nx_ * ny_; }
    // Points of cell c, as indices into the points given to Build.
    std::span<const std::uint32_t> Cell(int c) const;
    // World bounds of cell c.
    void CellBounds(int c, Vec2& lower, Vec2& upper) const;
    // Where row y of cells (0 <= y <= rows()) starts in the walk over the points: the k-th
    // point of the walk (and the k-th row of CollectNeighbours) is in row y or above when
    // k >= RowStart(y).
    std::uint32_t RowStart(int y) const {
        return start_[static_cast<std::size_t>(std::min(y, ny_)) * static_cast<std::size_t>(nx_)];
    }

    // The cells in which some point lies, in row order.
    std::span<const int> OccupiedCells() const { return occupied_; }

    static constexpr int kMaxCellsPerAxis = 512;

  private:
    // Here, to be inlined into the loops over every point.
    int CellOf(Vec2 p) const {
        const int cx = std::clamp(static_cast<int>((p.x - origin_.x) * inverse_), 0, nx_ - 1);
        const int cy = std::clamp(static_cast<int>((p.y - origin_.y) * inverse_), 0, ny_ - 1);
        return Id(cx, cy);
    }
    // Number of the cell in column x, row y.
    int Id(int x, int y) const { return y * nx_ + x; }
    void Coordinates(int c, int& x, int& y) const;
    // Sets the cells' size and the grid's extent for points within lo .. hi.
    void Fit(Vec2 lo, Vec2 hi, float cell);

    Vec2 origin_{};
    float cell_ = 1;
    float inverse_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<std::uint32_t> start_;  // per cell, then one past the end
    std::vector<std::uint32_t> order_;  // point indices sorted by cell
    std::vector<Vec2> sorted_;          // the points in that order
    std::vector<int> cellOfPoint_;
    std::vector<int> occupied_;
    std::vector<std::uint32_t> scratch_;
    // The parallel build's: points per part and row of cells, then where they go; the
    // points sorted by row; and each band of rows' occupied cells.
    std::vector<std::uint32_t> rowCounts_;
    std::vector<std::uint32_t> byRow_;
    std::vector<std::vector<int>> bandOccupied_;
};

}  // namespace sluice::physics_detail
