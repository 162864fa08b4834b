// The vector row loops give every pixel the portable loops give, whatever
// the row's length, alignment, alphas and modulation.
#include "platform/render/PixelRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Pixels that reach every branch: transparent and opaque runs (the
// shortcuts), single odd pixels between them, and any values at all.
uint32_t Texel(std::mt19937& rng, int pattern) {
  // Drawn before the switch, so every pattern gets random colour bits and differs in how the alpha
  // byte is set.
  const uint32_t rgb = rng() & 0xffffff;
  switch (pattern) {
    case 0:
      return rgb;  // transparent, colour left behind
    case 1:
      return 0xff000000u | rgb;
    case 2:
      // About one pixel in three is transparent, which breaks the opaque runs at odd places.
      return (rng() % 3 == 0 ? 0u : 0xff000000u) | rgb;
    default:
      return rng();
  }
}

std::string Hex(uint32_t v) {
  // Eight digits and the closing zero fit in the 12 bytes.
  char buf[12];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

}  // namespace

TEST(PixelRowTest, BlendGivesThePortablePixels) {
  std::mt19937 rng(0x51a7);  // fixed: a failure reproduces
  // Tells the reader of a log whether the vector loops took part in the comparison.
  std::printf("vector loops: %s\n", PixelRow::Vectorised() ? "AVX2" : "none (portable only)");
  const PixelRow::Mod mods[] = {{}, {255, 255, 255, 128}, {255, 128, 0, 255}, {17, 200, 99, 3}, {0, 0, 0, 0}};
  for (const PixelRow::Mod& mod : mods)
    for (int pattern = 0; pattern < 4; ++pattern)
      for (int n = 0; n <= 41; ++n)
        for (int offset : {0, 1, 3}) {
          // An offset moves the row's start by 4 or 12 bytes, off the alignment of a vector.
          // Lengths up to 41 give rows shorter than the eight pixels of an AVX2 register, whole
          // vectors, and every remainder.
          std::vector<uint32_t> src(size_t(n + offset)), dst(src.size());
          for (auto& p : src) p = Texel(rng, pattern);
          for (auto& p : dst) p = rng();
          std::vector<uint32_t> want = dst, got = dst;
          PixelRow::BlendPortable(want.data() + offset, src.data() + offset, n, mod);
          PixelRow::Blend(got.data() + offset, src.data() + offset, n, mod);
          // Compares from index 0, not from the offset, so a write before the row's start is
          // caught too.
          for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(Hex(got[i]), Hex(want[i]))
                << "pixel " << i << " of " << n << " (offset " << offset << ", pattern " << pattern << ", mod "
                << mod.r << "," << mod.g << "," << mod.b << "," << mod.a << "), source " << Hex(src[i]);
        }
}

TEST(PixelRowTest, GatherGivesThePortableTexels) {
  std::vector<uint32_t> row(97);
  // Every byte of a texel is its index, so a wrong value names the texel that was read.
  for (size_t i = 0; i < row.size(); ++i) row[i] = uint32_t(i) * 0x01010101u;
  // The position has 16 fraction bits: the last index, 96, shifted up. A step of 0x1c000 is thus
  // 1.75 texels.
  const int32_t maxU = int32_t(row.size() - 1) << 16;
  struct Case {
    const char* name;
    int32_t u, du;
  } cases[] = {
      {"shrunk", 0x8000, 0x1c000},
      {"grown", 0x4000, 0x5555},
      {"mirrored", maxU + 0x8000, -0x13333},
      {"from before the row", -0x50000, 0x10000},
      {"past the row", maxU - 0x30000, 0x24000},
  };
  for (const Case& c : cases)
    for (int n : {0, 1, 7, 8, 9, 31, 64}) {
      // One element more than asked for, filled with a marker, so a write just past the end shows
      // as a difference. It also keeps the buffer non-empty for n = 0.
      std::vector<uint32_t> want(size_t(n) + 1, 0xdeadbeef), got = want;
      PixelRow::GatherPortable(want.data(), row.data(), c.u, c.du, maxU, n);
      PixelRow::Gather(got.data(), row.data(), c.u, c.du, maxU, n);
      EXPECT_EQ(got, want) << c.name << ", " << n << " texels";
    }
}

TEST(PixelRowTest, SteppedGatherGivesThePortableTexelsAndEndsWhereItDoes) {
  constexpr int W = 37, H = 23;
  std::vector<uint32_t> texels(W * H);
  // Multiplying by an odd number modulo 2^32 gives each index a different value, so no two texels
  // can be confused.
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint32_t(i) * 2654435761u;
  // The middle of the last column and row: 36.5 and 22.5.
  const float maxU = W - 0.5f, maxV = H - 0.5f;
  struct Case {
    const char* name;
    float u, v, du, dv;
  } cases[] = {
      {"turned 30 degrees", 3.25f, 1.5f, 0.866f, 0.5f},
      {"turned back", 30.1f, 20.7f, -0.7071f, -0.7071f},
      {"leaving the texture", -4.3f, 25.2f, 0.9f, -0.31f},
      {"steps that round", 0.1f, 0.3f, 0.1f, 0.7f},
      {"shrunk hard", 0.f, 0.f, 3.7f, 1.9f},
  };
  for (const Case& c : cases)
    for (int n : {0, 1, 7, 8, 9, 33}) {
      std::vector<uint32_t> want(size_t(n) + 1, 0xdeadbeef), got = want;
      // Each version gets its own copies, because the gather moves u and v along as it goes.
      float wu = c.u, wv = c.v, gu = c.u, gv = c.v;
      PixelRow::GatherSteppedPortable(want.data(), texels.data(), W, wu, wv, c.du, c.dv, maxU, maxV, n);
      PixelRow::GatherStepped(got.data(), texels.data(), W, gu, gv, c.du, c.dv, maxU, maxV, n);
      EXPECT_EQ(got, want) << c.name << ", " << n << " texels";
      // Compared exactly, without tolerance: the vector loop must round as the portable one does,
      // or a caller going on from this position would drift.
      EXPECT_EQ(gu, wu) << c.name;
      EXPECT_EQ(gv, wv) << c.name;
    }
}
