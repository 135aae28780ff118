#pragma once
// Scenes and quality measures of the particle liquid beside a bare Box2D world, shared by the
// fluid's tests and its benchmarks: a basin with a settled pool, a cannon-like stream and a cup
// hit at speed.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/ParticleFluid.h"

namespace sluice::fluid_scenes {

inline constexpr float kDt = 0.02f;
inline const Vec2 kGravity{0, -39.24f};  // the cannon's drops fall at four times Earth's gravity

// Inner width of a basin that holds `count` drops about 1.5 units deep.
inline float BasinWidth(int count) {
    return std::max(3.0f, static_cast<float>(count) / 120.0f);
}

// A static basin of the given inner width, floor top at y 0, walls 7.6 high.
inline b2Body* Basin(b2World& world, float width) {
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.2f, 4, {-width / 2 - 0.2f, 3.8f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(0.2f, 4, {width / 2 + 0.2f, 3.8f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(width / 2 + 0.4f, 0.2f, {0, -0.2f}, 0);
    ground->CreateFixture(&box, 0);
    return ground;
}

struct FluidBasin {
    explicit FluidBasin(int count, const FluidSettings& settings = {})
        : world({kGravity.x, kGravity.y}), fluid(world, settings), width(BasinWidth(count)) {
        ground = Basin(world, width);
        // A loose block 1.2 spacings apart: it falls a little and settles.
        const float s = fluid.settings().radius * 2 * 1.2f;
        const int columns = std::max(1, static_cast<int>(width / s) - 1);
        for (int i = 0; i < count; ++i)
            Create({-width / 2 + s * (0.5f + static_cast<float>(i % columns)),
                    0.1f + s * static_cast<float>(i / columns)});
    }

    ParticleHandle Create(Vec2 at, Vec2 velocity = {}) {
        FluidParticleDef d;
        d.position = at;
        d.velocity = velocity;
        d.layer = 11;
        return fluid.Create(d);
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.Step(kDt, 8, 3);
            fluid.Step(kDt, kGravity);
        }
    }

    // What a cannon does in a level: three drops a step from the upper left, at 22 units/s,
    // slanted down into the pool and spread a little, the same way every run.
    void Pour(std::uint32_t step, float speed = 22.0f) {
        for (std::uint32_t k = 0; k < 3; ++k) {
            const float spread = static_cast<float>((step * 7 + k * 3) % 9) * 0.25f - 1.0f;
            Create({-width / 2 + 0.3f, 3.2f}, {speed * 0.94f, -speed * 0.34f + spread});
        }
    }

    std::vector<FluidPoint> Points() const {
        std::vector<FluidPoint> out;
        fluid.Snapshot(out);
        return out;
    }

    // Height of the pool (twice its particles' mean height, which does not mind a few drops
    // on top) over that of the drops packed as hexagons at their rest spacing.
    float HeightOverIdeal() const {
        const auto points = Points();
        double sum = 0;
        for (const FluidPoint& p : points) sum += p.position.y;
        const float r = fluid.settings().radius;
        const float ideal = static_cast<float>(points.size()) * (2 * r) * (2 * r) * 0.8660254f /
                            (width * fluid.settings().spacing * fluid.settings().spacing);
        return static_cast<float>(2 * sum / static_cast<double>(points.size())) / ideal;
    }

    b2World world;
    b2Body* ground = nullptr;
    ParticleFluid fluid;
    float width;
};

// A particle's density as the liquid counts it, 1 + sum over neighbours of (1 - d / range)^2,
// over that of the hexagonal packing at the rest spacing: the share'th of all, in order.
inline float DensityOverRest(const std::vector<FluidPoint>& points, const FluidSettings& s,
                             float share) {
    const float range = s.radius * s.interactionRange, spacing = s.radius * 2 * s.spacing;
    auto kernel = [&](float d) { return d < range ? (1 - d / range) * (1 - d / range) : 0.0f; };
    float rest = 1;
    for (int j = -8; j <= 8; ++j)
        for (int i = -8; i <= 8; ++i)
            if (i != 0 || j != 0) {
                const float px = spacing * (static_cast<float>(i) + 0.5f * (j & 1));
                const float py = spacing * 0.8660254f * static_cast<float>(j);
                rest += kernel(std::sqrt(px * px + py * py));
            }
    std::vector<float> density(points.size(), 1.0f);
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = a + 1; b < points.size(); ++b) {
            const Vec2 d = points[b].position - points[a].position;
            if (std::fabs(d.x) >= range || std::fabs(d.y) >= range) continue;
            const float w = kernel(std::sqrt(d.Dot(d)));
            density[a] += w;
            density[b] += w;
        }
    std::sort(density.begin(), density.end());
    return density[static_cast<std::size_t>(share * static_cast<float>(density.size() - 1))] / rest;
}

// The distance between the two closest particles, over a particle's diameter.
inline float ClosestPairOverDiameter(const std::vector<FluidPoint>& points, float radius) {
    float best2 = 1e30f;
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = a + 1; b < points.size(); ++b) {
            const Vec2 d = points[b].position - points[a].position;
            if (std::fabs(d.x) * std::fabs(d.x) >= best2) continue;
            best2 = std::min(best2, d.Dot(d));
        }
    return std::sqrt(best2) / (2 * radius);
}

// A cup of 0.1 unit thick walls (inner width 1.2, walls up to y 1.2 above its floor at 0) hit
// by a stream of `steps` x 3 drops fired at `speed` from the upper left, on arcs that end on
// its far wall's inside. Counts the drops that crossed a wall below its rim in one step, and
// those that end outside the cup (over the rim) once the rest have come to rest.
struct CupHit {
    int through = 0;  // crossings of a wall, between the cup's inside and its outside
    int spilled = 0;  // drops outside the cup at the end
};

inline CupHit HitACup(float speed, int steps = 60, const FluidSettings& settings = {}) {
    b2World world({kGravity.x, kGravity.y});
    b2BodyDef def;
    b2Body* ground = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.05f, 0.65f, {-0.65f, 0.55f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(0.05f, 0.65f, {0.65f, 0.55f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(0.7f, 0.05f, {0, -0.05f}, 0);
    ground->CreateFixture(&box, 0);
    box.SetAsBox(8, 0.2f, {0, -3.2f}, 0);  // the floor under it, to stop what spills
    ground->CreateFixture(&box, 0);
    ParticleFluid fluid(world, settings);
    std::vector<ParticleHandle> drops;
    std::vector<Vec2> was;
    auto inside = [](Vec2 x) { return std::fabs(x.x) < 0.6f && x.y > 0 && x.y < 1.15f; };
    auto beside = [](Vec2 x) { return std::fabs(x.x) > 0.7f && x.y > -0.1f && x.y < 1.15f; };
    const Vec2 from{-1.5f, 2.5f};
    CupHit out;
    for (int step = 0; step < steps + 100; ++step) {
        if (step < steps)
            for (int k = 0; k < 3; ++k) {
                const Vec2 to{0.55f, 0.3f + 0.2f * static_cast<float>(k)};
                const Vec2 chord = to - from;
                const float t = std::sqrt(chord.Dot(chord)) / speed;
                FluidParticleDef d;
                d.position = from;
                d.velocity = chord / t - kGravity * (0.5f * t);
                d.layer = 9;
                drops.push_back(fluid.Create(d));
                was.push_back(from);
            }
        world.Step(kDt, 8, 3);
        fluid.Step(kDt, kGravity);
        for (std::size_t i = 0; i < drops.size(); ++i) {
            if (!fluid.IsAlive(drops[i])) continue;
            const Vec2 now = fluid.Position(drops[i]);
            if ((inside(was[i]) && beside(now)) || (beside(was[i]) && inside(now))) ++out.through;
            was[i] = now;
        }
    }
    std::vector<FluidPoint> points;
    fluid.Snapshot(points);
    for (const FluidPoint& p : points) {
        const Vec2 x = p.position;
        if (!(x.x > -0.6f && x.x < 0.6f && x.y > 0 && x.y < 1.3f)) ++out.spilled;
    }
    return out;
}

}  // namespace sluice::fluid_scenes
