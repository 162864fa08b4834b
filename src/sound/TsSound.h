#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "sound/SoundManager.h"

class AudioClip;
class AudioSource;

// One playing sound of the sound manager: loads its clip by asset path
// through the bundles, starts it once the clip is decoded, loops by
// restarting it itself, and (when auto-destroying) hands itself back to the
// manager when a one-shot sound ends.
//
//   frame 0: Set(path) asks the asset loader; Play(delay) marks it to start
//   frame n: the bytes arrive (main thread), decoding starts on the worker
//   frame m: Update sees the clip loaded and not playing -> PlayClip(delay)
//   ...      the clip ends -> loop: restart at once; else stop (+ Release)
class TsSound : public Component {
 public:
  using SoundType = SoundManager::SoundType;

  // The source's volume, 0 without a source.
  float volume() const;
  void SetVolume(float volume);
  bool IsPlaying() const;
  AudioSource* Source() const { return m_src; }
  SoundType type() const { return m_eType; }
  bool isLoading() const { return m_isloading; }

  void Set(SoundType type, const std::string& path, bool loop, float volume);
  void Set(SoundType type, std::shared_ptr<AudioClip> clip, bool loop, float volume);
  // A loop restarts at `segmentTime` seconds instead of 0.
  void UseSegmentLoop(bool bUse, float segmentTime);
  void UseAutoDestroy(bool bUse);
  void Play(float delay);
  void Stop();
  void Pause();
  void Resume();
  // Clears the clip and gives the player back to the manager.
  void Release();

  // Every clip loaded by path ("sound/coin_01.ogg"), shared by all players;
  // nullptr for a path that is in no bundle. Emptied when the manager goes.
  static std::map<std::string, std::shared_ptr<AudioClip>> ClipList;

 protected:
  void Update() override;

 private:
  friend class SoundManager;
  AudioSource* EnsureSource();
  void PlayClip(float delay, float start);

  AudioSource* m_src = nullptr;
  SoundType m_eType = SoundType::SE;
  bool m_loop = false;
  bool m_bUseSementLoop = false;
  float m_segement = 0;
  bool m_bFirstPlay = true;
  bool m_bStop = false;
  bool m_bAutoDestroy = false;
  float m_delay = 0;
  bool m_isloading = false;
  bool m_loadFailed = false;  // the clip is in no bundle
  bool m_isDead = false;      // queued in the manager's dead list
  uint32_t m_loadTicket = 0;  // a load answered after a newer Set or a Release is ignored
};
