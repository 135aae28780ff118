#pragma once
// Stone that water and lava make where they meet. Each reaction hardens the cells of a fixed
// lattice (one particle diameter across) under its two particles; cells that touch harden into
// the same static body (a chunk), so the stone is solid ground that water flows over or is
// stopped by. A row of hard cells side by side in one chunk is one box of it: a crust of
// stone costs the liquid a few shapes to meet, not one per cell.
//
// Units: world units. The lattice is fixed in the world (cell (0, 0) has its lower-left corner
// at the origin), so the same reactions in the same order make the same stone.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ParticleFluid.h"
#include "platform/physics/PhysicsWorld.h"

namespace sluice {

class LiquidStone {
  public:
    struct Piece {
        Vec2 center;
        float size = 0;           // the cell's width, units
        std::uint32_t chunk = 0;  // which body it belongs to, in the order they were made
    };

    explicit LiquidStone(PhysicsWorld& world);
    ~LiquidStone();
    LiquidStone(const LiquidStone&) = delete;
    LiquidStone& operator=(const LiquidStone&) = delete;

    // The layer stone is made on (0 at first); stone made earlier keeps its own.
    void SetLayer(int layer) { layer_ = layer; }
    int layer() const { return layer_; }
    // Hardens the cells under the reactions' particles; cell is the lattice's width.
    void Add(std::span<const FluidReaction> reactions, float cell);
    // Every hard cell, in the order it hardened.
    std::span<const Piece> Pieces() const { return pieces_; }
    std::size_t ChunkCount() const { return chunks_.size(); }
    // Boxes the stone is made of (a row of touching cells of one chunk is one).
    std::size_t BoxCount() const;

  private:
    void Harden(Vec2 at, float cell);

    PhysicsWorld& world_;
    int layer_ = 0;
    float cell_ = 0;  // the lattice's width, set by the first reaction
    std::vector<Piece> pieces_;
    std::vector<BodyHandle> chunks_;
    std::unordered_map<std::uint64_t, std::uint32_t> chunkOfCell_;
    // Rows of touching cells of one chunk, each one box; dead ones stay as gaps.
    struct Run {
        std::uint32_t chunk = 0;
        std::int64_t row = 0, first = 0, last = 0;  // cells first..last of the row
        ColliderHandle box;
        bool alive = true;
    };
    std::vector<Run> runs_;
    std::unordered_map<std::uint64_t, std::uint32_t> runOfCell_;
};

}  // namespace sluice
