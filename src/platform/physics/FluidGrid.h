#pragma once
// Uniform grid over a set of points, rebuilt by counting sort: cells are visited row by
// row and the points of a cell in their index order, so every walk over it is the same
// from run to run. Used for the fluid's neighbour pairs and its shape queries.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace sluice::physics_detail {

struct PointPair {
    std::uint32_t a, b;  // a and b index the points given to Build
};

class FluidGrid {
  public:
    // The grid's cells are at least `cell` units wide. The grid covers the points' bounds;
    // when those are huge (a stray point far away) the cells grow so that the grid stays
    // within kMaxCellsPerAxis per side: pairs are still all found, only more slowly.
    void Build(std::span<const Vec2> points, float cell);

    // Every pair of points closer than `radius` (radius <= the cell size), each once, in a
    // fixed order. `out` is cleared first.
    void CollectPairs(std::span<const Vec2> points, float radius,
                      std::vector<PointPair>& out) const;

    int columns() const { return nx_; }
    int rows() const { return ny_; }
    int cellCount() const { return nx_ * ny_; }
    // Points of cell c, as indices into the points given to Build.
    std::span<const std::uint32_t> Cell(int c) const;
    // World bounds of cell c.
    void CellBounds(int c, Vec2& lower, Vec2& upper) const;
    // The cells in which some point lies, in row order.
    std::span<const int> OccupiedCells() const { return occupied_; }

    static constexpr int kMaxCellsPerAxis = 512;

  private:
    int CellOf(Vec2 p) const;

    Vec2 origin_{};
    float cell_ = 1;
    float inverse_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<std::uint32_t> start_;  // per cell, then one past the end
    std::vector<std::uint32_t> order_;  // point indices sorted by cell
    std::vector<int> cellOfPoint_;
    std::vector<int> occupied_;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace sluice::physics_detail
