#pragma once

// The master bus's peak limiter: keeps the final mix (float samples, full
// scale 1.0) at or below Ceiling, so effects stacked on music never clip when
// the mix is turned into the device's integer samples. No look-ahead: the
// gain drops at once on a frame louder than Ceiling (so nothing passes above
// it) and rises back to 1 over about ReleaseSeconds. A mix that stays below
// Ceiling passes bit for bit.
//
// Runs on the audio thread, once per mixer buffer; no allocation, no locks.
class PeakLimiter {
 public:
  // About -0.5 dBFS: after conversion to 16 bits the loudest sample is 30934.
  static constexpr float Ceiling = 0.944f;
  // Seconds for the gain to come back most of the way (1/e of its reduction).
  static constexpr float ReleaseSeconds = 0.08f;

  // `frequency` in sample frames a second.
  explicit PeakLimiter(int frequency);

  // Limits `frames` interleaved frames of `channels` samples in place. Every
  // channel of a frame gets the same gain, so the stereo image holds.
  void Process(float* samples, int frames, int channels);
  // The gain applied to the last frame, 0..1.
  float gain() const { return 1.0f - m_reduction; }

 private:
  // The gain is kept as its distance from 1: a gain just under 1 released
  // by a factor close to 1 would round back to itself in float and stay.
  float m_release;  // per-frame factor by which the reduction shrinks
  float m_reduction = 0;
};
