#pragma once
// Cuts a simple polygon outline into convex pieces small enough for Box2D.
#include <span>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace sluice::physics_detail {

struct ConvexSplit {
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise, 3..maxVertices points each
    std::string error;                      // set (and pieces empty) when refused
};

// weld: points closer than this count as one. Pieces whose area is below minArea are
// dropped (slivers Box2D would reject); the outline is refused if nothing is left.
ConvexSplit SplitIntoConvex(std::span<const Vec2> outline, int maxVertices, float weld,
                            float minArea);

}  // namespace sluice::physics_detail
