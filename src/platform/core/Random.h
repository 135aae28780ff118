#pragma once
// Seeded random numbers, the same on every platform for the same seed (levels replay exactly).
// A float range includes both ends; an integer range excludes its upper end.
#include <cstdint>

#include "platform/Math.h"

namespace sluice {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    static float Between(float minInclusive, float maxInclusive);
    static int Between(int minInclusive, int maxExclusive);
    static float Fraction();  // 0..1, both ends included
    static Vec3 InUnitBall();

    // One generator's state: splitmix64 seeding a xoshiro128** stream.
    class Stream {
      public:
        explicit Stream(std::uint64_t seed = 1) { Reseed(seed); }
        void Reseed(std::uint64_t seed);
        std::uint32_t Next();

      private:
        std::uint32_t s_[4];
    };
};

}  // namespace sluice
