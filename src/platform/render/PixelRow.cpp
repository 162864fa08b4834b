#include "platform/render/PixelRow.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
// Two pixels at a time in 16-bit lanes (SSE2 on x86-64, NEON on ARM,
// through the compiler's vector extensions; 16-byte vectors only, which
// both have as registers).
typedef uint8_t U8x8 __attribute__((vector_size(8)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));

inline U16x8 Div255(U16x8 v) {  // v / 255 rounded, for v <= 255 * 255
  v += 128;
  return (v + (v >> 8)) >> 8;
}

inline void Blend2(uint32_t* d, const uint32_t* s, U16x8 mod, bool white) {
  const U16x8 alphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
  U8x8 s8, d8;
  std::memcpy(&s8, s, 8);
  std::memcpy(&d8, d, 8);
  U16x8 sv = __builtin_convertvector(s8, U16x8), dv = __builtin_convertvector(d8, U16x8);
  if (!white) sv = Div255(sv * mod);
  const U16x8 a = __builtin_shufflevector(sv, sv, 3, 3, 3, 3, 7, 7, 7, 7);
  sv = (sv & ~alphaLanes) | (alphaLanes & 255);
  const U8x8 o8 = __builtin_convertvector(Div255(sv * a + dv * (255 - a)), U8x8);
  std::memcpy(d, &o8, 8);
}

#if defined(__x86_64__)
// Eight pixels a register. The build targets plain x86-64, so these are
// compiled for AVX2 on their own and called only where the processor has it.
#define AVX2 __attribute__((target("avx2")))

// Four pixels widened to 16-bit lanes, blended: the same sums as Blend2.
AVX2 inline __m256i Blend4(__m256i sv, __m256i dv, __m256i mod, bool white) {
  const __m256i c128 = _mm256_set1_epi16(128), c255 = _mm256_set1_epi16(255);
  if (!white) {
    sv = _mm256_add_epi16(_mm256_mullo_epi16(sv, mod), c128);
    sv = _mm256_srli_epi16(_mm256_add_epi16(sv, _mm256_srli_epi16(sv, 8)), 8);
  }
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sv, 0xff), 0xff);
  sv = _mm256_blend_epi16(sv, c255, 0x88);  // the alpha lanes: 255 * sa
  __m256i out = _mm256_add_epi16(_mm256_mullo_epi16(sv, a), _mm256_mullo_epi16(dv, _mm256_sub_epi16(c255, a)));
  out = _mm256_add_epi16(out, c128);
  return _mm256_srli_epi16(_mm256_add_epi16(out, _mm256_srli_epi16(out, 8)), 8);
}

AVX2 inline __m256i Blend8(__m256i s, __m256i d, __m256i mod, bool white) {
  const __m256i zero = _mm256_setzero_si256();
  // Unpacking and packing by 128-bit halves keeps the pixels in order.
  const __m256i lo = Blend4(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod, white);
  const __m256i hi = Blend4(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod, white);
  return _mm256_packus_epi16(lo, hi);
}

AVX2 void BlendAvx2(uint32_t* d, const uint32_t* s, int n, const PixelRow::Mod& m) {
  const bool white = m.white();
  const short mb = short(m.b), mg = short(m.g), mr = short(m.r), ma = short(m.a);
  const __m256i mod = _mm256_setr_epi16(mb, mg, mr, ma, mb, mg, mr, ma, mb, mg, mr, ma, mb, mg, mr, ma);
  const __m256i alphaBits = _mm256_set1_epi32(int(0xff000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    if (_mm256_testz_si256(sv, alphaBits)) continue;  // all transparent
    if (white && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaBits), alphaBits)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);  // all opaque
      continue;
    }
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Blend8(sv, dv, mod, white));
  }
  if (i == n) return;
  // The last one to seven pixels through a mask: nothing outside the row is touched.
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
  const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), mask);
  if (_mm256_testz_si256(sv, alphaBits)) return;
  const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), mask, Blend8(sv, dv, mod, white));
}

AVX2 void GatherAvx2(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t maxU, int n) {
  // Integer steps: u + i * du here equals the running sum of the portable loop.
  __m256i uv = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(_mm256_set1_epi32(du),
                                                                          _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  const __m256i step = _mm256_set1_epi32(int32_t(uint32_t(du) * 8u));
  const __m256i zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(maxU);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i column = _mm256_srli_epi32(_mm256_min_epi32(_mm256_max_epi32(uv, zero), top), 16);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(row), column, 4));
    uv = _mm256_add_epi32(uv, step);
  }
  if (i < n) PixelRow::GatherPortable(out + i, row, int32_t(uint32_t(u) + uint32_t(du) * uint32_t(i)), du, maxU, n - i);
}

AVX2 void GatherSteppedAvx2(uint32_t* out, const uint32_t* texels, int texW, float& u, float& v, float du, float dv,
                            float maxU, float maxV, int n) {
  const __m256 zero = _mm256_setzero_ps(), right = _mm256_set1_ps(maxU), bottom = _mm256_set1_ps(maxV);
  const __m256i width = _mm256_set1_epi32(texW);
  alignas(32) float us[8], vs[8];
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // The sums one by one, as the portable loop rounds them; the rest by eight.
    for (int k = 0; k < 8; ++k, u += du, v += dv) {
      us[k] = u;
      vs[k] = v;
    }
    // max(0, x) and min(limit, x) pick as std::max(x, 0) and std::min(x, limit) do.
    const __m256i tx = _mm256_cvttps_epi32(_mm256_min_ps(right, _mm256_max_ps(zero, _mm256_load_ps(us))));
    const __m256i ty = _mm256_cvttps_epi32(_mm256_min_ps(bottom, _mm256_max_ps(zero, _mm256_load_ps(vs))));
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ty, width), tx);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), at, 4));
  }
  if (i < n) PixelRow::GatherSteppedPortable(out + i, texels, texW, u, v, du, dv, maxU, maxV, n - i);
}

// Asked once, before any drawing.
const bool HasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif
}  // namespace

void PixelRow::BlendPortable(uint32_t* d, const uint32_t* s, int n, const Mod& m) {
  const bool white = m.white();
  const U16x8 mod = {uint16_t(m.b), uint16_t(m.g), uint16_t(m.r), uint16_t(m.a),
                     uint16_t(m.b), uint16_t(m.g), uint16_t(m.r), uint16_t(m.a)};
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const uint32_t a0 = s[i] >> 24, a1 = s[i + 1] >> 24;
    if ((a0 | a1) == 0) continue;     // both transparent
    if (white && (a0 & a1) == 255) {  // both opaque
      d[i] = s[i];
      d[i + 1] = s[i + 1];
      continue;
    }
    Blend2(d + i, s + i, mod, white);
  }
  if (i < n) {
    uint32_t sp[2] = {s[i], 0}, dp[2] = {d[i], 0};
    Blend2(dp, sp, mod, white);
    d[i] = dp[0];
  }
}

void PixelRow::Blend(uint32_t* d, const uint32_t* s, int n, const Mod& mod) {
#if defined(__x86_64__)
  if (HasAvx2) {
    BlendAvx2(d, s, n, mod);
    return;
  }
#endif
  BlendPortable(d, s, n, mod);
}

void PixelRow::GatherPortable(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t maxU, int n) {
  for (int i = 0; i < n; ++i, u += du) out[i] = row[std::clamp(u, 0, maxU) >> 16];
}

void PixelRow::Gather(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t maxU, int n) {
#if defined(__x86_64__)
  if (HasAvx2) {
    GatherAvx2(out, row, u, du, maxU, n);
    return;
  }
#endif
  GatherPortable(out, row, u, du, maxU, n);
}

void PixelRow::GatherSteppedPortable(uint32_t* out, const uint32_t* texels, int texW, float& u, float& v, float du,
                                     float dv, float maxU, float maxV, int n) {
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    const int tx = int(std::min(std::max(u, 0.0f), maxU)), ty = int(std::min(std::max(v, 0.0f), maxV));
    out[i] = texels[size_t(ty) * size_t(texW) + size_t(tx)];
  }
}

void PixelRow::GatherStepped(uint32_t* out, const uint32_t* texels, int texW, float& u, float& v, float du, float dv,
                             float maxU, float maxV, int n) {
#if defined(__x86_64__)
  if (HasAvx2) {
    GatherSteppedAvx2(out, texels, texW, u, v, du, dv, maxU, maxV, n);
    return;
  }
#endif
  GatherSteppedPortable(out, texels, texW, u, v, du, dv, maxU, maxV, n);
}

bool PixelRow::Vectorised() {
#if defined(__x86_64__)
  return HasAvx2;
#else
  return false;
#endif
}
