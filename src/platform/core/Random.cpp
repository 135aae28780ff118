/*
 * Draws floats, integers and points in a ball from one generator shared by the static functions,
 * seeded with 1 until Seed restarts it. Each draw moves that state on, so a replay needs the same
 * seed and the same order of calls.
 */
#include "platform/core/Random.h"

namespace sluice {
namespace {
Random::Stream& global() {
    static Random::Stream s(1);
    return s;
}
// k must lie in 1 to 31, since 0 would shift right by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Stream::Reseed(std::uint64_t seed) {
    for (auto& word : s_) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = static_cast<std::uint32_t>(z ^ (z >> 31));
    }
    // An all-zero state would stay zero for good, as Next only shifts, rotates and xors it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::Stream::Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

void Random::Seed(std::uint64_t seed) {
    global().Reseed(seed);
}

float Random::Fraction() {
    // 24 bits fit a float exactly, so 0 and 1 are both reachable.
    return static_cast<float>(global().Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Between(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Fraction();
}

int Random::Between(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so later numbers are not shifted.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Scales the 32-bit draw to 0..span-1 without a division. For the range 2 to 12, a draw of
    // 0x80000000 gives (2^31 * 10) >> 32 = 5, so 7.
    const std::uint64_t pick = (static_cast<std::uint64_t>(global().Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(pick));
}

Vec3 Random::InUnitBall() {
    // Points outside the ball are thrown away and redrawn, so one call may use up any multiple of
    // three draws.
    for (;;) {
        Vec3 p{Between(-1.0f, 1.0f), Between(-1.0f, 1.0f), Between(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace sluice
