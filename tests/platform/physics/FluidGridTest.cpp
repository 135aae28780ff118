// The fluid's grid built in parts gives the very grid of the one-pass build, whatever the
// order or the threads the parts run on: the particles' order and pairs depend on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/FluidGrid.h"
#include "platform/physics/FluidWorkers.h"

namespace sluice::physics_detail {
namespace {

// Points scattered by a fixed hash over a w x h box from (x0, y0).
std::vector<Vec2> Cloud(std::size_t count, float x0, float y0, float w, float h) {
    std::vector<Vec2> points;
    std::uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (std::size_t i = 0; i < count; ++i) points.push_back({x0 + w * next(), y0 + h * next()});
    return points;
}

struct GridCase {
    std::string name;
    std::vector<Vec2> points;
    float cell;
};

std::vector<GridCase> Cases() {
    std::vector<GridCase> cases;
    cases.push_back({"pool", Cloud(6000, -20, 0, 40, 1.5f), 0.18f});
    // Drops falling from above onto it, listed top first.
    std::vector<Vec2> falling = Cloud(3000, -20, 0, 40, 1.5f);
    for (int i = 0; i < 800; ++i)
        falling.push_back({-5 + 0.01f * static_cast<float>(i), 6 - 0.005f * static_cast<float>(i)});
    cases.push_back({"stream", falling, 0.18f});
    cases.push_back({"one row", Cloud(1000, 0, 0, 30, 0.1f), 0.18f});
    cases.push_back({"one column", Cloud(1000, 0, 0, 0.1f, 30), 0.18f});
    // A stray far away coarsens the cells to the most a side may have.
    std::vector<Vec2> stray = Cloud(2000, 0, 0, 10, 2);
    stray.push_back({400, 300});
    cases.push_back({"stray", stray, 0.18f});
    cases.push_back({"one point", std::vector<Vec2>(700, Vec2{1, 2}), 0.18f});
    cases.push_back({"coarse blocks", Cloud(5000, -20, -1, 40, 8), 1.0f});
    cases.push_back({"too few to split", Cloud(100, 0, 0, 3, 3), 0.18f});
    return cases;
}

// std::equal over two ranges (libc++ 14, the NDK's kind, has no std::ranges::equal yet).
bool Same(const auto& a, const auto& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void ExpectSameGrid(const FluidGrid& a, const FluidGrid& b, float radius) {
    ASSERT_EQ(a.columns(), b.columns());
    ASSERT_EQ(a.rows(), b.rows());
    EXPECT_TRUE(Same(a.Order(), b.Order()));
    EXPECT_TRUE(Same(a.OccupiedCells(), b.OccupiedCells()));
    for (int y = 0; y <= a.rows(); ++y) ASSERT_EQ(a.RowStart(y), b.RowStart(y)) << "row " << y;
    for (int c : a.OccupiedCells()) ASSERT_TRUE(Same(a.Cell(c), b.Cell(c)));
    NeighbourList pa, pb;
    a.CollectNeighbours(radius, pa);
    b.CollectNeighbours(radius, pb);
    EXPECT_EQ(pa.owner, pb.owner);
    EXPECT_EQ(pa.start, pb.start);
    EXPECT_EQ(pa.other, pb.other);
}

TEST(FluidGrid, BuiltInPartsIsTheOnePassGrid) {
    FluidWorkers workers(4);
    const PartRunner backwards = [](std::size_t count,
                                    const std::function<void(std::size_t)>& task) {
        for (std::size_t i = count; i-- > 0;) task(i);
    };
    const PartRunner threads = [&](std::size_t count,
                                   const std::function<void(std::size_t)>& task) {
        workers.Run(count, task);
    };
    for (const GridCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        FluidGrid whole;
        whole.Build(c.points, c.cell);
        for (const PartRunner* run : {&backwards, &threads}) {
            FluidGrid parts;
            // Built twice: what the last build left must not leak into the next.
            parts.Build(Cloud(c.points.size() + 300, -3, -3, 9, 9), c.cell, *run);
            parts.Build(c.points, c.cell, *run);
            ExpectSameGrid(whole, parts, c.cell);
        }
    }
}

}  // namespace
}  // namespace sluice::physics_detail
