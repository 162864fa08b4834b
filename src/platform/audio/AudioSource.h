#pragma once

#include <memory>

#include "platform/Component.h"

class AudioClip;
struct Mix_Chunk;

// Plays one clip: a sample on a mixer channel, a stream on the music stream.
//
// isPlaying() is true from Play/PlayDelayed until the clip ends (also while
// a delayed start is pending), false while paused or stopped. The end of a
// clip is seen at the start of the next frame (the audio system's input
// phase), so within one frame isPlaying() does not change by itself.
// Main thread only. Stops when disabled or destroyed.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // Changing the clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }

  // 0..1; applied at once to what is playing.
  void SetVolume(float volume);
  float volume() const { return m_volume; }
  // The mixer repeats the clip without a gap until stopped.
  bool loop = false;
  // Play when the component starts.
  bool playOnAwake = false;

  // Starts from time() at once. The clip must be loaded; otherwise nothing
  // plays (logged once per clip).
  void Play();
  // Starts after `seconds` of unscaled time (measured from frame starts).
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return m_paused; }

  // Seconds into the clip. Set before Play to start there.
  double time() const;
  void SetTime(double seconds);

  // Audio system: the channel or music stream ended or was taken away.
  void OnPlaybackEnded();
  // Audio system, each frame: starts a pending delayed play when due.
  void PollDelayed(double unscaledNow);
  // Audio system, each frame, for the owner of silent music: ends it when
  // its game time has reached the clip's end.
  void PollSilentMusic(double unscaledNow);
  // Audio system at shutdown: drop every tie to the mixer.
  void Detach();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void StartNow();
  void ReleaseVoice();
  void ApplyVolume();
  double SilentMusicTime() const;

  std::shared_ptr<AudioClip> m_clip;
  float m_volume = 1;
  double m_startTime = 0;          // where the next start begins, seconds
  int m_channel = -1;              // mixer channel while a sample plays
  bool m_onMusic = false;          // the music stream is ours
  Mix_Chunk* m_partial = nullptr;  // a view into the clip's samples for a start past 0
  bool m_scheduled = false;        // a delayed start is pending
  double m_startAt = 0;            // unscaled time of that start
  float m_pausedDelay = 0;         // delay left when paused before the start
  bool m_paused = false;
  bool m_registered = false;
  // Silent music (AudioSystem::musicSilent): where it began and when, in
  // unscaled time, and when it was paused.
  double m_silentFrom = 0, m_silentSince = 0, m_silentPausedAt = 0;
};
