// The software raster's row loops, vector against portable, on rows like a
// frame's: a 720-pixel row of mixed art blended, an upright scaled sprite's
// texels and a turned one's (figures per row; the two kinds of one loop
// give the same pixels, see pixel_row_test).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/PixelRow.h"

namespace {
constexpr int Row = 720;

// Runs of transparent, opaque and translucent texels, as sprite art has.
std::vector<uint32_t> ArtRow(int n) {
  std::mt19937 rng(7);
  std::vector<uint32_t> row(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int run = (i / 24) % 3;
    const uint32_t alpha = run == 0 ? 0 : run == 1 ? 255 : rng() & 0xff;
    row[size_t(i)] = alpha << 24 | (rng() & 0xffffff);
  }
  return row;
}

template <bool Vector>
void BM_BlendRow(benchmark::State& state) {
  const std::vector<uint32_t> src = ArtRow(Row);
  std::vector<uint32_t> dst(Row, 0xff406080u);
  const PixelRow::Mod mod = state.range(0) ? PixelRow::Mod{255, 200, 160, 180} : PixelRow::Mod{};
  for (auto _ : state) {
    if (Vector)
      PixelRow::Blend(dst.data(), src.data(), Row, mod);
    else
      PixelRow::BlendPortable(dst.data(), src.data(), Row, mod);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * Row);
}

template <bool Vector>
void BM_GatherUpright(benchmark::State& state) {
  const std::vector<uint32_t> tex = ArtRow(1024);
  std::vector<uint32_t> out(Row);
  for (auto _ : state) {
    if (Vector)
      PixelRow::Gather(out.data(), tex.data(), 0x8000, 0x16000, 1023 << 16, Row);
    else
      PixelRow::GatherPortable(out.data(), tex.data(), 0x8000, 0x16000, 1023 << 16, Row);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * Row);
}

template <bool Vector>
void BM_GatherTurned(benchmark::State& state) {
  constexpr int Side = 512;
  const std::vector<uint32_t> tex = ArtRow(Side * Side);
  std::vector<uint32_t> out(Row);
  for (auto _ : state) {
    float u = 3.5f, v = 10.25f;
    if (Vector)
      PixelRow::GatherStepped(out.data(), tex.data(), Side, u, v, 0.6f, 0.35f, Side - 0.5f, Side - 0.5f, Row);
    else
      PixelRow::GatherSteppedPortable(out.data(), tex.data(), Side, u, v, 0.6f, 0.35f, Side - 0.5f, Side - 0.5f, Row);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * Row);
}
}  // namespace

BENCHMARK(BM_BlendRow<true>)->Arg(0)->Arg(1);
BENCHMARK(BM_BlendRow<false>)->Arg(0)->Arg(1);
BENCHMARK(BM_GatherUpright<true>);
BENCHMARK(BM_GatherUpright<false>);
BENCHMARK(BM_GatherTurned<true>);
BENCHMARK(BM_GatherTurned<false>);
