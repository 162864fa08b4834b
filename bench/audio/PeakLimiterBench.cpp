#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/PeakLimiter.h"

namespace {

// One mixer buffer (1024 stereo frames) through the master bus's limiter:
// a quiet mix that passes untouched, and a stacked one that is limited
// throughout. The audio thread has about 23 ms for such a buffer.
void BM_PeakLimiterBuffer(benchmark::State& state) {
  const float amplitude = state.range(0) ? 3.0f : 0.5f;
  std::vector<float> source(2048);
  for (size_t i = 0; i < source.size(); ++i) source[i] = amplitude * float(std::sin(0.05 * double(i / 2)));
  PeakLimiter limiter(44100);
  std::vector<float> buffer(source.size());
  for (auto _ : state) {
    buffer = source;
    limiter.Process(buffer.data(), 1024, 2);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetLabel(state.range(0) ? "stacked" : "quiet");
}
BENCHMARK(BM_PeakLimiterBuffer)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
