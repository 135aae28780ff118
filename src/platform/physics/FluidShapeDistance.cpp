/*
 * Measures how far a point lies from a Box2D shape's surface, with the outward normal and nearest
 * surface point. DistanceToShape picks the method by shape type: circles and segments are carried
 * into world space, while for a polygon the point goes into the body's frame and the result comes
 * back. A segment is reduced to a circle around its nearest point.
 */
#include "platform/physics/FluidShapeDistance.h"

#include <box2d/box2d.h>

#include <cmath>

namespace sluice::physics_detail {
namespace {

Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}

// Leaves out untouched and returns false within 1e-7 of the centre, where no direction can be had;
// ToSegment counts on that for its fallback. p = (3, 4), centre (0, 0) and radius 1 give normal
// (0.6, 0.8) and distance 4.
bool FromCentre(Vec2 p, Vec2 centre, float radius, SurfaceDistance& out) {
    const Vec2 d = p - centre;
    const float len = std::sqrt(d.Dot(d));
    if (len < 1e-7f) return false;
    out.normal = d / len;
    out.distance = len - radius;
    out.point = centre + out.normal * radius;
    return true;
}

// Segment a-b with a skin of `radius` on both sides.
bool ToSegment(Vec2 p, Vec2 a, Vec2 b, float radius, SurfaceDistance& out) {
    const Vec2 ab = b - a;
    const float len2 = ab.Dot(ab);
    // Clamped below, so a point beyond an end measures to that end; a zero-length segment uses a.
    float t = len2 > 0 ? (p - a).Dot(ab) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const Vec2 closest = a + ab * t;
    if (FromCentre(p, closest, radius, out)) return true;
    // Exactly on the line: take its left normal.
    if (len2 <= 0) return false;
    const float len = std::sqrt(len2);
    out.normal = Vec2{-ab.y, ab.x} / len;
    out.distance = -radius;
    out.point = closest + out.normal * radius;
    return true;
}

bool ToPolygon(const b2PolygonShape& poly, const b2Transform& xf, Vec2 p, SurfaceDistance& out,
               float reach) {
    // Work in the polygon's frame.
    const b2Vec2 local = b2MulT(xf, b2Vec2(p.x, p.y));
    const int n = poly.m_count;
    float maxSep = -1e30f;
    int best = 0;
    for (int i = 0; i < n; ++i) {
        const float s = b2Dot(poly.m_normals[i], local - poly.m_vertices[i]);
        if (s > maxSep) {
            maxSep = s;
            best = i;
        }
    }
    // The largest separation is never more than the distance to a convex outline.
    if (maxSep - poly.m_radius >= reach) {
        out.distance = maxSep - poly.m_radius;
        return true;
    }
    b2Vec2 normal, surface;
    float distance;
    if (maxSep <= 0) {
        // Inside: out through the nearest face.
        normal = poly.m_normals[best];
        // maxSep is zero or negative here. In a box of half-width 1 with skin 0.01, the point
        // (0.9, 0) has maxSep -0.1, distance -0.11 and surface x 1.01.
        distance = maxSep - poly.m_radius;
        surface = local + (poly.m_radius - maxSep) * normal;
    } else {
        // Outside: nearest point of the outline (a face or a corner).
        float bestD2 = 1e30f;
        // The face test alone falls short at corners: for a box of half-width 1 and the point (2,
        // 2), maxSep is 1, but the corner is about 1.41 away.
        b2Vec2 bestPoint = poly.m_vertices[0];
        for (int i = 0; i < n; ++i) {
            const b2Vec2 a = poly.m_vertices[i];
            const b2Vec2 b = poly.m_vertices[i + 1 < n ? i + 1 : 0];
            const b2Vec2 ab = b - a;
            const float len2 = b2Dot(ab, ab);
            float t = len2 > 0 ? b2Dot(local - a, ab) / len2 : 0.0f;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const b2Vec2 c = a + t * ab;
            const float d2 = b2DistanceSquared(local, c);
            if (d2 < bestD2) {
                bestD2 = d2;
                bestPoint = c;
            }
        }
        const float d = std::sqrt(bestD2);
        // On the outline the offset is too short to normalise, so the face normal stands in.
        if (d < 1e-7f) {
            normal = poly.m_normals[best];
        } else {
            normal = (1.0f / d) * (local - bestPoint);
        }
        distance = d - poly.m_radius;
        surface = bestPoint + poly.m_radius * normal;
    }
    out.distance = distance;
    // The normal is a direction and is just rotated; the surface point is moved as well.
    out.normal = V(b2Mul(xf.q, normal));
    out.point = V(b2Mul(xf, surface));
    return true;
}

}  // namespace

bool DistanceToShape(const b2Shape& shape, int child, const b2Transform& xf, Vec2 p,
                     SurfaceDistance& out, float reach) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            return FromCentre(p, V(b2Mul(xf, c.m_p)), c.m_radius, out);
        }
        case b2Shape::e_polygon:
            return ToPolygon(static_cast<const b2PolygonShape&>(shape), xf, p, out, reach);
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            return ToSegment(p, V(b2Mul(xf, e.m_vertex1)), V(b2Mul(xf, e.m_vertex2)), e.m_radius,
                             out);
        }
        case b2Shape::e_chain: {
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            b2EdgeShape e;
            chain.GetChildEdge(&e, child);
            return ToSegment(p, V(b2Mul(xf, e.m_vertex1)), V(b2Mul(xf, e.m_vertex2)), e.m_radius,
                             out);
        }
        case b2Shape::e_typeCount:
            break;
    }
    return false;
}

}  // namespace sluice::physics_detail
