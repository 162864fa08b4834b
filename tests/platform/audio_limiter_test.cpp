#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/PeakLimiter.h"

namespace {

constexpr int Rate = 44100;
constexpr int Channels = 2;
constexpr int Buffer = 1024;  // sample frames a mixer buffer

// `seconds` of interleaved stereo: the sum of sines of `amplitude` each, the
// way stacked effects add up on the master bus.
std::vector<float> Sines(double seconds, float amplitude, std::vector<double> hertz) {
  std::vector<float> out(size_t(seconds * Rate) * Channels);
  for (size_t f = 0; f < out.size() / Channels; ++f) {
    double sum = 0;
    for (double h : hertz) sum += amplitude * std::sin(2 * M_PI * h * double(f) / Rate);
    for (int c = 0; c < Channels; ++c) out[f * Channels + c] = float(c == 0 ? sum : -sum);
  }
  return out;
}

// Through the limiter as the mixer hands it over: a buffer at a time.
void Limit(PeakLimiter& limiter, std::vector<float>& samples) {
  const int frames = int(samples.size() / Channels);
  for (int at = 0; at < frames; at += Buffer)
    limiter.Process(samples.data() + size_t(at) * Channels, std::min(Buffer, frames - at), Channels);
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Six effects at 0.7 each reach about four times full scale; a limited mix
// stays under the ceiling, so no 16-bit sample of it is full scale.
TEST(PeakLimiterTest, StackedPeaksStayBelowFullScale) {
  PeakLimiter limiter(Rate);
  std::vector<float> mix = Sines(0.5, 0.7f, {220, 331, 447, 563, 678, 1201});
  ASSERT_GT(Peak(mix), 2.0f);
  Limit(limiter, mix);
  EXPECT_LT(Peak(mix), 1.0f);
  EXPECT_LE(Peak(mix), PeakLimiter::Ceiling + 1e-6f);
  EXPECT_LT(limiter.gain(), 1.0f);
}

// A mix that stays below the ceiling passes unchanged, also once a loud
// burst before it has released.
TEST(PeakLimiterTest, QuietMixPassesUnchangedAfterABurstReleases) {
  PeakLimiter limiter(Rate);
  std::vector<float> burst = Sines(0.2, 1.0f, {300, 410, 520});
  Limit(limiter, burst);
  std::vector<float> release(size_t(Rate) * Channels, 0.0f);  // a second of silence
  Limit(limiter, release);
  const std::vector<float> quiet = Sines(0.5, 0.45f, {440, 660});
  ASSERT_LT(Peak(quiet), PeakLimiter::Ceiling);
  std::vector<float> limited = quiet;
  Limit(limiter, limited);
  EXPECT_EQ(limited, quiet);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

}  // namespace
