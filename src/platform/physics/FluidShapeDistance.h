#pragma once
// Signed distance from a point to one Box2D shape (one child of a chain), for the fluid's
// particle-shape contacts.
#include "platform/Math.h"

class b2Shape;
struct b2Transform;

namespace sluice::physics_detail {

struct SurfaceDistance {
    float distance = 0;  // from the shape's surface (skin included); negative inside
    Vec2 normal;         // unit, out of the shape towards the point
    Vec2 point;          // nearest point of the surface
};

// False when the point lies exactly on a degenerate feature and no direction can be found.
// Edges and chains are thin: a point on either side is outside, at its distance to the
// segment. A point plainly `reach` or further from the shape may come back early with only
// a distance of at least `reach` (normal and point unset): callers that look closer need
// no more.
bool DistanceToShape(const b2Shape& shape, int child, const b2Transform& xf, Vec2 p,
                     SurfaceDistance& out, float reach = 1e30f);

}  // namespace sluice::physics_detail
