#pragma once

#include <cstdint>

// The inner loops of the software raster, one row of pixels at a time:
// straight-alpha blending and nearest-texel gathering. Every pixel comes
// out the same whichever loop runs (portable, or AVX2 chosen at run time on
// x86-64); the portable ones are the reference the tests hold the others to.
// Pixels are ARGB8888 words. Any thread; no state.
class PixelRow {
 public:
  // A colour that multiplies the source before blending (a texture's colour
  // and alpha modulation), bytes 0..255.
  struct Mod {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
  };

  // `n` straight-alpha source pixels over `n` destination pixels, each
  // channel x * y / 255 rounded: colour s * sa + d * (255 - sa), alpha
  // 255 * sa + da * (255 - sa); `s` first multiplied by `mod` unless it is
  // white. Transparent sources leave the destination as it was.
  static void Blend(uint32_t* d, const uint32_t* s, int n, const Mod& mod);
  static void BlendPortable(uint32_t* d, const uint32_t* s, int n, const Mod& mod);

  // `n` texels of `row` at the 16.16 fixed-point columns u + i * du, each
  // clamped to 0..maxU (maxU = (width - 1) << 16) before dropping the fraction.
  // The caller keeps u + n * du inside int32.
  static void Gather(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t maxU, int n);
  static void GatherPortable(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t maxU, int n);

  // `n` texels of the `texW`-wide `texels` at the positions (u, v) stepped
  // by (du, dv) a pixel, in texels: running sums in float, added one step
  // at a time, each clamped to 0..maxU and 0..maxV and truncated. Leaves
  // (u, v) n steps on. The positions must be finite.
  static void GatherStepped(uint32_t* out, const uint32_t* texels, int texW, float& u, float& v, float du, float dv,
                            float maxU, float maxV, int n);
  static void GatherSteppedPortable(uint32_t* out, const uint32_t* texels, int texW, float& u, float& v, float du,
                                    float dv, float maxU, float maxV, int n);

  // Whether the vector loops run on this processor (tests report it).
  static bool Vectorised();
};
