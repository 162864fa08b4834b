#pragma once

#include <cstdint>
#include <random>

// A seeded random generator whose draws are the same on every platform: the
// engine is the standard's mt19937_64 (its output is fixed by the standard),
// and the uniform draws on top of it are our own code, because the
// standard library's distributions differ between library vendors.
// Main thread only.
class RandomGenerator {
 public:
  RandomGenerator() : m_engine(DefaultSeed) {}
  explicit RandomGenerator(uint64_t seed) : m_engine(seed) {}

  static constexpr uint64_t DefaultSeed = 0x5eed;

  void Seed(uint64_t seed) { m_engine.seed(seed); }
  // The next raw 64-bit draw.
  uint64_t Next() { return m_engine(); }

  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  // Unbiased: draws that fall into the incomplete last block are redrawn.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;  // largest multiple of span, minus 1
    uint64_t r = Next();
    while (r > limit) r = Next();
    return int(int64_t(minInclusive) + int64_t(r % span));
  }
  // Number in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float v = minInclusive + (maxInclusive - minInclusive) * Value();
    return v > maxInclusive ? maxInclusive : v;
  }
  // Number in [0, 1): the top 24 bits as a float fraction, exact in single precision.
  float Value() { return float(Next() >> 40) * (1.0f / 16777216.0f); }

 private:
  std::mt19937_64 m_engine;
};

// The game's shared random source outside a run (interface animations,
// state hooks). Seeded from --seed (or the clock). A run draws from its own
// generator (BattleManager::RunRandom), so menus before it change nothing.
class Random {
 public:
  static void Seed(uint64_t seed) { Global().Seed(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
  static float Value() { return Global().Value(); }
  static RandomGenerator& Global() {
    static RandomGenerator generator;
    return generator;
  }
};
