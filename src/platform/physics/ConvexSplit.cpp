/*
 * Turns a point outline into counter-clockwise convex pieces. SplitIntoConvex refuses non-finite
 * points, drops doubled and collinear ones, refuses a self-crossing outline and fixes the winding,
 * in that order, since the later geometry tests rely on it. A small convex outline passes through
 * whole; otherwise it is cut into triangles, which are then merged greedily. Until the last loop,
 * pieces are lists of indices into the cleaned, possibly reversed points, so those must not change
 * once triangulation has begun.
 */
#include "platform/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sluice::physics_detail {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle a, b, c: positive for a left turn at b, negative for a right
// one, zero when straight. (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 0 = 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

float SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

// Sine of the turning angle is what decides "collinear", independent of edge lengths.
bool Collinear(Vec2 a, Vec2 b, Vec2 c) {
    const float l = (b - a).Length() * (c - b).Length();
    // A zero-length edge counts as collinear too (0 <= 0), and so does a spike that doubles
    // straight back, as its sine is also zero.
    return std::fabs(Turn(a, b, c)) <= 1e-5f * l;
}

void Clean(std::vector<Vec2>& p, float weld) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const std::size_t n = p.size();
            const Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            if ((cur - prev).Length() < weld || Collinear(prev, cur, next)) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Looks next at the point that moved into this place. At i = 0 the unsigned value
                // wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (p.size() == 2 && (p[0] - p[1]).Length() < weld) p.pop_back();
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Turn(a, b, c), d2 = Turn(a, b, d), d3 = Turn(c, d, a), d4 = Turn(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // This is a bounding-box test, so it says something about the segment only once r is known to
    // lie on its line; hence the == 0 check before each call.
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) ||
           (d3 == 0 && onSegment(c, d, a)) || (d4 == 0 && onSegment(c, d, b));
}

bool SelfCrossing(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
            if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool InTriangleOrOnEdge(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

bool IsConvex(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
    const std::size_t n = idx.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Only right turns fail; straight corners pass, so a merged piece may keep collinear
        // points.
        if (Turn(pts[idx[i]], pts[idx[(i + 1) % n]], pts[idx[(i + 2) % n]]) < 0) return false;
    }
    return true;
}

// Ear clipping on a counter-clockwise simple polygon.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& out) {
    std::vector<int> left(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
    while (left.size() > 3) {
        const std::size_t n = left.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            if (Turn(p[a], p[b], p[c]) <= 0) continue;
            bool blocked = false;
            for (int v : left) {
                if (v == a || v == b || v == c) continue;
                if (InTriangleOrOnEdge(p[v], p[a], p[b], p[c])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    // The last three points need no cut, so n points give n - 2 triangles: 6 give 3 ears and this
    // one.
    out.push_back(left);
    return true;
}

// Greedy merge of neighbouring pieces while the union stays convex and small enough.
void MergePieces(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& pieces,
                 std::size_t maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t pi = 0; pi < pieces.size() && !merged; ++pi) {
            for (std::size_t qi = pi + 1; qi < pieces.size() && !merged; ++qi) {
                const auto& P = pieces[pi];
                const auto& Q = pieces[qi];
                // The two shared points count in both pieces: two triangles make 3 + 3 - 2 = 4.
                if (P.size() + Q.size() - 2 > maxVertices) continue;
                for (std::size_t i = 0; i < P.size() && !merged; ++i) {
                    const int a = P[i], b = P[(i + 1) % P.size()];
                    for (std::size_t j = 0; j < Q.size(); ++j) {
                        // Both pieces run counter-clockwise, so an edge a-b of P appears as b-a in
                        // Q.
                        if (Q[j] != b || Q[(j + 1) % Q.size()] != a) continue;
                        std::vector<int> u;
                        // Round P from b to a, then the points of Q beyond the edge. P = {0, 1, 2}
                        // and Q = {0, 2, 3} meet at i = 2, j = 0 and give {0, 1, 2, 3}.
                        for (std::size_t k = 0; k < P.size(); ++k)
                            u.push_back(P[(i + 1 + k) % P.size()]);
                        for (std::size_t k = 2; k < Q.size(); ++k)
                            u.push_back(Q[(j + k) % Q.size()]);
                        if (IsConvex(pts, u)) {
                            pieces[pi] = std::move(u);
                            // pi < qi, so the reference P outlives the erase; Q does not, and the
                            // break below leaves before it is read again.
                            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(qi));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

float MinGap(const std::vector<Vec2>& p) {
    float gap = INFINITY;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j) gap = std::min(gap, (p[i] - p[j]).Length());
    return gap;
}

}  // namespace

ConvexSplit SplitIntoConvex(std::span<const Vec2> outline, int maxVertices, float weld,
                            float minArea) {
    ConvexSplit result;
    for (Vec2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            result.error = "polygon has a non-finite point";
            return result;
        }
    }
    std::vector<Vec2> p(outline.begin(), outline.end());
    Clean(p, weld);
    if (p.size() < 3) {
        result.error = "polygon has fewer than 3 distinct, non-collinear points";
        return result;
    }
    // Cleaning has to come first: with A, B, B, C the edges A-B and B-C are not neighbours, yet
    // share B, and would count as touching.
    if (SelfCrossing(p)) {
        result.error = "polygon outline crosses or touches itself";
        return result;
    }
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    std::vector<int> all(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
    std::vector<std::vector<int>> pieces;
    if (IsConvex(p, all) && p.size() <= static_cast<std::size_t>(maxVertices)) {
        pieces.push_back(all);
    } else {
        if (!Triangulate(p, pieces)) {
            result.error = "polygon could not be split into convex pieces";
            return result;
        }
        MergePieces(p, pieces, static_cast<std::size_t>(maxVertices));
    }
    for (const auto& idx : pieces) {
        std::vector<Vec2> piece;
        for (int i : idx) piece.push_back(p[i]);
        // Thin pieces are left out silently; it is an error only when none remains.
        if (SignedArea(piece) < minArea || MinGap(piece) < weld) continue;
        result.pieces.push_back(std::move(piece));
    }
    if (result.pieces.empty()) result.error = "polygon is too thin to collide";
    return result;
}

}  // namespace sluice::physics_detail
