#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

PeakLimiter::PeakLimiter(int frequency)
    : m_release(std::exp(-1.0f / (ReleaseSeconds * float(std::max(frequency, 1))))) {}

void PeakLimiter::Process(float* samples, int frames, int channels) {
  // A reduction this small is below half a 16-bit step at full scale: it ends
  // there, and a quiet mix is left as it was.
  constexpr float Negligible = 1.0f / 65536.0f;
  for (int f = 0; f < frames; ++f, samples += channels) {
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(samples[c]));
    const float needed = peak > Ceiling ? 1.0f - Ceiling / peak : 0.0f;
    if (needed > m_reduction)
      m_reduction = needed;
    else if (m_reduction > 0)
      m_reduction = m_reduction < Negligible ? needed : std::max(needed, m_reduction * m_release);
    if (m_reduction == 0) continue;
    const float gain = 1.0f - m_reduction;
    for (int c = 0; c < channels; ++c) samples[c] *= gain;
  }
}
