#pragma once

#include <cstdint>
#include <random>

// The game's one random source. Seeded from --seed (or the clock), so a
// seeded run with a fixed step replays exactly. Main thread only.
class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
  }
  // Number in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
  }
  // Number in [0, 1).
  static float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eed);
    return engine;
  }
};
