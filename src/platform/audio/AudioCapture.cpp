/*
 * Taps the mixer's final output through SDL_mixer's post-mix hook and keeps it as 16-bit samples.
 * Start checks the format, clears the old recording and installs the hook; the audio thread then
 * appends while other code copies under the same mutex. WriteWav needs no capture and works on
 * whatever samples it is given.
 */
#include "platform/audio/AudioCapture.h"

#include <SDL_mixer.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

// The hook holds a pointer to this object, so it has to go before the members do.
AudioCapture::~AudioCapture() { Stop(); }

bool AudioCapture::Start() {
  AudioSystem* system = AudioSystem::Instance();
  if (!system) {
    Log::Error("AudioCapture: no audio system to capture");
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&m_frequency, &format, &m_channels);
  // OnMix reads the stream as floats, so a mixer with another format is refused before the hook is
  // installed.
  if (format != AUDIO_F32SYS) {
    Log::Error("AudioCapture: the mixer does not mix float samples");
    return false;
  }
  {
    std::lock_guard lock(m_mutex);
    m_samples.clear();
    m_frames = 0;
  }
  Mix_SetPostMix(&AudioCapture::OnMix, this);
  m_running = true;
  return true;
}

void AudioCapture::Stop() {
  if (!m_running) return;
  // Returns after the audio thread has left the callback (the mixer locks it).
  if (AudioSystem::Instance()) Mix_SetPostMix(nullptr, nullptr);
  m_running = false;
}

std::vector<int16_t> AudioCapture::Samples() const {
  std::lock_guard lock(m_mutex);
  return m_samples;
}

// Audio thread: the samples a 16-bit device would get, converted the way
// SDL converts them (full scale 1.0 is 32767, beyond it is cut).
void AudioCapture::OnMix(void* udata, uint8_t* stream, int len) {
  auto* self = static_cast<AudioCapture*>(udata);
  // len counts bytes: 4096 bytes are 1024 floats, which on two channels add 512 frames.
  const size_t count = size_t(len) / sizeof(float);
  const auto* in = reinterpret_cast<const float*>(stream);
  std::lock_guard lock(self->m_mutex);
  const size_t at = self->m_samples.size();
  self->m_samples.resize(at + count);
  int16_t* out = self->m_samples.data() + at;
  for (size_t i = 0; i < count; ++i)
    out[i] = in[i] >= 1.0f ? int16_t(32767) : in[i] <= -1.0f ? int16_t(-32768) : int16_t(in[i] * 32767.0f);
  self->m_frames += count / size_t(self->m_channels);
}

bool AudioCapture::WriteWav(const std::string& path, const std::vector<int16_t>& samples, int frequency, int channels) {
  std::string out;
  // Lowest byte first, as WAV wants it, whatever the byte order of the machine.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out += "RIFF";
  // The header has 44 bytes, and this size leaves out the first 8.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(uint16_t(channels));
  u32(uint32_t(frequency));
  u32(uint32_t(frequency * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  out += "data";
  u32(dataBytes);
  for (int16_t s : samples) u16(uint16_t(s));
  return Files::WriteFileAtomic(path, out);
}
