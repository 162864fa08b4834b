#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Records the final mix of the audio system (after every channel, the music,
// the listener volume and the limiter) as 16-bit samples, interleaved by output channel.
// Works with any driver, the dummy one included, so tests can hear what the
// game played. One capture at a time; Start after AudioSystem::Install.
class AudioCapture {
 public:
  AudioCapture() = default;
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  bool Start();
  void Stop();
  // Sample frames captured so far; safe to read while capturing.
  uint64_t framesCaptured() const { return m_frames.load(); }
  // A copy of everything captured so far.
  std::vector<int16_t> Samples() const;
  int frequency() const { return m_frequency; }
  int channels() const { return m_channels; }

  // A PCM WAV file of `samples` (written atomically).
  static bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int frequency, int channels);

 private:
  static void OnMix(void* udata, uint8_t* stream, int len);

  mutable std::mutex m_mutex;  // the audio thread appends, the main thread copies
  std::vector<int16_t> m_samples;
  std::atomic<uint64_t> m_frames{0};
  int m_frequency = 0;
  int m_channels = 0;
  bool m_running = false;
};
