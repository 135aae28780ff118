#pragma once
// The one place where Tiled's pixel frame becomes the game's world frame.
//
//   Tiled: pixels, origin at the map's top-left corner, y down, rotation clockwise degrees.
//   World: metres, 1 unit = 100 Tiled pixels, origin at the map's centre, y up, rotation
//          counter-clockwise degrees. A 1080x1920 map is exactly the portrait reference canvas
//          (10.8 x 19.2 units, x in [-5.4, 5.4], y in [-9.6, 9.6]).
//
// Rectangles and ellipses are stored by Tiled as their top-left corner and turn about that corner;
// the world position of such a shape is its centre, wherever the rotation put it. Points and
// polygons/polylines keep their origin; polygon points are given in the shape's unrotated frame,
// relative to that origin, in world units with y up, so a vertex lands at
// worldPosition + Rotate(point, worldRotationDeg).
#include "platform/Math.h"

namespace sluice {

constexpr float kTiledPixelsPerUnit = 100.0f;

struct TiledFrame {
    float mapWidthPx = 0;
    float mapHeightPx = 0;

    // A map point (layer offsets already added) to a world point.
    constexpr Vec2 PointToWorld(Vec2 px) const {
        return {(px.x - mapWidthPx * 0.5f) / kTiledPixelsPerUnit,
                (mapHeightPx * 0.5f - px.y) / kTiledPixelsPerUnit};
    }
    // A pixel displacement (a size, an offset, a polygon point) to world units with y up.
    static constexpr Vec2 VectorToWorld(Vec2 px) {
        return {px.x / kTiledPixelsPerUnit, -px.y / kTiledPixelsPerUnit};
    }
    static constexpr float RotationToWorld(float tiledClockwiseDeg) { return -tiledClockwiseDeg; }
    // Centre of a rectangle or ellipse given as Tiled stores it.
    Vec2 BoxCentreToWorld(Vec2 topLeftPx, Vec2 sizePx, float tiledClockwiseDeg) const {
        // In Tiled's y-down frame a clockwise turn is the ordinary rotation matrix.
        const Vec2 half = Rotate(sizePx * 0.5f, tiledClockwiseDeg);
        return PointToWorld(topLeftPx + half);
    }
};

}  // namespace sluice
