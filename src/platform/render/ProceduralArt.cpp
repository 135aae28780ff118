/*
 * Paints small RGBA pictures in code, chosen by name. MakePicture matches the name and either
 * calls a painter or draws a simple shape itself; making a Canvas sizes and clears the picture,
 * then shapes are laid from back to front, so the order of the calls is the stacking order. Shapes
 * are distance functions joined by arithmetic: max keeps the overlap, min merges, max with a
 * negated shape cuts a hole, subtracting a number grows a shape, and an absolute value less a
 * number leaves a ring or band. Canvas turns distance into coverage and blends through Over. No
 * randomness is used, so a name gives the same pixels each time.
 */
#include "platform/render/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Math.h"

namespace sluice {
namespace {

// Pictures are painted with signed distances in picture pixels (x right, y down); negative
// is inside. Coverage of a pixel is its distance mapped over one pixel, for smooth edges.
using Sdf = std::function<float(float x, float y)>;

// A point in picture pixels, so a larger y is lower down. Corner lists for Polygon and the ends of
// a Segment are given in it.
struct P2 {
    float x, y;
};

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Rings build on this: the absolute value of a circle of radius 28, less 3.5, is negative between
// radius 24.5 and 31.5.
float Circle(float x, float y, float cx, float cy, float r) {
    return Len(x - cx, y - cy) - r;
}

// hw and hh are half the width and height, and r is the corner radius, which is cut out of the box
// and not added to it. For a box at 0,0 with half sizes 10 and radius 4, the point (10, 0) gives 4
// + 0 - 4 = 0, right on the edge, while the square corner (10, 10) gives 5.66 - 4 = 1.66, outside
// the rounded corner.
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A thick line with round ends. The point is projected on the line and h is clamped to 0..1, so
// past an end the distance is measured to that end: from (0, 0) to (10, 0), the point (13, 4) gets
// h = 1 and lies 5 away before halfThick is taken off. The ends a and b must differ, since their
// squared distance is the divisor.
float Segment(float x, float y, P2 a, P2 b, float halfThick) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float h = Clamp01((px * bx + py * by) / (bx * bx + by * by));
    return Len(px - bx * h, py - by * h) - halfThick;
}

// Any simple polygon.
float Polygon(float x, float y, const std::vector<P2>& v) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is included and the
    // list needs no repeated first point. An empty list skips the loop and returns 1e9, far
    // outside.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = x - v[i].x, wy = y - v[i].y;
        const float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        d = std::min(d, Len(wx - ex * h, wy - ey * h));
        // Counts the edges that cross the horizontal line through the point to its right; an odd
        // count means inside, whichever way round the corners are listed. The first test also
        // guards the division: a horizontal edge has equal y at both ends, fails it, and never
        // reaches the divide by ey = 0.
        if (((v[i].y > y) != (v[j].y > y)) && (x < ex * (y - v[i].y) / ey + v[i].x))
            inside = !inside;
    }
    return inside ? -d : d;
}

// Gives twice as many corners as points, alternating outer and inner radius. The first angle is
// minus a quarter turn, which is up because y grows downward, so a star at (32, 34) with outer
// radius 31 has its top tip at (32, 3). With five points the corners are 36 degrees apart.
std::vector<P2> StarPoints(float cx, float cy, float outer, float inner, int points = 5) {
    std::vector<P2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a =
            -3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

// Colour with parts from 0 to 1 and straight alpha: the colour is not multiplied by a, and Over
// does the weighting.
struct Rgba {
    float r, g, b, a;
};

// A drawing surface over a Picture owned by the caller. It holds only a reference, so the Picture
// must outlive it, and what is drawn is in the Picture at once with no closing step.
class Canvas {
  public:
    // Making a Canvas wipes the Picture: all pixels become transparent and the four margins become
    // 0. A painter that wants margins therefore has to set them after this line has run.
    Canvas(Picture& p, int w, int h) : p_(p) {
        p.width = w;
        p.height = h;
        // The cast comes first so that the whole product is worked out in size_t and not in int.
        p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        p.left = p.right = p.top = p.bottom = 0;
    }
    // Paints colour over what is there, where the shape is.
    void Fill(const Sdf& shape, Rgba c) {
        Paint(shape, [c](float, float) { return c; });
    }
    // Paints a colour that varies over the picture.
    void Paint(const Sdf& shape, const std::function<Rgba(float x, float y)>& color) {
        // Each call walks the whole picture and evaluates the shape once per pixel, so the cost of
        // a painter grows with its number of shapes times its area.
        for (int y = 0; y < p_.height; ++y)
            for (int x = 0; x < p_.width; ++x) {
                // Pixels are sampled at their centres. A circle of radius 31.5 around 32 in a 64
                // pixel picture thus has its edge exactly on the centres of the outermost pixels.
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                // The edge is spread over one pixel: distance -0.5 or less covers fully, 0 covers
                // half, and 0.5 or more covers nothing. This holds only if the function grows by
                // about 1 per pixel near its edge; a steeper one gives a harder edge and a flatter
                // one a blurrier edge.
                const float cov = Clamp01(0.5f - shape(fx, fy));
                // Colour functions run only for pixels the shape touches, so they need not give
                // sensible values elsewhere.
                if (cov <= 0) continue;
                Rgba c = color(fx, fy);
                Over(x, y, c.r, c.g, c.b, c.a * cov);
            }
    }
    // Multiplies the alpha already painted.
    void Over(int x, int y, float r, float g, float b, float a) {
        // Blends the new colour over the pixel by its alpha. There is no bounds check, so x and y
        // must lie within the picture.
        std::uint8_t* px = &p_.rgba[(static_cast<std::size_t>(y) * p_.width + x) * 4];
        const float da = px[3] / 255.0f;
        // The new alpha covers its share and the old one shows through the rest: 0.5 over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        const float oa = a + da * (1 - a);
        // Both layers are fully transparent here; leaving early keeps the division by oa below
        // from being 0 / 0.
        if (oa <= 0) return;
        auto mix = [&](std::uint8_t d, float s) {
            // Dividing by the combined alpha turns the weighted sum back into a straight colour.
            // White at 0.5 over an empty pixel stays pure white with alpha 0.5, where a plain mix
            // would darken it toward the empty pixel's black.
            const float v = (s * a + d / 255.0f * da * (1 - a)) / oa;
            return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255));
        };
        px[0] = mix(px[0], r);
        px[1] = mix(px[1], g);
        px[2] = mix(px[2], b);
        px[3] = static_cast<std::uint8_t>(std::lround(Clamp01(oa) * 255));
    }
    float W() const { return static_cast<float>(p_.width); }
    float H() const { return static_cast<float>(p_.height); }

  private:
    Picture& p_;
};

Rgba Grey(float v, float a = 1) {
    return {v, v, v, a};
}

// Body colours by fish number, shared by the fish, its barrel and its mount so that they match.
// Users index with n % 10, so that literal has to change together with the number of entries.
constexpr Rgba kFishColors[] = {{1, 0.55f, 0.2f, 1},     {0.25f, 0.6f, 1, 1}, {1, 0.35f, 0.45f, 1},
                                {0.35f, 0.85f, 0.4f, 1}, {0.7f, 0.45f, 1, 1}, {1, 0.85f, 0.2f, 1},
                                {0.2f, 0.85f, 0.85f, 1}, {1, 0.5f, 0.8f, 1},  {0.6f, 0.7f, 0.8f, 1},
                                {0.95f, 0.3f, 0.15f, 1}};

// A round blob that fades out smoothly and has no hard edge. Alpha is peak out to the fraction
// plateau of the radius, then falls to 0 at the rim, while the colour moves from core to rim with
// the square of the radius. plateau must be below 1, as 1 - plateau is a divisor.
void SoftDisc(Picture& p, int size, float plateau, float peak, Color core = {1, 1, 1, 1},
              Color rim = {1, 1, 1, 1}) {
    Canvas c(p, size, size);
    const float h = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float r =
                Len(static_cast<float>(x) + 0.5f - h, static_cast<float>(y) + 0.5f - h) / h;
            if (r >= 1) continue;
            // With plateau 0.45 and r = 0.725, t is 0.275 / 0.55 = 0.5. The next line eases it so
            // the fade starts and ends without a visible crease; 0.5 stays 0.5, and a peak of 0.92
            // then gives alpha 0.46.
            float t = Clamp01((1 - r) / (1 - plateau));
            t = t * t * (3 - 2 * t);
            const float k = Clamp01(r * r);
            c.Over(x, y, Lerp(core.r, rim.r, k), Lerp(core.g, rim.g, k), Lerp(core.b, rim.b, k),
                   t * peak);
        }
}

// One 64 pixel rounded square in three styles: a border wins over a lip, and with neither it is a
// plain gradient. It is painted in greys near white, the darker grey first, so that the face laid
// over it leaves the border or lip showing.
void RoundedPanel(Picture& p, float lip, float border, float radius) {
    Canvas c(p, 64, 64);
    const float r = radius;
    auto body = [r](float x, float y) { return RoundBox(x, y, 32, 32, 31.5f, 31.5f, r); };
    if (border > 0) {
        c.Fill(body, Grey(0.78f));
        c.Paint(
            [&](float x, float y) {
                // The radius shrinks by the border as well as the half sizes, which keeps the
                // border equally wide round the corners. The radius must therefore be at least as
                // large as the border.
                return RoundBox(x, y, 32, 32, 31.5f - border, 31.5f - border, r - border);
            },
            [](float, float y) { return Grey(1.0f - 0.06f * y / 64); });
    } else if (lip > 0) {
        c.Fill(body, Grey(0.62f));
        c.Paint(
            [&](float x, float y) {
                // The face is shorter by lip and moved up by half of it, so its top edge stays put
                // and only the bottom is uncovered. With lip 8 it spans y 0.5 to 55.5 against the
                // body's 0.5 to 63.5, leaving an 8 pixel dark strip below.
                return RoundBox(x, y, 32, 32 - lip / 2, 31.5f, 31.5f - lip / 2, r);
            },
            [](float, float y) { return Grey(y < 14 ? 1.0f : 0.92f - 0.05f * y / 64); });
    } else {
        c.Paint(body, [](float, float y) { return Grey(1.0f - 0.12f * y / 64); });
    }
    // The margins enclose the rounded corner with two pixels to spare, 22 for a radius of 20. They
    // follow the radius, so changing one moves the other.
    p.left = p.right = p.top = p.bottom = static_cast<int>(r) + 2;
}

// An open-topped vessel. The tint is laid first so that the walls cover its edges.
void Glass(Picture& p) {
    Canvas c(p, 64, 64);
    const Rgba wall{0.92f, 0.97f, 1, 0.92f};
    // Inside: a faint tint so the glass reads as a solid object.
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 30, 26, 32, 10); },
           {0.85f, 0.95f, 1, 0.2f});
    // Both boxes start above the picture (y -8 here and -11 for the inner one), so no wall closes
    // the top. The differences in size set the thickness: the side walls run from x 0.5 to 8.5, 8
    // pixels, and the floor from y 61 to 64, 3 pixels.
    auto outer = [](float x, float y) { return RoundBox(x, y, 32, 28, 31.5f, 36, 14); };
    auto inner = [](float x, float y) { return RoundBox(x, y, 32, 25, 23.5f, 36, 8); };
    c.Fill([&](float x, float y) { return std::max(outer(x, y), -inner(x, y)); }, wall);
    // Rims at the top of both walls and a highlight streak down the left wall.
    c.Fill([](float x, float y) { return RoundBox(x, y, 3.5f, 2, 3.5f, 2, 1.5f); }, Grey(1, 1));
    c.Fill([](float x, float y) { return RoundBox(x, y, 60.5f, 2, 3.5f, 2, 1.5f); }, Grey(1, 1));
    c.Fill([](float x, float y) { return RoundBox(x, y, 9.5f, 30, 1.2f, 22, 1.2f); },
           Grey(1, 0.45f));
    p.left = p.right = 16;
    p.top = 8;
    p.bottom = 18;
}

// A light star over a larger, darker one on the same centre, which leaves a border. The centre is
// at 34 and not 32 because a five-pointed star reaches further up than down: with radius 31 it
// spans y 3 to about 59.
void Star(Picture& p) {
    Canvas c(p, 64, 64);
    const auto outer = StarPoints(32, 34, 31, 13);
    const auto inner = StarPoints(32, 34, 22, 9);
    c.Fill([&](float x, float y) { return Polygon(x, y, outer); }, Grey(0.82f));
    c.Paint([&](float x, float y) { return Polygon(x, y, inner); },
            [](float, float y) { return Grey(1.0f - 0.1f * y / 64); });
}

// Scales brightness; k above 1 lightens, and the clamp then stops a channel at 1. Alpha is kept.
Rgba Shade(Rgba c, float k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}

// Moves a colour toward white, 0 leaving it as it is and 1 giving white. Unlike Shade with a large
// k, it also lifts channels that are near 0.
Rgba Tint(Rgba c, float toWhite) {
    return {Lerp(c.r, 1, toWhite), Lerp(c.g, 1, toWhite), Lerp(c.b, 1, toWhite), c.a};
}

void PlainCannonBase(Picture& p) {
    Canvas c(p, 128, 96);
    // A rounded mount on two wheels; the barrel's pivot sits at the top centre.
    c.Paint([](float x, float y) { return RoundBox(x, y, 64, 44, 46, 30, 22); },
            [](float, float y) { return Grey(0.95f - 0.35f * y / 96); });
    c.Fill([](float x, float y) { return RoundBox(x, y, 64, 30, 30, 4, 4); }, Grey(1, 0.35f));
    // Tyre, wheel and hub are discs on the same centre, so they must go from largest to smallest.
    // The largest reaches y 74 + 21 = 95, just inside the 96 pixel height.
    for (float cx : {30.0f, 98.0f}) {
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 74, 21); }, Grey(0.28f));
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 74, 13); }, Grey(0.62f));
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 74, 5); }, Grey(0.3f));
    }
}

void PlainCannonBarrel(Picture& p) {
    Canvas c(p, 64, 128);
    // Points up; the muzzle is the top edge.
    auto shade = [](float x, float) {
        // Makes the flat shape look round: brightness falls with the square of the distance from
        // the middle line, from 0.95 at x = 32 to about 0.64 at the tube's edge, x = 52. The extra
        // 0.08 puts a shine on a strip left of the middle, x 15.2 to 24.8. Tube and muzzle use the
        // same function, so the shine runs on across both.
        const float t = (x - 32) / 24;
        return Grey(
            Clamp(0.95f - 0.45f * t * t + (t < -0.3f && t > -0.7f ? 0.08f : 0.0f), 0.0f, 1.0f));
    };
    c.Paint([](float x, float y) { return RoundBox(x, y, 32, 68, 20, 58, 8); }, shade);
    c.Paint([](float x, float y) { return RoundBox(x, y, 32, 9, 26, 9, 5); }, shade);
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 6, 14, 3, 3); }, Grey(0.15f));
    for (float by : {44.0f, 92.0f})
        c.Fill([by](float x, float y) { return RoundBox(x, y, 32, by, 21, 3.5f, 2); }, Grey(0.55f));
}

// The barrel dressed as fish n: the fish's body with its own pattern, fins and eyes, its
// mouth the muzzle. Same outline and pivot as the plain barrel, so play is unchanged.
void DressedBarrel(Picture& p, int n) {
    const Rgba body = kFishColors[n % 10];
    const Rgba dark = Shade(body, 0.62f), light = Tint(body, 0.55f), white = Grey(1);
    Canvas c(p, 64, 128);
    auto hull = [](float x, float y) { return RoundBox(x, y, 32, 68, 20, 58, 14); };
    // Side fins (three shapes), then the tail flaring at the pivot end.
    const float finY = 64 + static_cast<float>(n % 3) * 8;
    const float reach = n % 3 == 0 ? 11.0f : n % 3 == 1 ? 8.0f : 12.5f;
    // side is -1 and then 1, which mirrors each shape about the middle line x = 32. Fins and tail
    // go first so that the hull covers their inner ends.
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<P2> fin{{32 + side * 14, finY - 18},
                                  {32 + side * (20 + reach), finY + (n % 2 ? 4.0f : 12.0f)},
                                  {32 + side * 16, finY + 14}};
        c.Fill([&](float x, float y) { return Polygon(x, y, fin) - 1; }, dark);
        const std::vector<P2> tail{
            {32 + side * 8, 108}, {32 + side * 30, 127}, {32 + side * 14, 127}};
        c.Fill([&](float x, float y) { return Polygon(x, y, tail) - 0.5f; }, dark);
    }
    c.Paint(hull, [&](float x, float) {
        // The same rounding and shine as on the plain barrel, but as a factor on the fish's
        // colour, so the middle is 1.12 times as bright as the body colour before Shade clamps it.
        const float t = (x - 32) / 22;
        const float k = 1.12f - 0.42f * t * t + (t < -0.25f && t > -0.65f ? 0.1f : 0.0f);
        return Shade(body, k);
    });
    // The pattern, inside the body.
    auto inside = [&](const Sdf& shape) {
        // Adding 1.5 to the hull's distance shrinks it, so a pattern stops 1.5 pixels short of the
        // outline and a rim of body colour remains. The shape is captured by value because the
        // returned function is used after the parameter has gone; hull is a local that outlives
        // both.
        return [&, shape](float x, float y) { return std::max(shape(x, y), hull(x, y) + 1.5f); };
    };
    // Uses the same n % 10 as the colour, so each pattern belongs to one body colour.
    switch (n % 10) {
        case 0:  // bands, edged
            for (float by : {40.0f, 72.0f, 104.0f}) {
                // The dark band is 13 pixels high and the white one over it 9, which leaves a 2
                // pixel dark edge above and below.
                c.Fill(inside([by](float, float y) { return std::abs(y - by) - 6.5f; }),
                       Grey(0.12f));
                c.Fill(inside([by](float, float y) { return std::abs(y - by) - 4.5f; }), white);
            }
            break;
        case 1:  // spots
            for (P2 d : {P2{24, 40}, P2{40, 52}, P2{26, 70}, P2{42, 86}, P2{25, 100}, P2{38, 112}})
                c.Fill(inside([d](float x, float y) { return Circle(x, y, d.x, d.y, 4.5f); }),
                       light);
            break;
        case 2:  // scales
            for (int row = 0; row < 7; ++row)
                for (int col = -1; col < 4; ++col) {
                    // Odd rows are shifted by 6, half the column spacing of 12, so that the scales
                    // interlock. Columns start at -1 to fill the left side of the hull; what falls
                    // outside is clipped.
                    const float cx = 14 + static_cast<float>(col) * 12 + (row % 2) * 6.0f;
                    const float cy = 36 + static_cast<float>(row) * 11;
                    c.Fill(inside([cx, cy](float x, float y) {
                               // A ring 2.4 pixels thick, cut by cy - y so that only its lower
                               // half is left: an arc hanging like a scale.
                               return std::max(std::abs(Circle(x, y, cx, cy, 7)) - 1.2f, cy - y);
                           }),
                           dark);
                }
            break;
        case 3:  // a zigzag down the back
            for (int i = 0; i < 6; ++i) {
                const float y0 = 34 + static_cast<float>(i) * 14;
                // The sides swap with each i, so a stroke begins where the last one ended: (44,
                // 34) to (20, 48), then (20, 48) to (44, 62). The round ends of Segment hide the
                // joints.
                const P2 a{i % 2 ? 20.0f : 44.0f, y0}, b{i % 2 ? 44.0f : 20.0f, y0 + 14};
                c.Fill(inside([a, b](float x, float y) { return Segment(x, y, a, b, 3.2f); }),
                       dark);
            }
            break;
        case 4:  // stars
            for (P2 d : {P2{24, 44}, P2{40, 62}, P2{24, 82}, P2{40, 102}}) {
                const auto st = StarPoints(d.x, d.y, 7, 3);
                c.Fill(inside([st](float x, float y) { return Polygon(x, y, st); }), light);
            }
            break;
        case 5:  // rings
            for (float by : {46.0f, 60.0f, 74.0f, 88.0f, 102.0f})
                c.Fill(inside([by](float, float y) { return std::abs(y - by) - 2; }), dark);
            break;
        case 6:  // waves
            for (float by : {48.0f, 68.0f, 88.0f, 108.0f})
                c.Fill(inside([by](float x, float y) {
                           // This is the height above or below the sine curve and not the true
                           // distance to it, so the stroke is about 4.4 pixels thick at the crests
                           // and thinner on the slopes.
                           return std::abs(y - by - 3.5f * std::sin((x - 12) * 0.45f)) - 2.2f;
                       }),
                       light);
            break;
        case 7:  // big dots
            for (P2 d : {P2{32, 46}, P2{22, 68}, P2{42, 80}, P2{28, 100}})
                c.Fill(inside([d](float x, float y) { return Circle(x, y, d.x, d.y, 6.5f); }),
                       white);
            break;
        case 8:  // armour plates with rivets
            for (int i = 0; i < 4; ++i) {
                // Plates are 15 pixels high and 20 apart, which leaves 5 pixels of body between
                // them.
                const float cy = 44 + static_cast<float>(i) * 20;
                c.Fill(
                    inside([cy](float x, float y) { return RoundBox(x, y, 32, cy, 17, 7.5f, 3); }),
                    Shade(body, 0.8f));
                // The rivets lie well within the hull, so they need no clipping.
                for (float rx : {20.0f, 44.0f})
                    c.Fill([rx, cy](float x, float y) { return Circle(x, y, rx, cy, 2); }, light);
            }
            break;
        default: {  // flames
            const Rgba flame{1, 0.85f, 0.2f, 1}, core{1, 1, 0.75f, 1};
            for (float fx : {20.0f, 32.0f, 44.0f}) {
                // The middle flame's tip is 10 pixels higher than its neighbours', at y 64. The
                // exact comparison works because 32 comes straight from the list above.
                const std::vector<P2> f{
                    {fx - 7, 122}, {fx, 74 + (fx == 32 ? -10.0f : 0.0f)}, {fx + 7, 122}};
                c.Fill(inside([f](float x, float y) { return Polygon(x, y, f); }), flame);
                const std::vector<P2> g{{fx - 3, 122}, {fx, 98}, {fx + 3, 122}};
                c.Fill(inside([g](float x, float y) { return Polygon(x, y, g); }), core);
            }
            break;
        }
    }
    // The head: lips round the muzzle, and two eyes looking up.
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 9, 26, 9, 6); }, dark);
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 8, 21, 5.5f, 4); }, light);
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 6, 14, 3, 3); }, Grey(0.12f));
    for (float ex : {21.0f, 43.0f}) {
        c.Fill([ex](float x, float y) { return Circle(x, y, ex, 28, 6.5f); }, white);
        // The pupil is 1.5 pixels nearer the muzzle than the centre of the white, which turns the
        // gaze toward the shot.
        c.Fill([ex](float x, float y) { return Circle(x, y, ex, 26.5f, 3.5f); }, Grey(0.08f));
        c.Fill([ex](float x, float y) { return Circle(x, y, ex - 1.2f, 25.2f, 1.2f); }, white);
    }
}

// The mount dressed for fish n: the fish's colours, a fin on each side, a wave trim and
// wheels with coloured hubs.
void DressedBase(Picture& p, int n) {
    const Rgba body = kFishColors[n % 10];
    const Rgba dark = Shade(body, 0.6f), light = Tint(body, 0.5f);
    Canvas c(p, 128, 96);
    for (float side : {-1.0f, 1.0f}) {
        // The fins rise by 0, 4 or 8 pixels; at 8 the outer tip is at y = 0, the top of the
        // picture, so there is no room for more.
        const float lift = static_cast<float>(n % 3) * 4;
        const std::vector<P2> fin{{64 + side * 40, 26 - lift},
                                  {64 + side * 63, 8 - lift},
                                  {64 + side * 58, 34},
                                  {64 + side * 44, 52}};
        c.Fill([&](float x, float y) { return Polygon(x, y, fin) - 1; }, dark);
    }
    // The same box as in the plain mount, with the wheels on the same centres, so either mount can
    // stand under a barrel. It is kept as a function because the wave trim is clipped by it too.
    auto mount = [](float x, float y) { return RoundBox(x, y, 64, 44, 46, 30, 22); };
    c.Paint(mount, [&](float, float y) { return Shade(body, 1.15f - 0.45f * y / 96); });
    c.Fill(
        [&](float x, float y) {
            // A wavy band 6 pixels high around y 50, kept 2 pixels inside the mount. Adding n to
            // the angle shifts the wave, so mounts differ by more than colour.
            return std::max(std::abs(y - 50 - 3 * std::sin(x * 0.35f + static_cast<float>(n))) - 3,
                            mount(x, y) + 2);
        },
        light);
    c.Fill([](float x, float y) { return RoundBox(x, y, 64, 24, 30, 4, 4); }, Grey(1, 0.35f));
    for (float cx : {30.0f, 98.0f}) {
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 74, 21); }, Grey(0.22f));
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 74, 13); }, light);
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 74, 5.5f); }, dark);
    }
}

// Copies src over dst with its top-left corner at (ox, oy).
void Blit(Canvas& dst, const Picture& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const std::uint8_t* px = &src.rgba[(static_cast<std::size_t>(y) * src.width + x) * 4];
            // Empty source pixels would change nothing, so they are skipped; the rest go through
            // Over, which blends soft edges with what is there. The source must fit within dst at
            // this offset.
            if (px[3] == 0) continue;
            dst.Over(ox + x, oy + y, px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f,
                     px[3] / 255.0f);
        }
}

// The whole cannon of fish n, barrel up on its mount, for the fish page's preview.
void CannonPreview(Picture& p, int n) {
    // Barrel and mount are painted into pictures of their own, because each painter makes a Canvas
    // and would wipe a shared one.
    Picture barrel, base;
    DressedBarrel(barrel, n);
    DressedBase(base, n);
    Canvas c(p, 128, 212);
    // The barrel is centred, (128 - 64) / 2 = 32. The mount starts at y 116, so it covers the
    // barrel's last 12 rows and must come second; its 96 rows end exactly at the height of 212.
    Blit(c, barrel, 32, 0);
    Blit(c, base, 0, 116);
}

// A burst of soft light rays around the centre (behind stars and rewards).
void Rays(Picture& p) {
    Canvas c(p, 128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 64,
                        dy = static_cast<float>(y) + 0.5f - 64;
            const float r = Len(dx, dy) / 64;
            if (r >= 1) continue;
            const float a = std::atan2(dy, dx);
            // Runs from 0 to 1 and peaks 12 times in a full turn, which makes 12 rays.
            const float wedge = 0.5f + 0.5f * std::cos(a * 12);
            // A wedge value below 0.35 gives no ray and one above about 0.68 gives a full one, so
            // the rays have soft sides with gaps between. Both terms fade to 0 at the rim; the
            // second is a glow that fills the gaps near the centre. Their sum can pass 1 there,
            // hence the clamp when it is painted.
            const float k =
                Clamp01((wedge - 0.35f) * 3) * (1 - r) * 1.4f + 0.25f * (1 - r) * (1 - r);
            c.Over(x, y, 1, 1, 1, Clamp01(k));
        }
}

// Water standing in a container: a body with a lighter surface band on top.
void WaterFill(Picture& p) {
    Canvas c(p, 64, 64);
    c.Paint([](float x, float y) { return RoundBox(x, y, 32, 32, 31.5f, 31.5f, 10); },
            [](float, float y) { return Grey(1.0f - 0.2f * y / 64, 0.9f); });
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 3, 31.5f, 3, 3); }, Grey(1, 0.95f));
    // The top margin of 8 takes in the whole 6 pixel surface band, and the side and bottom margins
    // of 12 take in the corners of radius 10.
    p.left = p.right = 12;
    p.top = 8;
    p.bottom = 12;
}

void Pin(Picture& p) {
    Canvas c(p, 128, 32);
    c.Paint([](float x, float y) { return RoundBox(x, y, 64, 16, 63, 11, 11); },
            [](float, float y) {
                // t is -1 at the bar's top edge and 1 at its bottom edge. Both edges darken, and
                // the lower half loses a further 0.15 * t, so the top ends at 0.48 and the bottom
                // at 0.33, as if lit from above.
                const float t = (y - 16) / 11;
                return Grey(Clamp(0.98f - 0.5f * t * t - (t > 0 ? 0.15f * t : 0.0f), 0.0f, 1.0f));
            });
    c.Fill([](float x, float y) { return RoundBox(x, y, 64, 10, 58, 1.5f, 1.5f); }, Grey(1, 0.6f));
    // The rounded ends take up x 1 to 12, within these margins. Top and bottom stay 0 from the
    // Canvas.
    p.left = p.right = 16;
}

void PinHandle(Picture& p) {
    Canvas c(p, 64, 64);
    // A thick ring from radius 13 to 31. The shade falls toward the lower right, and the thin ring
    // painted next adds a highlight between radius 22 and 26.
    c.Paint([](float x, float y) { return std::abs(Circle(x, y, 32, 32, 22)) - 9; },
            [](float x, float y) { return Grey(Clamp(1.05f - (x + y) / 160, 0.4f, 1.0f)); });
    c.Fill([](float x, float y) { return std::abs(Circle(x, y, 32, 32, 24)) - 2; }, Grey(1, 0.4f));
}

void Coin(Picture& p) {
    Canvas c(p, 64, 64);
    c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 31); }, {0.85f, 0.55f, 0.08f, 1});
    c.Paint([](float x, float y) { return Circle(x, y, 32, 32, 25); },
            [](float, float y) {
                // Only green changes, from 0.86 at the top to 0.66 at the bottom, which turns the
                // face from yellow gold to orange. The darker disc beneath shows as a 6 pixel rim.
                return Rgba{1, 0.86f - 0.2f * y / 64, 0.25f, 1};
            });
    const auto s = StarPoints(32, 33, 15, 6.5f);
    c.Fill([&](float x, float y) { return Polygon(x, y, s); }, {0.93f, 0.63f, 0.1f, 1});
    c.Fill([](float x, float y) { return RoundBox(x, y, 22, 16, 6, 2.5f, 2.5f); },
           {1, 1, 0.85f, 0.7f});
}

// A lump of rough rock: an uneven outline, shaded darker to the lower right, speckled.
void Rock(Picture& p) {
    Canvas c(p, 64, 64);
    std::vector<P2> outline;
    for (int k = 0; k < 11; ++k) {
        const float a = static_cast<float>(k) * (6.2831853f / 11);
        // Gives each corner a factor between 0.64 and 1, so its radius is between 19.2 and 30 and
        // the outline stays inside the picture. The sine stands in for random numbers, and the
        // rock has the same shape each time.
        const float bump = 0.82f + 0.18f * std::sin(static_cast<float>(k) * 2.7f + 1.3f);
        outline.push_back({32 + 30 * bump * std::cos(a), 32 + 30 * bump * std::sin(a)});
    }
    auto speckle = [](float x, float y) {
        // Hashes the pixel's whole coordinates into a speckle from 0 to 1, so that neighbours look
        // unrelated yet repaint the same. The sums rely on unsigned overflow wrapping round, so
        // the type must stay unsigned.
        std::uint32_t h =
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        return static_cast<float>((h >> 8) & 0xFFu) / 255.0f;
    };
    c.Paint([&](float x, float y) { return Polygon(x, y, outline); },
            [&](float x, float y) {
                // Base brightness goes from 0.62 at the top left to 0.40 at the lower right, and a
                // speckle adds up to 0.12.
                const float shade = 0.62f - 0.22f * (x + y) / 128 + 0.12f * speckle(x, y);
                return Rgba{shade * 0.92f, shade * 0.86f, shade * 0.8f, 1};
            });
}

void KeyPicture(Picture& p) {
    Canvas c(p, 64, 64);
    const Rgba gold{1, 0.78f, 0.2f, 1}, dark{0.8f, 0.5f, 0.08f, 1};
    // The dark ring is 10 pixels thick and the gold one over it 7, which leaves a 1.5 pixel edge
    // on both sides; the shaft does the same with 4.5 and 3. The shaft starts at (28, 28), about
    // 11.3 from the ring's centre, so it begins within the ring and the two join.
    c.Fill([](float x, float y) { return std::abs(Circle(x, y, 20, 20, 12)) - 5; }, dark);
    c.Fill([](float x, float y) { return std::abs(Circle(x, y, 20, 20, 12)) - 3.5f; }, gold);
    auto shaft = [](float x, float y) { return Segment(x, y, {28, 28}, {54, 54}, 4.5f); };
    c.Fill(shaft, dark);
    c.Fill([](float x, float y) { return Segment(x, y, {28, 28}, {54, 54}, 3); }, gold);
    // The two teeth run at a right angle to the shaft, from near its line to the lower left.
    c.Fill([](float x, float y) { return Segment(x, y, {46, 46}, {38, 54}, 3.5f); }, gold);
    c.Fill([](float x, float y) { return Segment(x, y, {53, 53}, {45, 61}, 3.5f); }, gold);
}

void Chest(Picture& p) {
    Canvas c(p, 64, 64);
    const Rgba wood{0.62f, 0.36f, 0.16f, 1}, dark{0.4f, 0.22f, 0.1f, 1}, gold{1, 0.78f, 0.22f, 1};
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 44, 28, 16, 4); }, dark);
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 44, 25, 13, 3); }, wood);
    // The lid reaches down to y 32 and the box starts at y 28, so the lid is painted later and
    // overlaps it; the gold bands and the lock then cross that joint.
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 20, 28, 12, 10); }, dark);
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 21, 25, 9, 8); },
           {0.72f, 0.43f, 0.2f, 1});
    for (float bx : {14.0f, 50.0f})
        c.Fill([bx](float x, float y) { return RoundBox(x, y, bx, 38, 3.5f, 29, 1); }, gold);
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 33, 6, 7, 2); }, gold);
    c.Fill([](float x, float y) { return Circle(x, y, 32, 33, 2); }, dark);
}

// A wooden crate: a frame of dark boards round lighter planks, braced corner to corner.
void CratePicture(Picture& p) {
    Canvas c(p, 64, 64);
    const Rgba frame{0.45f, 0.27f, 0.12f, 1}, plank{0.74f, 0.5f, 0.27f, 1};
    c.Fill([](float x, float y) { return RoundBox(x, y, 32, 32, 31.5f, 31.5f, 4); }, frame);
    c.Paint([](float x, float y) { return RoundBox(x, y, 32, 32, 24, 24, 1); },
            [&](float, float y) {
                // Measures how close y is to a joint between planks; joints lie at y 8, 24, 40 and
                // 56, and above 7 means within one pixel of one. At y = 23.5 it is |15.5 - 8| =
                // 7.5, a dark seam, and at y = 16.5 it is 0.5, plain plank.
                const float seam = std::abs(std::fmod(y - 8, 16.0f) - 8);
                return seam > 7 ? Shade(plank, 0.8f) : Shade(plank, 1.0f - 0.08f * y / 64);
            });
    c.Fill([](float x, float y) { return Segment(x, y, {10, 54}, {54, 10}, 4); }, frame);
}

// A conveyor belt: a dark rubber band with lighter rollers at its ends and a worn top face.
void BeltPicture(Picture& p) {
    Canvas c(p, 128, 32);
    c.Fill([](float x, float y) { return RoundBox(x, y, 64, 16, 63.5f, 15.5f, 15); }, Grey(0.2f));
    c.Fill([](float x, float y) { return RoundBox(x, y, 64, 4, 56, 2, 2); }, Grey(0.45f));
    for (float cx : {16.0f, 112.0f}) {
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 16, 10); }, Grey(0.6f));
        c.Fill([cx](float x, float y) { return Circle(x, y, cx, 16, 3); }, Grey(0.3f));
    }
    p.left = p.right = 16;
}

void Fish(Picture& p, int n) {
    const Rgba body = kFishColors[n % 10];
    // The belly is the body colour lifted by 0.3 a channel; the cap at 1 keeps bright channels in
    // range.
    const Rgba belly{std::min(1.0f, body.r + 0.3f), std::min(1.0f, body.g + 0.3f),
                     std::min(1.0f, body.b + 0.3f), 1};
    Canvas c(p, 64, 48);
    const std::vector<P2> tail{{4, 8}, {20, 24}, {4, 40}};
    c.Fill([&](float x, float y) { return Polygon(x, y, tail) - 1.5f; }, body);
    // Half the body's height: 13, 15 or 17 pixels by n % 3.
    const float fat = 13 + static_cast<float>(n % 3) * 2;
    auto ell = [fat](float x, float y) {
        const float dx = (x - 38) / 24, dy = (y - 24) / fat;
        // An ellipse's distance, approximated by scaling the unit circle by the smaller radius.
        // The outline is exact, but away from the flat top and bottom the value grows more slowly
        // than 1 per pixel, so nose and tail end get a slightly softer edge.
        return (Len(dx, dy) - 1) * std::min(24.0f, fat);
    };
    c.Fill(ell, body);
    // 26 - y is positive above y 26, so only the lower part of the body takes the belly colour.
    c.Fill([&](float x, float y) { return std::max(ell(x, y), 26 - y); }, belly);
    // The back fin is placed from fat, so it stays on the back of a thicker fish. At 17 its tip is
    // at y 1, and the growth by 1 below takes it to the top of the picture.
    const std::vector<P2> fin{{30, 24 - fat + 2}, {38, 24 - fat - 6}, {44, 24 - fat + 3}};
    c.Fill([&](float x, float y) { return Polygon(x, y, fin) - 1; }, body);
    c.Fill([](float x, float y) { return Circle(x, y, 50, 20, 4.5f); }, Grey(1));
    c.Fill([](float x, float y) { return Circle(x, y, 51, 20, 2.5f); }, Grey(0.1f));
}

// The boss: a fire creature the water puts out. Flame tongues, angry brows, a toothy grin.
void Boss(Picture& p) {
    Canvas c(p, 128, 128);
    // Body: a round belly under flame tongues that lick upward.
    const std::vector<P2> flame{{14, 92},  {10, 62},  {22, 70},  {24, 36}, {40, 56},
                                {50, 14},  {64, 46},  {78, 8},   {88, 52}, {102, 30},
                                {106, 68}, {118, 58}, {114, 94}, {64, 124}};
    auto body = [&](float x, float y) {
        const float belly = Circle(x, y, 64, 84, 42);
        // min joins the belly and the flames into one shape, so the outline goes round both with
        // no line between them.
        return std::min(belly, Polygon(x, y, flame) - 3);
    };
    const Rgba rim{0.62f, 0.08f, 0.06f, 1};
    // The same shape grown by 2.5 pixels and painted first, which leaves a dark outline once the
    // body lies over it.
    c.Fill([&](float x, float y) { return body(x, y) - 2.5f; }, rim);
    c.Paint(body, [](float, float y) {
        // 0 at y 10 and 1 at y 120, so the flame tips are red and the belly orange.
        const float t = Clamp01((y - 10) / 110);
        return Rgba{1, Lerp(0.25f, 0.6f, t), Lerp(0.08f, 0.12f, t), 1};
    });
    // A hot core that glows yellow.
    c.Paint([](float x, float y) { return Circle(x, y, 64, 90, 28); },
            [](float x, float y) {
                // 0 in the middle and 1 at the edge of the core. Alpha drops from 1 to 0.4 on the
                // way, which lets the body colour show through the rim.
                const float t = Clamp01(Len(x - 64, y - 90) / 28);
                return Rgba{1, Lerp(0.92f, 0.62f, t), Lerp(0.45f, 0.15f, t), 1 - 0.6f * t};
            });
    // Horns.
    const std::vector<P2> hornL{{30, 62}, {16, 34}, {42, 54}}, hornR{{98, 62}, {112, 34}, {86, 54}};
    for (const auto* h : {&hornL, &hornR})
        c.Fill([h](float x, float y) { return Polygon(x, y, *h) - 1.5f; }, {0.35f, 0.1f, 0.12f, 1});
    // Eyes with slanted, angry brows.
    for (float ex : {46.0f, 82.0f}) {
        c.Fill([ex](float x, float y) { return Circle(x, y, ex, 72, 11); }, Grey(1));
        // Both pupils move 3 pixels toward the nose, to x 49 and 79, for a fixed stare.
        const float px = ex + (ex < 64 ? 3.0f : -3.0f);
        c.Fill([px](float x, float y) { return Circle(x, y, px, 74, 5.5f); }, Grey(0.08f));
        c.Fill([px](float x, float y) { return Circle(x, y, px - 2, 72, 1.8f); }, Grey(1));
    }
    // The brows slope down toward the middle, which gives the frown. They mirror each other about
    // x 64 (32 and 96, 56 and 72), so change both together.
    c.Fill(
        [](float x, float y) {
            return Segment(x, y, {32, 56}, {56, 65}, 3.5f);
        },
        {0.3f, 0.05f, 0.05f, 1});
    c.Fill(
        [](float x, float y) {
            return Segment(x, y, {96, 56}, {72, 65}, 3.5f);
        },
        {0.3f, 0.05f, 0.05f, 1});
    // Grin with a row of teeth.
    auto mouth = [](float x, float y) {
        // 92 - y cuts the rounded box off flat at y 92. The teeth start on that same line, so they
        // seem to hang from the upper lip.
        return std::max(RoundBox(x, y, 64, 100, 24, 10, 9), 92 - y);
    };
    c.Fill(mouth, {0.3f, 0.04f, 0.05f, 1});
    for (int i = 0; i < 5; ++i) {
        const float tx = 48 + static_cast<float>(i) * 8;
        const std::vector<P2> tooth{{tx - 3.5f, 92}, {tx + 3.5f, 92}, {tx, 99}};
        c.Fill([tooth](float x, float y) { return Polygon(x, y, tooth); }, Grey(1));
    }
}

// White glyphs on transparent, 64x64.
void Icon(Picture& p, std::string_view which) {
    // A name with no branch below leaves the picture transparent. MakePicture checks names against
    // kIcons first, so each entry there needs a branch here.
    Canvas c(p, 64, 64);
    const Rgba w = Grey(1);
    auto fill = [&](const Sdf& s) { c.Fill(s, w); };
    auto slash = [&]() {
        fill([](float x, float y) { return Segment(x, y, {10, 10}, {54, 54}, 3.5f); });
    };
    auto speaker = [&]() {
        const std::vector<P2> cone{{8, 24}, {18, 24}, {32, 12}, {32, 52}, {18, 40}, {8, 40}};
        fill([&](float x, float y) { return Polygon(x, y, cone); });
    };
    auto note = [&]() {
        fill([](float x, float y) { return Circle(x, y, 20, 46, 8); });
        fill([](float x, float y) { return Circle(x, y, 44, 40, 8); });
        fill([](float x, float y) { return RoundBox(x, y, 26, 28, 2.5f, 18, 1); });
        fill([](float x, float y) { return RoundBox(x, y, 50, 22, 2.5f, 18, 1); });
        const std::vector<P2> beam{{24, 10}, {53, 4}, {53, 14}, {24, 20}};
        fill([&](float x, float y) { return Polygon(x, y, beam); });
    };
    if (which == "sound" || which == "sound_off") {
        speaker();
        if (which == "sound") {
            for (float r : {12.0f, 22.0f})
                fill([r](float x, float y) {
                    // Keeps only the part of each ring to the right of x 34, as sound waves
                    // leaving the cone, whose edge is at x 32.
                    return std::max(std::abs(Circle(x, y, 30, 32, r)) - 2.5f, 34 - x);
                });
        } else {
            slash();
        }
    } else if (which == "music" || which == "music_off") {
        note();
        if (which == "music_off") slash();
    } else if (which == "vibration") {
        fill([](float x, float y) {
            // The inner box is cut out, so the phone is an outline whose inside is transparent and
            // not painted.
            return std::max(RoundBox(x, y, 32, 32, 11, 20, 4), -RoundBox(x, y, 32, 30, 7, 14, 1));
        });
        for (float sx : {-1.0f, 1.0f})
            for (float dx : {17.0f, 24.0f})
                fill([sx, dx](float x, float y) {
                    return Segment(x, y, {32 + sx * dx, 22}, {32 + sx * dx, 42}, 2);
                });
    } else if (which == "pause") {
        fill([](float x, float y) { return RoundBox(x, y, 22, 32, 6, 20, 2); });
        fill([](float x, float y) { return RoundBox(x, y, 42, 32, 6, 20, 2); });
    } else if (which == "play" || which == "next") {
        const std::vector<P2> tri{{18, 10}, {52, 32}, {18, 54}};
        fill([&](float x, float y) { return Polygon(x, y, tri) - 2; });
        // The next icon is the play triangle with a bar added at its tip.
        if (which == "next")
            fill([](float x, float y) { return RoundBox(x, y, 54, 32, 3, 20, 1.5f); });
    } else if (which == "home") {
        const std::vector<P2> roof{{32, 6}, {58, 30}, {6, 30}};
        fill([&](float x, float y) { return Polygon(x, y, roof) - 1; });
        fill([](float x, float y) {
            // The doorway reaches y 57 and the wall ends at 56, so the cut goes through the bottom
            // edge and leaves the door open below.
            return std::max(RoundBox(x, y, 32, 42, 16, 14, 2), -RoundBox(x, y, 32, 48, 5, 9, 1));
        });
    } else if (which == "retry") {
        // A ring open at its top-right quarter, with an arrowhead at the top end.
        fill([](float x, float y) {
            const float ring = std::abs(Circle(x, y, 32, 34, 18)) - 5;
            // min is positive only where x is above 32 and y below 34, so just the upper right
            // quarter is removed. At (40, 20) it is 8, outside; at (20, 20) it is -12, and the
            // ring decides.
            return std::max(ring, std::min(x - 32, 34 - y));
        });
        const std::vector<P2> head{{30, 4}, {44, 16}, {30, 28}};
        fill([&](float x, float y) { return Polygon(x, y, head); });
    } else if (which == "close") {
        fill([](float x, float y) { return Segment(x, y, {14, 14}, {50, 50}, 6); });
        fill([](float x, float y) { return Segment(x, y, {50, 14}, {14, 50}, 6); });
    } else if (which == "lock") {
        fill([](float x, float y) {
            // The shackle is a ring kept above y 28; the body starts at y 27, so the two overlap
            // and show no gap.
            return std::max(std::abs(Circle(x, y, 32, 26, 13)) - 4.5f, y - 28);
        });
        fill([](float x, float y) {
            return std::max(RoundBox(x, y, 32, 42, 20, 15, 4), -Circle(x, y, 32, 40, 4));
        });
    } else if (which == "settings") {
        // A gear made from an eight-pointed star with shallow notches, radius 28 to 20. Growing it
        // by 2 below rounds the teeth.
        const auto teeth = StarPoints(32, 32, 28, 20, 8);
        fill([&](float x, float y) {
            return std::max(Polygon(x, y, teeth) - 2, -Circle(x, y, 32, 32, 9));
        });
    } else if (which == "check") {
        fill([](float x, float y) {
            return std::min(Segment(x, y, {12, 34}, {26, 48}, 5.5f),
                            Segment(x, y, {26, 48}, {52, 18}, 5.5f));
        });
    } else if (which == "video") {
        fill([](float x, float y) { return RoundBox(x, y, 26, 32, 20, 15, 4); });
        const std::vector<P2> lens{{44, 32}, {60, 18}, {60, 46}};
        fill([&](float x, float y) { return Polygon(x, y, lens) - 1; });
    } else if (which == "hand") {
        fill([](float x, float y) { return RoundBox(x, y, 34, 44, 16, 16, 8); });
        fill([](float x, float y) { return RoundBox(x, y, 24, 22, 5, 18, 5); });
    } else if (which == "star") {
        const auto s = StarPoints(32, 34, 30, 12);
        fill([&](float x, float y) { return Polygon(x, y, s); });
    } else if (which == "gift") {
        fill([](float x, float y) { return RoundBox(x, y, 32, 42, 22, 16, 3); });
        fill([](float x, float y) { return RoundBox(x, y, 32, 22, 26, 6, 2); });
        // The ribbon is grey and goes through c.Fill, as the fill helper paints only white and
        // would make it vanish into the box.
        c.Fill([](float x, float y) { return RoundBox(x, y, 32, 38, 4, 24, 0.5f); }, Grey(0.6f));
    }
}

// N of prefix + a single digit N, else -1.
int Numbered(std::string_view name, std::string_view prefix) {
    // The length test comes first and allows exactly one digit, so fish_12 is refused and the
    // painters get 0 to 9.
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
    const char d = name.back();
    return d >= '0' && d <= '9' ? d - '0' : -1;
}

// Icon names without their icon_ prefix. An entry here makes an icon both listed by PictureNames
// and accepted by MakePicture, so a new branch in Icon cannot be reached until its name is added.
const std::vector<std::string> kIcons = {
    "sound", "sound_off", "music", "music_off", "vibration", "pause", "play", "next", "home",
    "retry", "close",     "lock",  "settings",  "check",     "video", "hand", "star", "gift"};

}  // namespace

// Lists the names MakePicture accepts: 25 single ones, 4 kinds for each of 10 fish, and 18 icons,
// 83 in all. The list is built on the first call and kept, so the reference stays valid. Apart
// from the icons it is written by hand, and a new picture has to be added both here and in
// MakePicture.
const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "circle",     "soft_circle", "water", "box",         "rounded",       "button",
            "panel",      "glass",       "star",  "cannon_base", "cannon_barrel", "pin",
            "pin_handle", "coin",        "key",   "chest",       "gradient",      "ring",
            "dot",        "crate",       "belt",  "rock"};
        n.push_back("rays");
        n.push_back("boss");
        n.push_back("water_fill");
        for (int i = 0; i < 10; ++i) {
            n.push_back("fish_" + std::to_string(i));
            n.push_back("cannon_base_" + std::to_string(i));
            n.push_back("cannon_barrel_" + std::to_string(i));
            n.push_back("cannon_preview_" + std::to_string(i));
        }
        for (const auto& i : kIcons) n.push_back("icon_" + i);
        return n;
    }();
    return names;
}

// Paints the named picture afresh on each call; nothing is cached. It works on a local Picture and
// moves it to out only at the end, so an unknown name returns false and leaves out as it was.
bool MakePicture(std::string_view name, Picture& out) {
    Picture p;
    if (name == "circle" || name == "dot") {
        Canvas c(p, 64, 64);
        c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 31.5f); }, Grey(1));
    } else if (name == "ring") {
        Canvas c(p, 64, 64);
        c.Fill([](float x, float y) { return std::abs(Circle(x, y, 32, 32, 28)) - 3.5f; }, Grey(1));
    } else if (name == "soft_circle") {
        SoftDisc(p, 64, 0.0f, 1.0f);
    } else if (name == "water") {
        // Opaque to 0.45 of the radius at 0.92 alpha, then fading, with the water colour in the
        // middle turning to a deeper blue at the rim.
        SoftDisc(p, 64, 0.45f, 0.92f, kWaterColor, {0.18f, 0.48f, 0.95f, 1});
    } else if (name == "box") {
        Canvas c(p, 8, 8);
        // A constant distance of -1 is inside everywhere, so each pixel is fully covered and the
        // picture has no soft edge. The gradient below uses the same shape.
        c.Fill([](float, float) { return -1.0f; }, Grey(1));
    } else if (name == "rounded") {
        RoundedPanel(p, 0, 0, 16);
    } else if (name == "button") {
        RoundedPanel(p, 8, 0, 20);
    } else if (name == "panel") {
        RoundedPanel(p, 0, 4, 20);
    } else if (name == "gradient") {
        Canvas c(p, 4, 64);
        c.Paint([](float, float) { return -1.0f; },
                [](float, float y) { return Grey(1.0f - 0.45f * y / 64); });
    } else if (name == "glass") {
        Glass(p);
    } else if (name == "star") {
        Star(p);
    } else if (name == "cannon_base") {
        PlainCannonBase(p);
    } else if (name == "cannon_barrel") {
        PlainCannonBarrel(p);
    } else if (const int n = Numbered(name, "cannon_base_"); n >= 0) {
        // The plain cannon_base was matched above by its full name; this branch needs the
        // underscore and one digit as well, so the two cannot be confused.
        DressedBase(p, n);
    } else if (const int m = Numbered(name, "cannon_barrel_"); m >= 0) {
        DressedBarrel(p, m);
    } else if (const int v = Numbered(name, "cannon_preview_"); v >= 0) {
        CannonPreview(p, v);
    } else if (name == "rays") {
        Rays(p);
    } else if (name == "water_fill") {
        WaterFill(p);
    } else if (name == "pin") {
        Pin(p);
    } else if (name == "pin_handle") {
        PinHandle(p);
    } else if (name == "coin") {
        Coin(p);
    } else if (name == "key") {
        KeyPicture(p);
    } else if (name == "rock") {
        Rock(p);
    } else if (name == "chest") {
        Chest(p);
    } else if (name == "boss") {
        Boss(p);
    } else if (name == "crate") {
        CratePicture(p);
    } else if (name == "belt") {
        BeltPicture(p);
    } else if (const int f = Numbered(name, "fish_"); f >= 0) {
        Fish(p, f);
    } else if (name.substr(0, 5) == "icon_" &&
               std::find(kIcons.begin(), kIcons.end(), std::string(name.substr(5))) !=
                   kIcons.end()) {
        Icon(p, name.substr(5));
    } else {
        return false;
    }
    out = std::move(p);
    return true;
}

}  // namespace sluice
