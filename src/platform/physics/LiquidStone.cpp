#include "platform/physics/LiquidStone.h"

#include <algorithm>
#include <cmath>

namespace sluice {

namespace {

// A hard cell's square is a little larger than the cell: neighbouring squares overlap and
// leave no seam a particle could slip through.
constexpr float kOverlap = 1.15f;
// Stone is rough: water running over it is slowed, not stopped.
constexpr float kStoneFriction = 0.6f;

std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(y + (1 << 30)) << 32) |
           static_cast<std::uint64_t>(x + (1 << 30));
}

}  // namespace

LiquidStone::LiquidStone(PhysicsWorld& world) : world_(world) {}

LiquidStone::~LiquidStone() = default;

void LiquidStone::Add(std::span<const FluidReaction> reactions, float cell) {
    if (!(cell > 0)) return;
    if (cell_ <= 0) cell_ = cell;
    for (const FluidReaction& r : reactions) {
        Harden(r.lava, cell_);
        Harden(r.water, cell_);
    }
}

void LiquidStone::Harden(Vec2 at, float cell) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
    const auto x = static_cast<std::int64_t>(std::floor(at.x / cell));
    const auto y = static_cast<std::int64_t>(std::floor(at.y / cell));
    if (std::llabs(x) >= (1 << 29) || std::llabs(y) >= (1 << 29)) return;
    const std::uint64_t key = Key(x, y);
    if (chunkOfCell_.count(key)) return;
    // The first neighbour's chunk, in a fixed order: left, right, below, above, then corners.
    static constexpr int kAround[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                          {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    std::uint32_t chunk = UINT32_MAX;
    for (const auto& d : kAround) {
        const auto it = chunkOfCell_.find(Key(x + d[0], y + d[1]));
        if (it != chunkOfCell_.end() && world_.IsAlive(chunks_[it->second])) {
            chunk = it->second;
            break;
        }
    }
    const Vec2 center{(static_cast<float>(x) + 0.5f) * cell, (static_cast<float>(y) + 0.5f) * cell};
    if (chunk == UINT32_MAX) {
        BodyDef def;
        def.type = BodyType::Static;
        def.position = center;
        def.layer = layer_;
        chunk = static_cast<std::uint32_t>(chunks_.size());
        chunks_.push_back(world_.CreateBody(def));
    }
    chunkOfCell_[key] = chunk;
    pieces_.push_back({center, cell, chunk});
    // One box for the row of cells of this chunk the new cell joins (or starts).
    Run run{chunk, y, x, x, {}, true};
    for (const std::int64_t side : {x - 1, x + 1}) {
        const auto it = runOfCell_.find(Key(side, y));
        if (it == runOfCell_.end()) continue;
        Run& next = runs_[it->second];
        if (!next.alive || next.chunk != chunk) continue;
        run.first = std::min(run.first, next.first);
        run.last = std::max(run.last, next.last);
        world_.RemoveCollider(next.box);
        next.alive = false;
    }
    const BodyHandle body = chunks_[chunk];
    const float length = static_cast<float>(run.last - run.first + 1) * cell;
    const Vec2 middle{(static_cast<float>(run.first + run.last) * 0.5f + 0.5f) * cell, center.y};
    ColliderMaterial material;
    material.friction = kStoneFriction;
    run.box = world_.AddBox(body, {length + cell * (kOverlap - 1), cell * kOverlap},
                            middle - world_.Position(body), 0, material);
    const auto index = static_cast<std::uint32_t>(runs_.size());
    runs_.push_back(run);
    for (std::int64_t c = run.first; c <= run.last; ++c) runOfCell_[Key(c, y)] = index;
}

std::size_t LiquidStone::BoxCount() const {
    std::size_t n = 0;
    for (const Run& r : runs_) n += r.alive ? 1 : 0;
    return n;
}

}  // namespace sluice
