/*
 * Plays a clip through one voice at a time, a mixer channel or the shared music stream. Play and a
 * delayed start that has come due both lead to StartNow, which gives back the old voice before it
 * claims a new one from the audio system. That system polls delayed starts and silent music at
 * frame start and reports ends through OnPlaybackEnded. m_channel, m_onMusic and m_scheduled tell
 * what is active, and m_startTime carries the position into the next start.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

AudioSource::AudioSource() {
  if (AudioSystem* system = AudioSystem::Instance()) {
    system->Register(this);
    // A source made without an audio system stays unregistered, and StartNow then plays nothing
    // even if a system appears later.
    m_registered = true;
  }
}

AudioSource::~AudioSource() {
  Stop();
  if (m_registered)
    if (AudioSystem* system = AudioSystem::Instance()) system->Unregister(this);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again does not interrupt it.
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (m_channel >= 0) Mix_Volume(m_channel, int(std::lround(m_volume * AudioSystem::ChannelHeadroom * MIX_MAX_VOLUME)));
  // Music gets no headroom factor: volume 0.5 becomes 64 of 128.
  if (m_onMusic) Mix_VolumeMusic(int(std::lround(m_volume * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
  m_scheduled = false;
  m_paused = false;
  StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) {
    Play();
    return;
  }
  // Ends the current voice but keeps m_startTime, so the delayed start still begins at the
  // position set before.
  ReleaseVoice();
  m_paused = false;
  m_scheduled = true;
  m_startAt = Time::unscaledTimeAsDouble() + seconds;
}

void AudioSource::PollDelayed(double unscaledNow) {
  // The small tolerance keeps rounding in the summed times from putting a start off by a frame.
  if (m_scheduled && !m_paused && unscaledNow + 1e-9 >= m_startAt) {
    m_scheduled = false;
    StartNow();
  }
}

void AudioSource::StartNow() {
  AudioSystem* system = m_registered ? AudioSystem::Instance() : nullptr;
  // Released before the checks below, so a failed start still silences what was playing.
  ReleaseVoice();
  if (!system || !m_clip) return;
  if (!m_clip->isLoaded()) {
    Log::Once("AudioSource.notLoaded." + m_clip->name(), "AudioSource: ", m_clip->name(),
              " is not loaded; nothing plays");
    return;
  }
  m_startTime = std::clamp(m_startTime, 0.0, m_clip->length());
  if (m_clip->kind() == AudioClip::Kind::Stream) {
    // Another source that owns the music is ended by this call.
    system->TakeMusic(this);
    m_onMusic = true;
    ApplyVolume();
    // Silent music never reaches the mixer; its position is worked out from unscaled time instead.
    if (system->musicSilent()) {
      m_silentFrom = m_startTime;
      m_silentSince = Time::unscaledTimeAsDouble();
      return;
    }
    if (Mix_FadeInMusicPos(m_clip->music(), loop ? -1 : 0, 0, m_startTime) != 0) {
      Log::Error("AudioSource: ", m_clip->name(), " cannot play: ", Mix_GetError());
      ReleaseVoice();
    }
    return;
  }
  m_channel = system->AcquireChannel(this);
  if (m_channel < 0) return;
  Mix_Chunk* chunk = m_clip->chunk();
  if (m_startTime > 0) {
    // SDL_mixer starts a sample at its beginning only; a start further in
    // plays a view of the same samples from that frame on.
    const Uint32 frameBytes = Uint32(system->frameBytes());
    // Cut to whole frames before turning into bytes, so the view cannot begin between two
    // channels: 0.5 s at 44100 Hz with 8-byte frames is 22050 * 8 = 176400.
    const Uint32 offset = Uint32(m_startTime * system->frequency()) * frameBytes;
    if (offset < chunk->alen) {
      // The view borrows the clip's samples without copying them, so the clip must outlive it.
      m_partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
      chunk = m_partial;
    }
  }
  ApplyVolume();
  if (!chunk || Mix_PlayChannel(m_channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("AudioSource: ", m_clip->name(), " cannot play: ", Mix_GetError());
    ReleaseVoice();
  }
}

void AudioSource::ReleaseVoice() {
  AudioSystem* system = m_registered ? AudioSystem::Instance() : nullptr;
  if (system) {
    // The channel is halted first, so that the mixer no longer plays m_partial when it is freed
    // below.
    if (m_channel >= 0) system->ReleaseChannel(m_channel);
    if (m_onMusic) system->ReleaseMusic(this);
  }
  m_channel = -1;
  m_onMusic = false;
  if (m_partial) Mix_FreeChunk(m_partial);
  m_partial = nullptr;
}

void AudioSource::Stop() {
  m_scheduled = false;
  m_paused = false;
  ReleaseVoice();
  m_startTime = 0;
}

void AudioSource::Pause() {
  if (m_paused) return;
  if (m_scheduled) {
    // Keeps the delay that is left: due at 10 and paused at 8 leaves 2, so resuming at 20 starts
    // at 22.
    m_pausedDelay = float(std::max(0.0, m_startAt - Time::unscaledTimeAsDouble()));
    m_paused = true;
  } else if (m_channel >= 0) {
    Mix_Pause(m_channel);
    m_paused = true;
  } else if (m_onMusic) {
    Mix_PauseMusic();
    m_silentPausedAt = Time::unscaledTimeAsDouble();
    m_paused = true;
  }
}

void AudioSource::UnPause() {
  if (!m_paused) return;
  m_paused = false;
  if (m_scheduled)
    m_startAt = Time::unscaledTimeAsDouble() + m_pausedDelay;
  else if (m_channel >= 0)
    Mix_Resume(m_channel);
  else if (m_onMusic) {
    Mix_ResumeMusic();
    // Moves the start on by the length of the pause, so paused time does not count as played.
    m_silentSince += Time::unscaledTimeAsDouble() - m_silentPausedAt;
  }
}

bool AudioSource::isPlaying() const {
  // Main-thread state only: the end of a clip is taken in at the next frame start.
  return !m_paused && (m_scheduled || m_channel >= 0 || m_onMusic);
}

double AudioSource::time() const {
  const AudioSystem* system = AudioSystem::Instance();
  if (!system || !m_clip) return m_startTime;
  if (m_channel >= 0) {
    double t = m_startTime + double(system->ChannelFrames(m_channel)) / system->frequency();
    const double span = m_clip->length() - m_startTime;
    // A loop repeats only the part from m_startTime on. Started at 2 in a 10-second clip, 9
    // seconds of mixing give t = 11, which wraps to 2 + fmod(9, 8) = 3.
    if (loop && span > 0 && t > m_clip->length()) t = m_startTime + std::fmod(t - m_startTime, span);
    return std::min(t, m_clip->length());
  }
  if (m_onMusic && system->musicSilent()) return SilentMusicTime();
  if (m_onMusic) {
    const double t = Mix_GetMusicPosition(m_clip->music());
    // SDL_mixer returns a negative position when it cannot tell.
    return t >= 0 ? t : m_startTime;
  }
  return m_startTime;
}

double AudioSource::SilentMusicTime() const {
  const double now = m_paused ? m_silentPausedAt : Time::unscaledTimeAsDouble();
  const double t = m_silentFrom + std::max(0.0, now - m_silentSince);
  const double length = m_clip->length();
  if (length <= 0) return t;
  return loop ? std::fmod(t, length) : std::min(t, length);
}

void AudioSource::PollSilentMusic(double unscaledNow) {
  // Without a known length there is no end to wait for, so such music goes on until stopped.
  if (!m_onMusic || m_paused || loop || !m_clip || m_clip->length() <= 0) return;
  if (m_silentFrom + (unscaledNow - m_silentSince) + 1e-9 >= m_clip->length()) OnPlaybackEnded();
}

void AudioSource::SetTime(double seconds) {
  m_startTime = std::max(0.0, seconds);
  // A playing voice is restarted at the new position; a pending delayed start keeps its due time
  // and picks the position up then.
  if ((m_channel >= 0 || m_onMusic) && !m_paused) StartNow();
}

void AudioSource::OnPlaybackEnded() {
  ReleaseVoice();
  m_paused = false;
  m_startTime = 0;
}

void AudioSource::Detach() {
  if (m_partial) Mix_FreeChunk(m_partial);
  m_partial = nullptr;
  m_channel = -1;
  m_onMusic = false;
  m_scheduled = false;
  // From here on StartNow finds no system, and the destructor does not unregister.
  m_registered = false;
}
