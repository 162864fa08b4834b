#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, Kind kind) {
  // The constructor is private so that every clip is known to the audio system.
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), kind));
  AudioSystem* system = AudioSystem::Instance();
  if (!system) {
    Log::Once("AudioClip.noSystem", "AudioClip: no audio system, ", clip->m_name, " stays silent");
    clip->m_state = LoadState::Failed;
    return clip;
  }
  clip->m_bytes = std::move(bytes);
  clip->m_state = LoadState::Loading;
  system->QueueDecode(clip);
  return clip;
}

AudioClip::~AudioClip() {
  if (AudioSystem* system = AudioSystem::Instance()) system->Forget(this);
  ReleaseData();
}

void AudioClip::Deliver(Mix_Chunk* chunk, _Mix_Music* music, double length) {
  m_chunk = chunk;
  m_music = music;
  m_length = length;
  m_state = (chunk || music) ? LoadState::Loaded : LoadState::Failed;
  // A sample is decoded: its encoded bytes are no longer needed. A stream
  // keeps reading them while it plays.
  if (m_kind == Kind::Sample) std::string().swap(m_bytes);
}

void AudioClip::ReleaseData() {
  if (m_chunk) Mix_FreeChunk(m_chunk);
  if (m_music) Mix_FreeMusic(m_music);
  m_chunk = nullptr;
  m_music = nullptr;
  m_length = 0;
  std::string().swap(m_bytes);
  m_state = LoadState::Unloaded;
}
