/*
 * Forwards the global volume to the audio system; without one, setting it does nothing and reading
 * it gives 1.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Instance()) system->SetListenerVolume(volume);
}

float AudioListener::volume() {
  const AudioSystem* system = AudioSystem::Instance();
  return system ? system->listenerVolume() : 1.0f;
}
