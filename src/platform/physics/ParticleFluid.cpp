#include "platform/physics/ParticleFluid.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/physics/FluidGrid.h"
#include "platform/physics/FluidShapeDistance.h"
#include "platform/physics/FluidWorkers.h"

namespace sluice {
namespace {

using physics_detail::FluidGrid;
using physics_detail::FluidWorkers;
using physics_detail::NeighbourList;
using physics_detail::SurfaceDistance;

constexpr int kMaxTouches = 6;
// Pairs whose weights are worked out together, small enough to stay in the first cache.
constexpr std::uint32_t kPairBlock = 512;
// Particles closer than this (squared, units^2) count as at one point.
constexpr float kCoincident2 = 1e-12f;
// Seconds a splashed droplet flies without being dragged back by the water it left.
constexpr float kFlyingTime = 0.03f;
// Box2D's rule: slower impacts do not bounce.
constexpr float kBounceThreshold = 1.0f;
// Share of its slip along a belt that water touching the belt loses each substep.
constexpr float kBeltGrip = 0.25f;
// The time over which neighbours give up FluidSettings::viscosity of their velocity difference.
constexpr float kViscosityTime = 0.0025f;
// The parts a pass over the particles is cut into, whatever the number of threads: the same
// parts in the same order give the same sums, bit for bit.
constexpr std::size_t kParts = 16;
// Particles from which the parts run on the worker threads.
constexpr std::size_t kThreadsFrom = 2500;
// A grain slower than this (units/s) at a substep's start, resting on a floor or on grains and
// pushed by less than this share of a radius, does not move in it.
constexpr float kRestingSpeed = 0.3f;
constexpr float kRestingShove = 0.2f;
// A grain sliding on a shape slower than this (units/s) times the pair's friction stops dead.
constexpr float kGripSpeed = 1.0f;
// Most pieces a substep's path is cut into against shapes.
constexpr int kMaxPieces = 16;

// ceil(radii) clamped to 1 .. kMaxPieces, without the library call ceil is on plain x86-64.
int Pieces(float radii) {
    if (!(radii < static_cast<float>(kMaxPieces))) return kMaxPieces;
    const int whole = static_cast<int>(radii);
    return std::max(1, static_cast<float>(whole) < radii ? whole + 1 : whole);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// A fixed direction for two particles at the same point, so that they part the same way
// every run.
Vec2 PartingDirection(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u) * 2246822519u;
    h ^= h >> 15;
    const float angle = static_cast<float>(h & 0xFFFFu) * (6.2831853f / 65536.0f);
    return {std::cos(angle), std::sin(angle)};
}

// For pairs k0..k1 (owner a = pairOwner[k], other b = others[k]), with the offset d = x[b] -
// x[a]: the kernel's weight w = 1 - |d| / range times the unit direction, d (1 / |d| - 1 /
// range); zero out of range. Four at a time where the machine has SSE, with the same
// correctly rounded operations, so both ways give the same bits. Offsets at one point come
// out finite, and true says there were some: the caller gives them a direction.
static_assert(sizeof(Vec2) == 2 * sizeof(float), "pairs of floats are stored four at a time");
bool PairWeights(const Vec2* x, const std::uint32_t* pairOwner, const std::uint32_t* others,
                 std::size_t k0, std::size_t k1, Vec2* out, float range2, float inv) {
    std::size_t k = k0;
    bool coincident = false;
#if defined(__SSE2__)
    const __m128 vRange2 = _mm_set1_ps(range2), vInv = _mm_set1_ps(inv);
    const __m128 vTiny = _mm_set1_ps(kCoincident2), vOne = _mm_set1_ps(1.0f);
    // Four points as x0 y0 x1 y1 and x2 y2 x3 y3, one load of two floats each.
    auto load = [x](const std::uint32_t* index, __m128& xs, __m128& ys) {
        auto two = [x](std::uint32_t i, std::uint32_t j) {
            const __m128d lo = _mm_load_sd(reinterpret_cast<const double*>(x + i));
            return _mm_castpd_ps(_mm_loadh_pd(lo, reinterpret_cast<const double*>(x + j)));
        };
        const __m128 p01 = two(index[0], index[1]), p23 = two(index[2], index[3]);
        xs = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
        ys = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
    };
    for (; k + 4 <= k1; k += 4) {
        __m128 ax, ay, bx, by;
        load(pairOwner + k, ax, ay);
        load(others + k, bx, by);
        const __m128 xs = _mm_sub_ps(bx, ax);
        const __m128 ys = _mm_sub_ps(by, ay);
        const __m128 len2 = _mm_add_ps(_mm_mul_ps(xs, xs), _mm_mul_ps(ys, ys));
        __m128 f = _mm_sub_ps(_mm_div_ps(vOne, _mm_sqrt_ps(_mm_max_ps(len2, vTiny))), vInv);
        f = _mm_and_ps(f, _mm_cmplt_ps(len2, vRange2));
        coincident |= _mm_movemask_ps(_mm_cmple_ps(len2, vTiny)) != 0;
        const __m128 gx = _mm_mul_ps(xs, f), gy = _mm_mul_ps(ys, f);
        _mm_storeu_ps(reinterpret_cast<float*>(out + k), _mm_unpacklo_ps(gx, gy));
        _mm_storeu_ps(reinterpret_cast<float*>(out + k + 2), _mm_unpackhi_ps(gx, gy));
    }
#endif
    for (; k < k1; ++k) {
        const Vec2 a = x[pairOwner[k]], b = x[others[k]];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len2 = dx * dx + dy * dy;
        const float f = len2 < range2 ? 1.0f / std::sqrt(std::max(len2, kCoincident2)) - inv : 0.0f;
        out[k] = {dx * f, dy * f};
        coincident |= len2 <= kCoincident2;
    }
    return coincident;
}

// A particle's sums in a density pass, in place: first w times the direction (owner towards
// other counts positive for the owner) and w^2; then, once the multiplier is known, the
// shift its pairs give it. Four floats, added four at a time.
struct PairSum {
    float x = 0, y = 0, w2 = 0, lambda = 0;
};

// Adds each pair of rows r0..r1 into both particles' sums; grad[k - start[r0]] is pair k's.
void SumPairs(const NeighbourList& nb, std::size_t r0, std::size_t r1, const Vec2* grad,
              PairSum* sums) {
    // Plain pointers: the stores below may alias anything, and would make the compiler
    // reload the lists' own pointers at every pair.
    const std::uint32_t* const owners = nb.owner.data();
    const std::uint32_t* const starts = nb.start.data();
    const std::uint32_t* const others = nb.other.data();
    const std::uint32_t base = starts[r0];
    for (std::size_t r = r0; r < r1; ++r) {
        const std::uint32_t end = starts[r + 1];
#if defined(__SSE2__)
        // The fourth lane gets w^2 too: the multiplier overwrites it.
        const __m128 flip = _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f);
        __m128 own = _mm_setzero_ps();
        for (std::uint32_t k = starts[r]; k < end; ++k) {
            const __m128 g =
                _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(grad + (k - base))));
            const __m128 sq = _mm_mul_ps(g, g);
            const __m128 w2 = _mm_add_ss(sq, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(1, 1, 1, 1)));
            const __m128 add = _mm_movelh_ps(g, _mm_shuffle_ps(w2, w2, 0));  // gx gy w2 w2
            own = _mm_add_ps(own, add);
            float* other = &sums[others[k]].x;
            _mm_storeu_ps(other, _mm_add_ps(_mm_loadu_ps(other), _mm_xor_ps(add, flip)));
        }
        float* mine = &sums[owners[r]].x;
        _mm_storeu_ps(mine, _mm_add_ps(_mm_loadu_ps(mine), own));
#else
        PairSum own;
        for (std::uint32_t k = starts[r]; k < end; ++k) {
            const Vec2 g = grad[k - base];
            const float w2 = g.x * g.x + g.y * g.y;
            own.x += g.x;
            own.y += g.y;
            own.w2 += w2;
            PairSum& other = sums[others[k]];
            other.x += -g.x;
            other.y += -g.y;
            other.w2 += w2;
        }
        PairSum& mine = sums[owners[r]];
        mine.x += own.x;
        mine.y += own.y;
        mine.w2 += own.w2;
#endif
    }
}

// Each pair of rows r0..r1 pushes its two particles apart by its weighted direction times the
// sum of their multipliers; grad[k - start[r0]] is pair k's.
void SpreadPushes(const NeighbourList& nb, std::size_t r0, std::size_t r1, const Vec2* grad,
                  PairSum* sums) {
    const std::uint32_t* const owners = nb.owner.data();
    const std::uint32_t* const starts = nb.start.data();
    const std::uint32_t* const others = nb.other.data();
    const std::uint32_t base = starts[r0];
    for (std::size_t r = r0; r < r1; ++r) {
        const std::uint32_t a = owners[r];
        const float la = sums[a].lambda;
        const std::uint32_t end = starts[r + 1];
#if defined(__SSE2__)
        __m128 own = _mm_setzero_ps();
        for (std::uint32_t k = starts[r]; k < end; ++k) {
            PairSum& other = sums[others[k]];
            const __m128 g =
                _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(grad + (k - base))));
            const __m128 push = _mm_mul_ps(g, _mm_set1_ps(la + other.lambda));
            own = _mm_add_ps(own, push);
            double* to = reinterpret_cast<double*>(&other.x);
            _mm_store_sd(to, _mm_castps_pd(_mm_sub_ps(_mm_castpd_ps(_mm_load_sd(to)), push)));
        }
        double* mine = reinterpret_cast<double*>(&sums[a].x);
        _mm_store_sd(mine, _mm_castps_pd(_mm_add_ps(_mm_castpd_ps(_mm_load_sd(mine)), own)));
#else
        Vec2 own{};
        for (std::uint32_t k = starts[r]; k < end; ++k) {
            PairSum& other = sums[others[k]];
            const Vec2 push = grad[k - base] * (la + other.lambda);
            own += push;
            other.x -= push.x;
            other.y -= push.y;
        }
        sums[a].x += own.x;
        sums[a].y += own.y;
#endif
    }
}

struct Touches {
    std::array<b2Fixture*, kMaxTouches> fixtures{};
    std::uint8_t count = 0;
    bool onFloor = false;  // one of the shapes is under the particle, against gravity
    bool Has(const b2Fixture* f) const {
        for (int i = 0; i < count; ++i)
            if (fixtures[static_cast<std::size_t>(i)] == f) return true;
        return false;
    }
    void Add(b2Fixture* f) {
        if (count < kMaxTouches && !Has(f)) fixtures[count++] = f;
    }
};

Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}
b2Vec2 B(Vec2 v) {
    return {v.x, v.y};
}

constexpr std::array<std::string_view, kLiquidKindCount> kKindNames = {"water", "lava", "poison",
                                                                       "coins"};

}  // namespace

std::string_view LiquidKindName(LiquidKind kind) {
    const auto k = static_cast<std::size_t>(kind);
    return k < kKindNames.size() ? kKindNames[k] : kKindNames[0];
}

std::optional<LiquidKind> LiquidKindNamed(std::string_view name) {
    for (std::size_t k = 0; k < kKindNames.size(); ++k)
        if (kKindNames[k] == name) return static_cast<LiquidKind>(k);
    return std::nullopt;
}

struct ParticleFluid::Impl {
    struct Slot {
        std::uint32_t dense = UINT32_MAX;
        std::uint32_t generation = 0;
        bool alive = false;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    // Dense particle data, kept in cell order after each sort.
    std::vector<Vec2> x, v, previous;
    std::vector<Vec2> approach;  // scratch: velocities at the substep's start
    std::vector<float> gravityScale;
    std::vector<std::uint8_t> layer, removed;
    std::vector<std::uint8_t> kind;    // LiquidKind
    std::vector<std::uint8_t> flying;  // substeps a splashed droplet is not dragged along
    std::vector<std::uint64_t> owner;
    std::vector<std::uint32_t> slotOf;
    std::vector<Touches> touches;

    // Scratch. Neighbour pairs are found once per substep. The density passes work out each
    // pair's weight afresh, a block of pairs at a time, rather than store it: the pairs'
    // lists and the particles' sums then stay in the second-level cache. The last pass keeps
    // the weights' squares for the viscosity.
    NeighbourList neighbours;
    std::vector<Vec2> pairGrad;
    std::vector<std::uint32_t> pairOwner;  // per pair of the substep, its row's owner
    std::vector<PairSum> density;
    // Per particle, how much faster than a splash it hit a shape in this substep, and the
    // shape's normal there.
    std::vector<float> impact;
    std::vector<Vec2> impactNormal;
    FluidGrid grid, coarse;
    bool gridCurrent = false;               // grid holds the particles' present positions and order
    std::vector<b2Fixture*> blockFixtures;  // shapes near each occupied coarse cell
    std::vector<std::uint32_t> blockStart;
    // Solid shapes (one child each) a particle may reach during a substep's density passes,
    // grouped by particle.
    struct Reach {
        std::uint32_t particle;
        int child;
        b2Fixture* fixture;
    };
    std::vector<Reach> reach;
    std::size_t removedCount = 0;

    // What a part of a pass over the particles has for the bodies and the listeners, handed
    // over in the parts' order once the pass is done.
    struct Impulse {
        b2Body* body;
        Vec2 impulse;
        Vec2 point;
        float mass;  // the particle's
    };
    struct PartOutput {
        std::vector<Impulse> impulses;
        std::vector<FluidEvent> events;
    };
    std::vector<PartOutput> parts = std::vector<PartOutput>(kParts);
    // Bands of whole rows of grid cells, as ranges of neighbour rows: a band's pairs reach
    // only its own particles and the first row of cells of the next band, so the even bands
    // can run side by side, then the odd ones.
    std::vector<std::uint32_t> bandStart;
    std::vector<int> bandRow;  // the first row of cells of each band, then the grid's rows
    std::array<std::vector<std::uint32_t>, kParts> bandPairs;  // scratch: a band's pairs
    std::vector<std::uint32_t> reachStart;  // where each part's particles start in reach
    std::vector<std::uint8_t> inReach;      // per particle, whether reach has it
    std::unique_ptr<FluidWorkers> workers;
    // Bodies the water pushed in a pass, with the water's mass on each, then their share.
    std::vector<std::pair<b2Body*, float>> bodyHits;
    std::array<std::size_t, kLiquidKindCount> kindCount{};  // live particles of each kind
    // Scratch of the reactions: lava particles by cell, and the candidate pairs.
    std::vector<std::uint64_t> lavaByCell;
    struct Candidate {
        float distance2;
        std::uint32_t water, lava;
    };
    std::vector<Candidate> candidates;
    std::vector<std::uint8_t> supported;  // scratch: which sides a grain rests on others

    std::size_t Size() const { return x.size(); }

    const Slot* Find(ParticleHandle h) const {
        if (h.index >= slots.size()) return nullptr;
        const Slot& s = slots[h.index];
        return s.alive && s.generation == h.generation ? &s : nullptr;
    }

    // Scratch of the sort by cell: each array in the new order, swapped in.
    struct Arrays {
        std::vector<Vec2> x, v, previous;
        std::vector<float> gravityScale;
        std::vector<std::uint8_t> layer, kind, flying;
        std::vector<std::uint64_t> owner;
        std::vector<std::uint32_t> slotOf;
        std::vector<Touches> touches;
    } resorted;
    // What each part of the shape gathering found, joined in the parts' order.
    struct Gathered {
        std::vector<b2Fixture*> fixtures;
        std::vector<std::uint32_t> start;  // per coarse cell, into fixtures
        std::vector<Reach> reach;
    };
    std::array<Gathered, kParts> gathered;
};

ParticleFluid::ParticleFluid(b2World& world, const FluidSettings& settings)
    : world_(world), settings_(settings), impl_(std::make_unique<Impl>()) {
    shapeMask_.fill(UINT32_MAX);
    settings_.minSubsteps = std::max(1, settings_.minSubsteps);
    settings_.maxSubsteps = std::max(settings_.minSubsteps, settings_.maxSubsteps);
    settings_.iterations = std::max(1, settings_.iterations);
    settings_.substepTravel = std::max(1.0f, settings_.substepTravel);
    settings_.threads = std::clamp(settings_.threads, 1, static_cast<int>(kParts));
    impl_->workers = std::make_unique<FluidWorkers>(settings_.threads);
    kinds_[static_cast<std::size_t>(LiquidKind::Water)] = {
        settings_.viscosity, settings_.friction, settings_.density, settings_.splashChance, 0, 0};
    kinds_[static_cast<std::size_t>(LiquidKind::Lava)] = settings_.lava;
    kinds_[static_cast<std::size_t>(LiquidKind::Poison)] = settings_.poison;
    kinds_[static_cast<std::size_t>(LiquidKind::Coins)] = settings_.coins;
    // Rest density: the kernel sum of a particle in a hexagonal packing at the spacing.
    const float range = settings_.radius * settings_.interactionRange;
    const float spacing = settings_.radius * 2 * settings_.spacing;
    restDensity_ = 1;
    for (int j = -8; j <= 8; ++j) {
        for (int i = -8; i <= 8; ++i) {
            if (i == 0 && j == 0) continue;
            const float px = spacing * (static_cast<float>(i) + 0.5f * static_cast<float>(j & 1));
            const float py = spacing * 0.8660254f * static_cast<float>(j);
            const float len = std::sqrt(px * px + py * py);
            if (len < range) restDensity_ += (1 - len / range) * (1 - len / range);
        }
    }
}

ParticleFluid::~ParticleFluid() = default;

ParticleHandle ParticleFluid::Create(const FluidParticleDef& def) {
    Impl& m = *impl_;
    std::uint32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.slots.size());
        m.slots.emplace_back();
    }
    Impl::Slot& s = m.slots[index];
    s.alive = true;
    s.dense = static_cast<std::uint32_t>(m.Size());
    const bool finite = std::isfinite(def.position.x) && std::isfinite(def.position.y);
    m.x.push_back(finite ? def.position : Vec2{});
    const bool finiteV = std::isfinite(def.velocity.x) && std::isfinite(def.velocity.y);
    m.v.push_back(finiteV ? def.velocity : Vec2{});
    m.previous.push_back(m.x.back());
    m.gravityScale.push_back(def.gravityScale);
    m.layer.push_back(static_cast<std::uint8_t>(ValidLayer(def.layer) ? def.layer : 0));
    const auto kind = static_cast<std::uint8_t>(def.kind);
    m.kind.push_back(kind < kLiquidKindCount ? kind : 0);
    ++m.kindCount[m.kind.back()];
    m.removed.push_back(0);
    m.flying.push_back(0);
    m.owner.push_back(def.owner);
    m.slotOf.push_back(index);
    m.touches.emplace_back();
    ++live_;
    return {index, s.generation};
}

bool ParticleFluid::Destroy(ParticleHandle p) {
    Impl& m = *impl_;
    if (!m.Find(p)) return false;
    Impl::Slot& s = m.slots[p.index];
    m.removed[s.dense] = 1;
    ++m.removedCount;
    --m.kindCount[m.kind[s.dense]];
    s.alive = false;
    ++s.generation;
    m.freeSlots.push_back(p.index);
    --live_;
    return true;
}

bool ParticleFluid::IsAlive(ParticleHandle p) const {
    return impl_->Find(p) != nullptr;
}

std::size_t ParticleFluid::CountOnLayer(int layer) const {
    const Impl& m = *impl_;
    std::size_t n = 0;
    for (std::size_t i = 0; i < m.Size(); ++i)
        if (!m.removed[i] && m.layer[i] == layer) ++n;
    return n;
}

Vec2 ParticleFluid::Position(ParticleHandle p) const {
    const auto* s = impl_->Find(p);
    return s ? impl_->x[s->dense] : Vec2{};
}

void ParticleFluid::SetPosition(ParticleHandle p, Vec2 position) {
    const auto* s = impl_->Find(p);
    if (!s || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    impl_->x[s->dense] = position;
    impl_->previous[s->dense] = position;
}

Vec2 ParticleFluid::Velocity(ParticleHandle p) const {
    const auto* s = impl_->Find(p);
    return s ? impl_->v[s->dense] : Vec2{};
}

void ParticleFluid::SetVelocity(ParticleHandle p, Vec2 velocity) {
    const auto* s = impl_->Find(p);
    if (!s || !std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    impl_->v[s->dense] = velocity;
}

int ParticleFluid::Layer(ParticleHandle p) const {
    const auto* s = impl_->Find(p);
    return s ? impl_->layer[s->dense] : -1;
}

void ParticleFluid::SetLayer(ParticleHandle p, int layer) {
    const auto* s = impl_->Find(p);
    if (s && ValidLayer(layer)) impl_->layer[s->dense] = static_cast<std::uint8_t>(layer);
}

LiquidKind ParticleFluid::Kind(ParticleHandle p) const {
    const auto* s = impl_->Find(p);
    return s ? static_cast<LiquidKind>(impl_->kind[s->dense]) : LiquidKind::Water;
}

void ParticleFluid::SetKind(ParticleHandle p, LiquidKind kind) {
    const auto* s = impl_->Find(p);
    const auto k = static_cast<std::uint8_t>(kind);
    if (!s || k >= kLiquidKindCount) return;
    --impl_->kindCount[impl_->kind[s->dense]];
    impl_->kind[s->dense] = k;
    ++impl_->kindCount[k];
}

std::size_t ParticleFluid::CountOfKind(LiquidKind kind) const {
    const auto k = static_cast<std::size_t>(kind);
    return k < kLiquidKindCount ? impl_->kindCount[k] : 0;
}

float ParticleFluid::GravityScale(ParticleHandle p) const {
    const auto* s = impl_->Find(p);
    return s ? impl_->gravityScale[s->dense] : 0.0f;
}

void ParticleFluid::SetGravityScale(ParticleHandle p, float scale) {
    if (const auto* s = impl_->Find(p)) impl_->gravityScale[s->dense] = scale;
}

std::uint64_t ParticleFluid::Owner(ParticleHandle p) const {
    const auto* s = impl_->Find(p);
    return s ? impl_->owner[s->dense] : 0;
}

void ParticleFluid::SetShapeLayerCollision(int particleLayer, int shapeLayer, bool collide) {
    if (!ValidLayer(particleLayer) || !ValidLayer(shapeLayer)) return;
    const std::uint32_t bit = 1u << shapeLayer;
    auto& row = shapeMask_[static_cast<std::size_t>(particleLayer)];
    row = collide ? (row | bit) : (row & ~bit);
}

bool ParticleFluid::ShapeLayerCollides(int particleLayer, int shapeLayer) const {
    if (!ValidLayer(particleLayer) || !ValidLayer(shapeLayer)) return false;
    return (shapeMask_[static_cast<std::size_t>(particleLayer)] >> shapeLayer) & 1u;
}

std::vector<ParticleHandle> ParticleFluid::QueryAABB(Vec2 lower, Vec2 upper) const {
    const Impl& m = *impl_;
    std::vector<ParticleHandle> out;
    for (std::size_t i = 0; i < m.Size(); ++i) {
        if (m.removed[i]) continue;
        const Vec2 p = m.x[i];
        if (p.x < lower.x || p.y < lower.y || p.x > upper.x || p.y > upper.y) continue;
        const std::uint32_t s = m.slotOf[i];
        out.push_back({s, m.slots[s].generation});
    }
    return out;
}

void ParticleFluid::Snapshot(std::vector<FluidPoint>& out) const {
    const Impl& m = *impl_;
    out.clear();
    out.reserve(live_);
    for (std::size_t i = 0; i < m.Size(); ++i)
        if (!m.removed[i])
            out.push_back({m.x[i], m.v[i], m.layer[i], static_cast<LiquidKind>(m.kind[i])});
}

void ParticleFluid::Compact() {
    Impl& m = *impl_;
    if (m.removedCount == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < m.Size(); ++r) {
        if (m.removed[r]) continue;
        if (w != r) {
            m.x[w] = m.x[r];
            m.v[w] = m.v[r];
            m.previous[w] = m.previous[r];
            m.gravityScale[w] = m.gravityScale[r];
            m.layer[w] = m.layer[r];
            m.kind[w] = m.kind[r];
            m.flying[w] = m.flying[r];
            m.owner[w] = m.owner[r];
            m.slotOf[w] = m.slotOf[r];
            m.touches[w] = m.touches[r];
            m.slots[m.slotOf[w]].dense = static_cast<std::uint32_t>(w);
        }
        m.removed[w] = 0;
        ++w;
    }
    m.x.resize(w);
    m.v.resize(w);
    m.previous.resize(w);
    m.gravityScale.resize(w);
    m.layer.resize(w);
    m.kind.resize(w);
    m.removed.resize(w);
    m.flying.resize(w);
    m.owner.resize(w);
    m.slotOf.resize(w);
    m.touches.resize(w);
    m.removedCount = 0;
}

void ParticleFluid::BuildGrid(float cell) {
    // Both builds give the same grid; the one in parts costs more passes over the points.
    if (settings_.threads == 1 || impl_->Size() < kThreadsFrom) {
        impl_->grid.Build(impl_->x, cell);
        return;
    }
    impl_->grid.Build(impl_->x, cell,
                      [this](std::size_t count, const std::function<void(std::size_t)>& task) {
                          impl_->workers->Run(count, task);
                      });
}

void ParticleFluid::SortByCell(float& fastest2, float& maxScale) {
    Impl& m = *impl_;
    const float range = settings_.radius * settings_.interactionRange;
    BuildGrid(range);
    const std::span<const std::uint32_t> order = m.grid.Order();
    const std::size_t n = m.Size();
    Impl::Arrays& s = m.resorted;
    s.x.resize(n);
    s.v.resize(n);
    s.previous.resize(n);
    s.gravityScale.resize(n);
    s.layer.resize(n);
    s.kind.resize(n);
    s.flying.resize(n);
    s.owner.resize(n);
    s.slotOf.resize(n);
    s.touches.resize(n);
    // Each part's largest, then the largest of those: the same in any grouping.
    std::array<float, kParts> partFastest2{}, partScale{};
    ForParts(n, [&](std::size_t part, std::size_t begin, std::size_t end) {
        float most2 = 0, scale = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t from = order[i];
            const Vec2 v = m.v[from];
            most2 = std::max(most2, v.Dot(v));
            scale = std::max(scale, std::fabs(m.gravityScale[from]));
            s.x[i] = m.x[from];
            s.v[i] = m.v[from];
            s.previous[i] = m.previous[from];
            s.gravityScale[i] = m.gravityScale[from];
            s.layer[i] = m.layer[from];
            s.kind[i] = m.kind[from];
            s.flying[i] = m.flying[from];
            s.owner[i] = m.owner[from];
            s.slotOf[i] = m.slotOf[from];
            s.touches[i] = m.touches[from];
            m.slots[m.slotOf[from]].dense = static_cast<std::uint32_t>(i);
        }
        partFastest2[part] = most2;
        partScale[part] = scale;
    });
    fastest2 = maxScale = 0;
    for (std::size_t part = 0; part < kParts; ++part) {
        fastest2 = std::max(fastest2, partFastest2[part]);
        maxScale = std::max(maxScale, partScale[part]);
    }
    m.x.swap(s.x);
    m.v.swap(s.v);
    m.previous.swap(s.previous);
    m.gravityScale.swap(s.gravityScale);
    m.layer.swap(s.layer);
    m.kind.swap(s.kind);
    m.flying.swap(s.flying);
    m.owner.swap(s.owner);
    m.slotOf.swap(s.slotOf);
    m.touches.swap(s.touches);
    m.grid.Renumber();
    m.gridCurrent = true;
}

bool ParticleFluid::RemoveStrays() {
    Impl& m = *impl_;
    bool any = false;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        // A switched-off body has no place in the world (its boxes are gone).
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB& box = f->GetAABB(child);
                lo = {std::min(lo.x, box.lowerBound.x), std::min(lo.y, box.lowerBound.y)};
                hi = {std::max(hi.x, box.upperBound.x), std::max(hi.y, box.upperBound.y)};
            }
    }
    if (lo.x > hi.x) return false;  // no shapes: no level to stray from
    const float margin = settings_.strayDistance;
    lo = {lo.x - margin, lo.y - margin};
    hi = {hi.x + margin, hi.y + margin};
    for (std::size_t i = 0; i < m.Size(); ++i) {
        const Vec2 p = m.x[i];
        if (m.removed[i] || (p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y)) continue;
        const std::uint32_t slot = m.slotOf[i];
        any |= Destroy({slot, m.slots[slot].generation});
    }
    return any;
}

void ParticleFluid::Step(float dt, Vec2 gravity) {
    events_.clear();
    reactions_.clear();
    RemoveStrays();
    Compact();
    Impl& m = *impl_;
    stats_ = {};
    if (m.Size() == 0 || !(dt > 0)) return;
    float fastest2 = 0, maxScale = 0;
    SortByCell(fastest2, maxScale);
    float fastest = std::sqrt(fastest2);
    stats_.fastest = fastest;
    const float g = std::sqrt(gravity.Dot(gravity));
    fastest = std::min(settings_.maxSpeed, fastest + g * maxScale * dt);
    // The density passes follow the fastest particle at a few radii per substep; against
    // shapes every particle's path is cut into pieces of a radius, so a fast stream costs
    // pieces for its own drops only, not substeps for the whole liquid.
    const float travel = fastest * dt / (settings_.radius * settings_.substepTravel);
    const int substeps = std::clamp(static_cast<int>(std::ceil(travel)), settings_.minSubsteps,
                                    settings_.maxSubsteps);
    stats_.substeps = substeps;
    const float h = dt / static_cast<float>(substeps);
    for (int s = 0; s < substeps; ++s) Substep(h, gravity);
    React();
}

void ParticleFluid::RunParts(std::size_t count, const std::function<void(std::size_t)>& task) {
    // A small liquid runs its parts on this thread, in the same order: waking the workers
    // would cost more than they give.
    if (impl_->Size() < kThreadsFrom) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    impl_->workers->Run(count, task);
}

void ParticleFluid::ForParts(
    std::size_t count, const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    // kParts fixed ranges of [0, count), whoever runs them.
    RunParts(kParts, [&](std::size_t part) {
        const std::size_t begin = count * part / kParts, end = count * (part + 1) / kParts;
        if (begin < end) work(part, begin, end);
    });
}

void ParticleFluid::ForBands(
    const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    Impl& m = *impl_;
    const std::size_t bands = m.bandStart.size() - 1;
    for (std::size_t phase = 0; phase < 2; ++phase)
        RunParts((bands + 1 - phase) / 2, [&](std::size_t k) {
            const std::size_t band = 2 * k + phase;
            work(band, m.bandStart[band], m.bandStart[band + 1]);
        });
}

void ParticleFluid::CutIntoBands() {
    // Bands of about equal numbers of particles, cut between rows of cells.
    Impl& m = *impl_;
    const std::size_t n = m.Size();
    m.bandStart.assign(1, 0);
    m.bandRow.assign(1, 0);
    int y = 0;
    for (std::size_t band = 1; band < kParts; ++band) {
        const std::size_t target = n * band / kParts;
        while (y < m.grid.rows() && m.grid.RowStart(y) < target) ++y;
        const std::uint32_t at = m.grid.RowStart(y);
        if (at > m.bandStart.back() && at < n) {
            m.bandStart.push_back(at);
            m.bandRow.push_back(y);
        }
    }
    m.bandStart.push_back(static_cast<std::uint32_t>(n));
    m.bandRow.push_back(m.grid.rows());
}

void ParticleFluid::CollectNeighbours(
    float radius, const std::function<void(std::size_t, std::size_t, std::size_t)>& alongside) {
    Impl& m = *impl_;
    NeighbourList& nb = m.neighbours;
    const std::size_t n = m.Size();
    const std::size_t bands = m.bandStart.size() - 1;
    if (n < kThreadsFrom || bands < 2) {
        m.grid.CollectNeighbours(radius, nb);
        ForParts(n, alongside);
        return;
    }
    // Each band's pairs on their own, then one after the other: the list the whole grid
    // gives in one walk. The bands go first, as the longer tasks.
    nb.owner.resize(n);
    nb.start.resize(n + 1);
    std::array<std::size_t, kParts + 1> offset{};
    RunParts(bands + kParts, [&](std::size_t task) {
        if (task >= bands) {
            const std::size_t part = task - bands;
            const std::size_t begin = n * part / kParts, end = n * (part + 1) / kParts;
            if (begin < end) alongside(part, begin, end);
            return;
        }
        const std::size_t band = task;
        const std::size_t first = m.bandStart[band];
        offset[band + 1] =
            m.grid.CollectRows(radius, m.bandRow[band], m.bandRow[band + 1],
                               nb.owner.data() + first, nb.start.data() + first, m.bandPairs[band]);
    });
    for (std::size_t band = 0; band < bands; ++band) offset[band + 1] += offset[band];
    nb.other.resize(offset[bands]);
    RunParts(bands, [&](std::size_t band) {
        std::copy_n(m.bandPairs[band].begin(), offset[band + 1] - offset[band],
                    nb.other.begin() + static_cast<std::ptrdiff_t>(offset[band]));
        for (std::size_t k = m.bandStart[band]; k < m.bandStart[band + 1]; ++k)
            nb.start[k] += static_cast<std::uint32_t>(offset[band]);
    });
    nb.start[n] = static_cast<std::uint32_t>(offset[bands]);
}

void ParticleFluid::Substep(float h, Vec2 gravity) {
    Impl& m = *impl_;
    substepTime_ = h;
    gravityStep_ = gravity * h;
    ++substepCount_;
    const std::size_t n = m.Size();
    const float maxSpeed = settings_.maxSpeed;
    const float max2 = maxSpeed * maxSpeed;

    const float range = settings_.radius * settings_.interactionRange;
    if (!m.gridCurrent) BuildGrid(range);
    m.gridCurrent = false;
    m.approach.resize(n);
    m.impact.resize(n);
    m.impactNormal.resize(n);
    m.density.resize(n);
    // A thick kind keeps this share of its velocity over the substep.
    std::array<float, kLiquidKindCount> keep{};
    for (std::size_t k = 0; k < kLiquidKindCount; ++k)
        keep[k] = 1 / (1 + std::max(0.0f, kinds_[k].damping) * h);
    // Pairs a little beyond the range: particles move before the relaxation looks again.
    // They come from the grid's own copy of the positions, so gravity and the predicted
    // positions (the first density pass starts from zero sums) are worked out alongside.
    CutIntoBands();
    CollectNeighbours(range * 1.05f, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Vec2 vi = m.v[i] + gravity * (m.gravityScale[i] * h);
            if (const float k = keep[m.kind[i]]; k != 1) vi = vi * k;
            const float s2 = vi.Dot(vi);
            if (s2 > max2) vi = vi * (maxSpeed / std::sqrt(s2));
            m.v[i] = vi;
            m.density[i] = {};
            m.approach[i] = m.v[i];
            m.previous[i] = m.x[i];
            m.x[i] += m.v[i] * h;
            m.impact[i] = 0;
        }
    });
    stats_.pairs = m.neighbours.pairs();
    GatherShapes();
    Relax();
    if (m.kindCount[static_cast<std::size_t>(LiquidKind::Coins)] > 0) GrainFriction();
    const float toVelocity = settings_.correctionToVelocity / h;
    const float pressure = settings_.maxPressureAcceleration * h;
    ForParts(n, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const Vec2 p = m.x[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) m.x[i] = m.previous[i];
            // Only part of the correction becomes velocity: the rest would ring as jitter.
            const Vec2 predicted = m.previous[i] + m.v[i] * h;
            Vec2 dv = (m.x[i] - predicted) * toVelocity;
            // A correction may stop the particle's approach, but beyond that it adds at most
            // the pressure acceleration: drops poured on top of each other part without
            // bursting.
            const float dv2 = dv.Dot(dv);
            if (dv2 > 1e-12f) {
                const float len = std::sqrt(dv2);
                const float vn = m.v[i].Dot(dv) / len;
                const float cap = std::max(0.0f, -vn) + pressure;
                if (len > cap) dv = dv * (cap / len);
            }
            m.v[i] += dv;
        }
    });
    Viscosity();
    CollideWithShapes();
}

// Each kind's share of a per-pair setting for one substep, from its share per 1/400 s (so the
// liquid is as thick whatever the substep), halved as each pair gives it to both sides.
static std::array<float, kLiquidKindCount> PairShares(
    const std::array<LiquidKindSettings, kLiquidKindCount>& kinds,
    float LiquidKindSettings::*setting, float substepTime) {
    std::array<float, kLiquidKindCount> shares{};
    for (std::size_t k = 0; k < kLiquidKindCount; ++k) {
        const float share = 1 - std::pow(1 - std::clamp(kinds[k].*setting, 0.0f, 1.0f),
                                         substepTime / kViscosityTime);
        shares[k] = share * 0.5f;
    }
    return shares;
}

void ParticleFluid::Viscosity() {
    // Neighbours drift towards their common velocity, so the liquid flows as one body. The
    // weights are the last density pass's: the particles have moved only a little since.
    Impl& m = *impl_;
    // The share is per 1/400 s, whatever the substep: the liquid is as thick in a calm
    // tank as under a fast stream.
    const std::array<float, kLiquidKindCount> shares =
        PairShares(kinds_, &LiquidKindSettings::viscosity, substepTime_);
    const NeighbourList& nb = m.neighbours;
    ForBands([&](std::size_t, std::size_t r0, std::size_t r1) {
        // Plain pointers: the velocity stores would make the compiler reload the lists'.
        const std::uint32_t* const owners = nb.owner.data();
        const std::uint32_t* const starts = nb.start.data();
        const std::uint32_t* const others = nb.other.data();
        const std::uint8_t* const layers = m.layer.data();
        const std::uint8_t* const kinds = m.kind.data();
        const std::uint8_t* const flying = m.flying.data();
        const Vec2* const grad = m.pairGrad.data();
        Vec2* const v = m.v.data();
        for (std::size_t r = r0; r < r1; ++r) {
            const std::uint32_t a = owners[r];
            if (flying[a]) continue;
            const std::uint8_t kind = layers[a];
            const std::uint8_t liquid = kinds[a];
            const float c = shares[liquid];
            if (c == 0) continue;
            Vec2 va = v[a];
            const std::uint32_t end = starts[r + 1];
            for (std::uint32_t k = starts[r]; k < end; ++k) {
                const std::uint32_t b = others[k];
                // Kinds push on each other but do not drag each other along: water a booster
                // or a teleport relaunched keeps its new course through the stream it leaves.
                // A droplet splashed off a wall flies free of the stream for a moment.
                if (layers[b] != kind || kinds[b] != liquid || flying[b]) continue;
                const float w2 = grad[k].Dot(grad[k]);
                if (w2 == 0) continue;
                const Vec2 dv = (v[b] - va) * (c * w2);
                va += dv;
                v[b] -= dv;
            }
            v[a] = va;
        }
    });
}

void ParticleFluid::GrainFriction() {
    // Touching grains undo their sliding past each other in the substep (not their parting:
    // grains do not cling), so a heap keeps its slope; the density passes keep them apart.
    // On positions, before they become velocities: the density passes' pushes slide too.
    Impl& m = *impl_;
    const std::array<float, kLiquidKindCount> shares =
        PairShares(kinds_, &LiquidKindSettings::grainFriction, substepTime_);
    const float range = settings_.radius * settings_.interactionRange;
    // Touching: closer than a diameter and a little, where the weight 1 - d / range is above.
    const float touching = 1 - settings_.radius * 2.1f * settings_.spacing / range;
    const float touching2 = touching * touching;
    const NeighbourList& nb = m.neighbours;
    const std::size_t n = m.Size();
    m.supported.assign(n, 0);
    const float below = settings_.radius * 0.5f;
    ForBands([&](std::size_t, std::size_t r0, std::size_t r1) {
        const std::uint8_t* const kinds = m.kind.data();
        const std::uint8_t* const flying = m.flying.data();
        const Vec2* const grad = m.pairGrad.data();
        const Vec2* const before = m.previous.data();
        std::uint8_t* const supported = m.supported.data();
        Vec2* const x = m.x.data();
        for (std::size_t r = r0; r < r1; ++r) {
            const std::uint32_t a = nb.owner[r];
            const std::uint8_t kind = kinds[a];
            const float c = shares[kind];
            if (c == 0 || flying[a]) continue;
            for (std::uint32_t k = nb.start[r]; k < nb.start[r + 1]; ++k) {
                const std::uint32_t b = nb.other[k];
                if (kinds[b] != kind || flying[b]) continue;
                const Vec2 g = grad[k];
                const float w2 = g.Dot(g);
                if (w2 <= touching2) continue;
                const Vec2 dir = g * (1 / std::sqrt(w2));
                // How far the two slid past each other in this substep.
                const Vec2 slid = (x[b] - before[b]) - (x[a] - before[a]);
                const Vec2 dx = (slid - dir * slid.Dot(dir)) * c;
                x[a] += dx;
                x[b] -= dx;
                // Bit 1: a grain below to the left, bit 2: below to the right.
                if (x[a].y < x[b].y - below) supported[b] |= x[a].x < x[b].x ? 1 : 2;
                if (x[b].y < x[a].y - below) supported[a] |= x[b].x < x[a].x ? 1 : 2;
            }
        }
    });
    // A slow grain that rests on the floor or on another grain, and that nothing shoves,
    // stays where it is: heaps keep their shape instead of slumping under their own weight.
    const float slow2 = kRestingSpeed * kRestingSpeed;
    const float shove = settings_.radius * kRestingShove;
    const float shove2 = shove * shove;
    const Vec2 gravityStep = gravityStep_;
    ForParts(n, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (shares[m.kind[i]] == 0 || m.flying[i]) continue;
            // On grains: held on both sides, as a coin in a heap; one coin on another rolls off.
            if (m.supported[i] != 3 && !m.touches[i].onFloor) continue;
            const Vec2 start = m.approach[i] - gravityStep * m.gravityScale[i];
            if (start.Dot(start) > slow2) continue;
            const Vec2 pushed = m.x[i] - (m.previous[i] + m.approach[i] * substepTime_);
            if (pushed.Dot(pushed) > shove2) continue;
            m.x[i] = m.previous[i];
        }
    });
}

void ParticleFluid::React() {
    Impl& m = *impl_;
    constexpr auto kWater = static_cast<std::uint8_t>(LiquidKind::Water);
    constexpr auto kLava = static_cast<std::uint8_t>(LiquidKind::Lava);
    if (m.kindCount[kWater] == 0 || m.kindCount[kLava] == 0 || settings_.maxReactions <= 0) return;
    const float reach = settings_.radius * settings_.reactionRange;
    const float reach2 = reach * reach;
    const float inv = 1 / reach;
    // Cells of the reach, as one number: row then column, both offset to be positive.
    auto cellOf = [inv](Vec2 p) {
        // The world's shapes are a few tens of units across: far within 2^19 cells.
        const auto cx = static_cast<std::int64_t>(std::floor(p.x * inv)) + (1 << 19);
        const auto cy = static_cast<std::int64_t>(std::floor(p.y * inv)) + (1 << 19);
        return (static_cast<std::uint64_t>(cy) << 20) | static_cast<std::uint64_t>(cx);
    };
    // Lava by cell (cell number, then dense index in the low bits), in one sorted list.
    m.lavaByCell.clear();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};  // the lava's box, widened by the reach
    for (std::size_t i = 0; i < m.Size(); ++i) {
        const Vec2 p = m.x[i];
        if (m.removed[i] || m.kind[i] != kLava || !std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        m.lavaByCell.push_back((cellOf(p) << 22) | i);
        lo = {std::min(lo.x, p.x - reach), std::min(lo.y, p.y - reach)};
        hi = {std::max(hi.x, p.x + reach), std::max(hi.y, p.y + reach)};
    }
    std::sort(m.lavaByCell.begin(), m.lavaByCell.end());
    m.candidates.clear();
    for (std::size_t i = 0; i < m.Size(); ++i) {
        const Vec2 p = m.x[i];
        if (m.removed[i] || m.kind[i] != kWater || !(p.x >= lo.x && p.x <= hi.x) ||
            !(p.y >= lo.y && p.y <= hi.y))
            continue;
        const std::uint64_t centre = cellOf(p);
        for (std::uint64_t row = centre - (1u << 20); row <= centre + (1u << 20); row += 1u << 20)
            for (std::uint64_t cell = row - 1; cell <= row + 1; ++cell) {
                auto it = std::lower_bound(m.lavaByCell.begin(), m.lavaByCell.end(), cell << 22);
                for (; it != m.lavaByCell.end() && (*it >> 22) == cell; ++it) {
                    const auto l = static_cast<std::uint32_t>(*it & ((1u << 22) - 1));
                    const Vec2 d = m.x[l] - p;
                    const float d2 = d.Dot(d);
                    if (d2 < reach2) m.candidates.push_back({d2, static_cast<std::uint32_t>(i), l});
                }
            }
    }
    // Nearest pairs first; a particle reacts once.
    std::sort(m.candidates.begin(), m.candidates.end(), [](const auto& a, const auto& b) {
        if (a.distance2 != b.distance2) return a.distance2 < b.distance2;
        return a.water != b.water ? a.water < b.water : a.lava < b.lava;
    });
    for (const Impl::Candidate& c : m.candidates) {
        if (static_cast<int>(reactions_.size()) >= settings_.maxReactions) break;
        if (m.removed[c.water] || m.removed[c.lava]) continue;
        reactions_.push_back({m.x[c.water], m.x[c.lava], m.owner[c.water], m.owner[c.lava]});
        Destroy({m.slotOf[c.water], m.slots[m.slotOf[c.water]].generation});
        Destroy({m.slotOf[c.lava], m.slots[m.slotOf[c.lava]].generation});
    }
}

void ParticleFluid::Relax() {
    // Position-based density constraints (one-sided: only crowding pushes), a few Jacobi
    // passes per substep. With the kernel w = 1 - d / range, a particle's density is
    // 1 + sum w^2 and its gradient along a pair (2 / range) w times the pair's direction.
    Impl& m = *impl_;
    const std::size_t n = m.Size();
    const NeighbourList& nb = m.neighbours;
    const float range = settings_.radius * settings_.interactionRange;
    const float inv = 1.0f / range;
    const float range2 = range * range;
    const float invRest = 1.0f / restDensity_;
    // The gradients' squared lengths, (2 / range)^2 (|sum w dir|^2 + sum w^2), over the rest
    // density squared, plus the softness.
    const float gradScale = 4 * inv * inv * invRest * invRest;
    const float softness = settings_.softness * inv * inv;
    // Under-relaxed: all neighbours push at once, and a full push overshoots and rings.
    const float scale = 2 * inv * invRest * settings_.relaxation;
    m.density.resize(n);
    m.pairGrad.resize(nb.pairs());
    m.pairOwner.resize(nb.pairs());
    for (int iteration = 0; iteration < settings_.iterations; ++iteration) {
        // The last pass's sums stay: the shapes' pass asks whether a particle has neighbours.
        const bool another = iteration + 1 < settings_.iterations;
        ForBands([&](std::size_t, std::size_t rowBegin, std::size_t rowEnd) {
            // In blocks of rows: the weights of a block's pairs four at a time, then the sums.
            for (std::size_t r0 = rowBegin; r0 < rowEnd;) {
                std::size_t r1 = r0;
                while (r1 < rowEnd && nb.start[r1] - nb.start[r0] < kPairBlock) ++r1;
                const std::uint32_t k0 = nb.start[r0], k1 = nb.start[r1];
                if (iteration == 0) {
                    // A short row writes eight at once, the rows after it overwriting what is
                    // not its own (within the band: the next one may have its pairs already).
                    std::uint32_t* const owners = m.pairOwner.data();
                    const std::uint32_t bandEnd = nb.start[rowEnd];
                    for (std::size_t r = r0; r < r1; ++r) {
                        const std::uint32_t b = nb.start[r], e = nb.start[r + 1];
                        const std::uint32_t owner = nb.owner[r];
                        if (e - b <= 8 && b + 8 <= bandEnd)
                            for (std::uint32_t j = 0; j < 8; ++j) owners[b + j] = owner;
                        else
                            std::fill(owners + b, owners + e, owner);
                    }
                }
                if (PairWeights(m.x.data(), m.pairOwner.data(), nb.other.data(), k0, k1,
                                m.pairGrad.data(), range2, inv)) {
                    // Two particles at one point: part them the same way every run.
                    for (std::uint32_t k = k0; k < k1; ++k) {
                        const Vec2 d = m.x[nb.other[k]] - m.x[m.pairOwner[k]];
                        if (d.x * d.x + d.y * d.y <= kCoincident2)
                            m.pairGrad[k] =
                                PartingDirection(m.slotOf[m.pairOwner[k]], m.slotOf[nb.other[k]]);
                    }
                }
                SumPairs(nb, r0, r1, m.pairGrad.data() + k0, m.density.data());
                r0 = r1;
            }
        });
        // The multipliers, then the pushes. A band's pairs reach its own particles and the
        // first row of cells of the next band, so an even band (run first) works out the
        // multipliers of both, and an odd band those of its rows after its first.
        ForBands([&](std::size_t band, std::size_t r0, std::size_t r1) {
            const std::size_t bands = m.bandStart.size() - 1;
            auto firstRowEnd = [&](std::size_t b) -> std::size_t {
                return std::min<std::size_t>(m.grid.RowStart(m.bandRow[b] + 1), m.bandStart[b + 1]);
            };
            std::size_t from = r0, to = r1;
            if (band % 2 == 1)
                from = firstRowEnd(band);
            else if (band + 1 < bands)
                to = firstRowEnd(band + 1);
            for (std::size_t r = from; r < to; ++r) {
                PairSum& d = m.density[nb.owner[r]];
                const float c = (1 + d.w2) * invRest - 1;
                const float grad2 = (d.x * d.x + d.y * d.y + d.w2) * gradScale;
                d.lambda = c <= 0 ? 0.0f : -c / (grad2 + softness) * scale;
                d.x = d.y = 0;
            }
            SpreadPushes(nb, r0, r1, m.pairGrad.data() + nb.start[r0], m.density.data());
        });
        ProjectOutOfShapes(another);
    }
}

void ParticleFluid::GatherShapes() {
    // Shapes are looked up once per block of a few metres and substep, not per particle.
    Impl& m = *impl_;
    const float r = settings_.radius;
    const float reach = r * (2 + settings_.touchMargin);
    // In one pass: its few rows of blocks share out badly.
    m.coarse.Build(m.x, std::max(1.0f, r * 16));
    // A density pass moves a particle by at most half a radius, and a shape pushes it out by
    // about a radius more.
    const float slack = r * (2 + 0.5f * static_cast<float>(settings_.iterations));
    m.inReach.assign(m.Size(), 0);
    const auto cells = m.coarse.OccupiedCells();
    for (Impl::Gathered& g : m.gathered) {
        g.fixtures.clear();
        g.start.clear();
        g.reach.clear();
    }
    // Each part its blocks' shapes, then the shapes each of their particles may reach.
    ForParts(cells.size(), [&](std::size_t part, std::size_t begin, std::size_t end) {
        Impl::Gathered& g = m.gathered[part];
        struct Query final : b2QueryCallback {
            std::vector<b2Fixture*>* out = nullptr;
            std::size_t from = 0;
            bool ReportFixture(b2Fixture* f) override {
                // A chain reports once per edge; keep it once.
                if (std::find(out->begin() + static_cast<std::ptrdiff_t>(from), out->end(), f) ==
                    out->end())
                    out->push_back(f);
                return true;
            }
        } query;
        query.out = &g.fixtures;
        for (std::size_t k = begin; k < end; ++k) {
            Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            for (std::uint32_t i : m.coarse.Cell(cells[k])) {
                const Vec2 a = m.x[i], b = m.previous[i];
                lo = {std::min({lo.x, a.x, b.x}), std::min({lo.y, a.y, b.y})};
                hi = {std::max({hi.x, a.x, b.x}), std::max({hi.y, a.y, b.y})};
            }
            g.start.push_back(static_cast<std::uint32_t>(g.fixtures.size()));
            query.from = g.fixtures.size();
            b2AABB box;
            box.lowerBound = B(lo) - b2Vec2(reach, reach);
            box.upperBound = B(hi) + b2Vec2(reach, reach);
            world_.QueryAABB(&query, box);
        }
        g.start.push_back(static_cast<std::uint32_t>(g.fixtures.size()));
        for (std::size_t k = begin; k < end; ++k) {
            const std::span<b2Fixture* const> fixtures(g.fixtures.data() + g.start[k - begin],
                                                       g.start[k - begin + 1] - g.start[k - begin]);
            if (fixtures.empty()) continue;
            for (std::uint32_t i : m.coarse.Cell(cells[k])) {
                const Vec2 a = m.x[i], b = m.previous[i];
                const float loX = std::min(a.x, b.x) - slack, hiX = std::max(a.x, b.x) + slack;
                const float loY = std::min(a.y, b.y) - slack, hiY = std::max(a.y, b.y) + slack;
                for (b2Fixture* f : fixtures) {
                    if (f->IsSensor() || !Meets(m.layer[i], *f)) continue;
                    const int children = f->GetShape()->GetChildCount();
                    for (int child = 0; child < children; ++child) {
                        const b2AABB& aabb = f->GetAABB(child);
                        if (hiX < aabb.lowerBound.x || loX > aabb.upperBound.x ||
                            hiY < aabb.lowerBound.y || loY > aabb.upperBound.y)
                            continue;
                        g.reach.push_back({i, child, f});
                        m.inReach[i] = 1;
                    }
                }
            }
        }
    });
    m.blockFixtures.clear();
    m.blockStart.clear();
    m.reach.clear();
    for (const Impl::Gathered& g : m.gathered) {
        if (g.start.empty()) continue;
        const auto offset = static_cast<std::uint32_t>(m.blockFixtures.size());
        for (std::size_t k = 0; k + 1 < g.start.size(); ++k)
            m.blockStart.push_back(offset + g.start[k]);
        m.blockFixtures.insert(m.blockFixtures.end(), g.fixtures.begin(), g.fixtures.end());
        m.reach.insert(m.reach.end(), g.reach.begin(), g.reach.end());
    }
    m.blockStart.push_back(static_cast<std::uint32_t>(m.blockFixtures.size()));
    // The parts of the projection: about equal shares of reach, cut between particles.
    m.reachStart.assign(1, 0);
    for (std::size_t part = 1; part < kParts; ++part) {
        std::size_t at = std::max<std::size_t>(m.reach.size() * part / kParts, m.reachStart.back());
        while (at > m.reachStart.back() && at < m.reach.size() &&
               m.reach[at].particle == m.reach[at - 1].particle)
            ++at;
        m.reachStart.push_back(static_cast<std::uint32_t>(at));
    }
    m.reachStart.push_back(static_cast<std::uint32_t>(m.reach.size()));
}

bool ParticleFluid::EntryPoint(const b2Fixture& f, int child, Vec2 from, Vec2 to, Vec2& normal,
                               Vec2& contact) const {
    b2RayCastInput in;
    in.p1 = B(from);
    in.p2 = B(to);
    in.maxFraction = 1;
    b2RayCastOutput out;
    if ((to - from).Dot(to - from) < 1e-12f || !f.RayCast(&out, in, child)) return false;
    normal = V(out.normal);
    contact = from + (to - from) * out.fraction;
    return true;
}

bool ParticleFluid::Near(const b2Fixture& f, Vec2 p, float distance) const {
    const b2Shape& shape = *f.GetShape();
    const b2Transform& xf = f.GetBody()->GetTransform();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
        SurfaceDistance sd;
        if (physics_detail::DistanceToShape(shape, child, xf, p, sd) && sd.distance < distance)
            return true;
    }
    return false;
}

Vec2 ParticleFluid::Splash(std::uint32_t slot, Vec2 normal, float chance) const {
    // A stream that hits a wall hard breaks up a little: some of its particles come off the
    // surface again, each at its own share and slant, as droplets.
    std::uint32_t h = slot * 2654435761u ^ (substepCount_ + 0x9e3779b9u) * 2246822519u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    if (static_cast<float>(h & 0xFFFFu) >= chance * 65536.0f) return {};
    // Off at 30 to 60 degrees from the normal, to either side: straight back it would fly
    // into the stream that follows it.
    const float share = settings_.splash * (0.5f + static_cast<float>((h >> 16) & 0xFFu) / 510.0f);
    const float slant = 0.6f + static_cast<float>((h >> 24) & 0x7Fu) / 127.0f;
    const float side = (h >> 31) ? slant : -slant;
    return (normal + Vec2{-normal.y, normal.x} * side) * share;
}

void ParticleFluid::SetSurfaceSpeed(const b2Fixture& fixture, float speed) {
    auto it = std::find_if(surfaceSpeeds_.begin(), surfaceSpeeds_.end(),
                           [&](const auto& s) { return s.first == &fixture; });
    if (speed == 0) {
        if (it != surfaceSpeeds_.end()) surfaceSpeeds_.erase(it);
    } else if (it != surfaceSpeeds_.end()) {
        it->second = speed;
    } else {
        surfaceSpeeds_.push_back({&fixture, speed});
    }
}

Vec2 ParticleFluid::SurfaceVelocity(const b2Fixture* f, Vec2 normal) const {
    for (const auto& [fixture, speed] : surfaceSpeeds_)
        if (fixture == f) return Vec2{normal.y, -normal.x} * speed;  // clockwise round the shape
    return {};
}

bool ParticleFluid::Meets(int particleLayer, const b2Fixture& f) const {
    const int shapeLayer = f.GetFilterData().categoryBits;
    return shapeLayer >= 32 ||
           ((shapeMask_[static_cast<std::size_t>(particleLayer)] >> shapeLayer) & 1u);
}

void ParticleFluid::ProjectOutOfShapes(bool clearSums) {
    // Positions only: keeps the density passes from packing particles into walls.
    Impl& m = *impl_;
    const float r = settings_.radius;
    const std::size_t n = m.Size();
    const float maxShift = r * 0.5f;
    const float max2 = maxShift * maxShift;
    // A pile-up (many particles at one point) parts over a few substeps, not at once.
    auto move = [&](std::size_t i) {
        PairSum& d = m.density[i];
        Vec2 sh{d.x, d.y};
        const float s2 = sh.Dot(sh);
        if (s2 > max2) sh = sh * (maxShift / std::sqrt(s2));
        m.x[i] += sh;
        if (clearSums) d = {};
    };
    RunParts(kParts, [&](std::size_t part) {
        for (std::size_t i = n * part / kParts; i < n * (part + 1) / kParts; ++i)
            if (!m.inReach[i]) move(i);
        Impl::PartOutput& out = m.parts[part];
        for (std::size_t k = m.reachStart[part]; k < m.reachStart[part + 1];) {
            const std::uint32_t i = m.reach[k].particle;
            move(i);
            const float mass = kinds_[m.kind[i]].density * 3.14159265f * r * r;
            Vec2 p = m.x[i];
            for (; k < m.reach.size() && m.reach[k].particle == i; ++k) {
                b2Fixture* f = m.reach[k].fixture;
                const int child = m.reach[k].child;
                const b2AABB& aabb = f->GetAABB(child);
                if (p.x + r < aabb.lowerBound.x || p.x - r > aabb.upperBound.x ||
                    p.y + r < aabb.lowerBound.y || p.y - r > aabb.upperBound.y)
                    continue;
                SurfaceDistance sd;
                b2Body* body = f->GetBody();
                if (!physics_detail::DistanceToShape(*f->GetShape(), child, body->GetTransform(), p,
                                                     sd, r))
                    continue;
                if (sd.distance >= r) continue;
                Vec2 normal = sd.normal, contact = sd.point;
                // A centre inside leaves by the side it came in from, not the nearest face.
                if (sd.distance < 0) EntryPoint(*f, child, m.previous[i], p, normal, contact);
                const Vec2 pushed = contact + normal * r;
                // How hard the particle hits the shape, for its splash.
                const float impact =
                    (V(body->GetLinearVelocityFromWorldPoint(B(contact))) - m.v[i]).Dot(normal) -
                    settings_.splashSpeed;
                if (impact > m.impact[i]) {
                    m.impact[i] = impact;
                    m.impactNormal[i] = normal;
                }
                // The water's pressure on a dynamic body: the push the body gives the
                // particle, as momentum back onto the body.
                if (body->GetType() == b2_dynamicBody)
                    out.impulses.push_back(
                        {body, (p - pushed) * (mass / substepTime_), contact, mass});
                p = pushed;
            }
            m.x[i] = p;
        }
    });
    ApplyPartOutputs();
}

void ParticleFluid::CollideWithShapes() {
    Impl& m = *impl_;
    const auto cells = m.coarse.OccupiedCells();
    ForParts(cells.size(), [&](std::size_t part, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) {
            const auto members = m.coarse.Cell(cells[k]);
            const std::span<b2Fixture* const> fixtures(m.blockFixtures.data() + m.blockStart[k],
                                                       m.blockStart[k + 1] - m.blockStart[k]);
            for (std::uint32_t i : members) CollideParticle(i, fixtures, part);
        }
    });
    ApplyPartOutputs();
}

void ParticleFluid::ApplyPartOutputs() {
    // Bodies hear the water after the pass, in the parts' order, so that no particle of the
    // pass sees another's push and every split of the work gives the same bodies.
    // Each particle worked out its push as if the body could not move; together they meet it
    // as one inelastic blow, shared with the body's mass: a light crate hit by a stream moves
    // off with the water rather than ahead of it.
    Impl& m = *impl_;
    m.bodyHits.clear();
    for (const Impl::PartOutput& out : m.parts)
        for (const Impl::Impulse& push : out.impulses) {
            auto it = std::find_if(m.bodyHits.begin(), m.bodyHits.end(),
                                   [&](const auto& h) { return h.first == push.body; });
            if (it == m.bodyHits.end())
                m.bodyHits.push_back({push.body, push.mass});
            else
                it->second += push.mass;
        }
    for (auto& [body, water] : m.bodyHits) {
        const float bodyMass = body->GetMass();
        water = bodyMass > 0 ? bodyMass / (bodyMass + water) : 1.0f;
    }
    for (Impl::PartOutput& out : m.parts) {
        for (const Impl::Impulse& push : out.impulses) {
            const auto it = std::find_if(m.bodyHits.begin(), m.bodyHits.end(),
                                         [&](const auto& h) { return h.first == push.body; });
            push.body->ApplyLinearImpulse(B(push.impulse * it->second), B(push.point), true);
        }
        out.impulses.clear();
        events_.insert(events_.end(), out.events.begin(), out.events.end());
        out.events.clear();
    }
}

Vec2 ParticleFluid::Grip(std::uint32_t i, b2Fixture& f, Vec2 normal, Vec2 vb, Vec2 rel, Vec2& p,
                         float mass, Vec2 contact, void* partOutput) const {
    // A grain presses on a shape with more than the blow it strikes it with: its weight, and
    // the heap above it pushing through the density passes. Slow sliding stops dead (and the
    // density passes' push along the surface is undone), faster sliding is braked.
    const Impl& m = *impl_;
    const LiquidKindSettings& own = kinds_[m.kind[i]];
    const float vn = rel.Dot(normal);
    const float weight = std::max(0.0f, -gravityStep_.Dot(normal));
    const float e = std::max(f.GetRestitution(), settings_.bounciness);
    const float newVn = vn >= 0 ? vn : (-vn > kBounceThreshold ? -e * vn : 0.0f);
    const Vec2 vt = rel - normal * vn;
    const float mu = std::sqrt(std::max(0.0f, f.GetFriction() * own.friction));
    const float vtLen = std::sqrt(vt.Dot(vt));
    const float load = newVn - std::min(vn, 0.0f) + weight;
    const float keep = vtLen > kGripSpeed * mu ? std::max(0.0f, 1 - mu * load / vtLen) : 0.0f;
    if (keep == 0) {
        const Vec2 moved = (p - m.previous[i]) - vb * substepTime_;
        p -= moved - normal * moved.Dot(normal);
    }
    const Vec2 next = vb + normal * newVn + vt * keep;
    b2Body* body = f.GetBody();
    if (body->GetType() == b2_dynamicBody)
        static_cast<Impl::PartOutput*>(partOutput)
            ->impulses.push_back({body, (vb + rel - next) * mass, contact, mass});
    return next;
}

void ParticleFluid::CollideParticle(std::uint32_t i, std::span<b2Fixture* const> fixtures,
                                    std::size_t part) {
    Impl& m = *impl_;
    Impl::PartOutput& out = m.parts[part];
    if (fixtures.empty()) {
        m.touches[i].count = 0;
        if (m.flying[i] > 0) --m.flying[i];
        return;
    }
    const float r = settings_.radius;
    const float margin = r * settings_.touchMargin;
    const LiquidKindSettings& own = kinds_[m.kind[i]];
    // Grains and thick liquids grip the shapes they rest on; water slides on as before.
    const bool grips = own.grainFriction > 0 || own.damping > 0;
    const float mass = own.density * 3.14159265f * r * r;
    const float maxSpeed = settings_.maxSpeed;
    const float gravityLength = std::sqrt(gravityStep_.Dot(gravityStep_));

    Touches now;
    const ParticleHandle handle{m.slotOf[i], m.slots[m.slotOf[i]].generation};
    // Reports a fixture the particle did not touch in the last substep.
    auto touch = [&](b2Fixture* f, FluidEventType type, Vec2 at, Vec2 normal, Vec2 rel) {
        if (now.Has(f)) return;
        now.Add(f);
        if (!m.touches[i].Has(f))
            out.events.push_back({type, handle, m.owner[i], f, at, normal, rel});
    };
    const int pLayer = m.layer[i];
    Vec2 vel = m.v[i];
    // The substep's path is met in pieces of at most a radius: a fast particle meets a rim
    // or a corner as a slow one does, and a sensor sees it pass.
    Vec2 from = m.previous[i];
    Vec2 remaining = m.x[i] - from;
    // Most particles move less than a radius: one piece, found without a root.
    const float travel2 = remaining.Dot(remaining);
    const int pieces = travel2 < 0.98f * r * r  ? 1
                       : std::isfinite(travel2) ? Pieces(std::sqrt(travel2) / r)
                                                : 1;
    Vec2 p = m.x[i];
    for (int piece = 0; piece < pieces; ++piece) {
        const int left = pieces - piece;
        p = left == 1 ? from + remaining : from + remaining / static_cast<float>(left);
        const Vec2 planned = p;
        bool turned = false;
        for (b2Fixture* f : fixtures) {
            if (f->IsSensor() || !Meets(pLayer, *f)) continue;
            b2Body* body = f->GetBody();
            const b2Transform& xf = body->GetTransform();
            const b2Shape* shape = f->GetShape();
            const int children = shape->GetChildCount();
            for (int child = 0; child < children; ++child) {
                const b2AABB& aabb = f->GetAABB(child);
                if (p.x + r + margin < aabb.lowerBound.x || p.x - r - margin > aabb.upperBound.x ||
                    p.y + r + margin < aabb.lowerBound.y || p.y - r - margin > aabb.upperBound.y) {
                    // The particle may still have crossed the shape on this piece.
                    if (std::max(from.x, p.x) < aabb.lowerBound.x ||
                        std::min(from.x, p.x) > aabb.upperBound.x ||
                        std::max(from.y, p.y) < aabb.lowerBound.y ||
                        std::min(from.y, p.y) > aabb.upperBound.y)
                        continue;
                }
                Vec2 normal;
                bool hit = false;
                Vec2 contact;
                const Vec2 travel = p - from;
                if (travel.Dot(travel) > 0.25f * r * r) {
                    // Fast: a thin wall could lie between the two positions.
                    b2RayCastInput in;
                    in.p1 = B(from);
                    in.p2 = B(p);
                    in.maxFraction = 1;
                    b2RayCastOutput ray;
                    if (f->RayCast(&ray, in, child)) {
                        normal = V(ray.normal);
                        contact = from + travel * ray.fraction;
                        p = contact + normal * r;
                        hit = true;
                    }
                }
                SurfaceDistance sd;
                if (!hit) {
                    if (!physics_detail::DistanceToShape(*shape, child, xf, p, sd, r + margin))
                        continue;
                    if (sd.distance >= r + margin) continue;
                    normal = sd.normal;
                    contact = sd.point;
                    if (sd.distance < 0 && EntryPoint(*f, child, from, p, normal, contact)) {
                        // Back to where it entered; pushed out by a radius below.
                        sd.distance = 0;
                        p = contact;
                    }
                }
                const b2Vec2 at = B(contact);
                Vec2 vb = V(body->GetLinearVelocityFromWorldPoint(at));
                const Vec2 belt = surfaceSpeeds_.empty() ? Vec2{} : SurfaceVelocity(f, normal);
                vb += belt;
                // Heard with the speed it came in at: the density passes may have stopped it
                // against the shape already.
                touch(f, FluidEventType::ShapeTouched, p, normal, m.approach[i] - vb);
                // A floor or a slope of up to 60 degrees holds a grain up; a wall beside it
                // does not.
                if (normal.Dot(gravityStep_) < -0.5f * gravityLength) now.onFloor = true;
                if (belt.x != 0 || belt.y != 0) {
                    // A belt grips the water touching it whether or not the water presses on
                    // it (water at rest barely does, so friction alone would let it slip).
                    const Vec2 slip = vel - vb;
                    vel -= (slip - normal * slip.Dot(normal)) * kBeltGrip;
                    turned = true;
                }
                if (!hit) {
                    if (sd.distance >= r) continue;
                    p += normal * (r - sd.distance);
                }
                const Vec2 rel = vel - vb;
                const float vn = rel.Dot(normal);
                if (grips) {
                    vel = Grip(i, *f, normal, vb, rel, p, mass, contact, &out);
                    turned = true;
                    continue;
                }
                if (vn >= 0) continue;
                const Vec2 vt = rel - normal * vn;
                const float e = std::max(f->GetRestitution(), settings_.bounciness);
                const float newVn = -vn > kBounceThreshold ? -e * vn : 0.0f;
                const float mu = std::sqrt(std::max(0.0f, f->GetFriction() * own.friction));
                const float vtLen = std::sqrt(vt.Dot(vt));
                float keep = 1;
                if (vtLen > 1e-6f) keep = std::max(0.0f, 1 - mu * (newVn - vn) / vtLen);
                const Vec2 next = vb + normal * newVn + vt * keep;
                if (body->GetType() == b2_dynamicBody)
                    out.impulses.push_back({body, (vel - next) * mass, contact, mass});
                vel = next;
                turned = true;
            }
        }
        // Sensors see where the piece ends, after the shapes have had their say: a particle
        // that went into a floor below a sensor is back inside the sensor before it is asked.
        for (b2Fixture* f : fixtures) {
            if (!f->IsSensor() || now.Has(f) || !Meets(pLayer, *f)) continue;
            // Once inside, a particle stays inside until its centre is a radius out, so one
            // resting on the edge does not enter again and again.
            if (!f->TestPoint(B(p)) && !(m.touches[i].Has(f) && Near(*f, p, r))) continue;
            const Vec2 vb = V(f->GetBody()->GetLinearVelocityFromWorldPoint(B(p)));
            touch(f, FluidEventType::SensorEntered, p, {}, vel - vb);
        }
        if (left > 1) {
            // What is left of the path: as planned, or along the new velocity after a hit.
            const float share = static_cast<float>(left - 1) / static_cast<float>(pieces);
            remaining = turned ? vel * (substepTime_ * share) : remaining - (planned - from);
        }
        from = p;
    }
    m.touches[i] = now;
    if (m.flying[i] > 0) --m.flying[i];
    // A stream breaks up where it hits; a lone drop is a droplet already and does not.
    if (m.impact[i] > 0 && m.density[i].w2 > 0) {
        const Vec2 splash = Splash(m.slotOf[i], m.impactNormal[i], own.splashChance) * m.impact[i];
        if (splash.x != 0 || splash.y != 0) {
            // The droplet leaves: what is left of its approach goes.
            const Vec2 n = m.impactNormal[i];
            vel += splash - n * std::min(0.0f, vel.Dot(n));
            m.flying[i] = static_cast<std::uint8_t>(
                std::clamp(std::lround(kFlyingTime / substepTime_), 1l, 255l));
        }
    }
    const float s2 = vel.Dot(vel);
    if (s2 > maxSpeed * maxSpeed) vel = vel * (maxSpeed / std::sqrt(s2));
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(vel.x) && std::isfinite(vel.y)) {
        m.x[i] = p;
        m.v[i] = vel;
    } else {
        m.x[i] = m.previous[i];
        m.v[i] = {};
    }
}

}  // namespace sluice
