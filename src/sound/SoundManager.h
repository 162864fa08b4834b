#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/Ref.h"

class AudioClip;
class AssetBundle;
class TsSound;

// Plays every sound of the game by its key in the sound table: one music
// track at a time (child object "bgm"), one voice at a time ("voice"), and
// any number of overlapping effects on recycled player objects. Lives for
// the whole application; main thread only.
//
// A key without a table row, or a clip missing from the bundles, is logged
// once and plays nothing.
class SoundManager : public MonoSingleton<SoundManager> {
 public:
  enum class SoundType { SE = 1, BGM = 2, Voice = 3 };

  static constexpr const char* PrefVolumeBGM = "SOUND_VOL_BGM";
  static constexpr const char* PrefVolumeSE = "SOUND_VOL_SE";
  static constexpr const char* PrefVolumeVoice = "SOUND_VOL_VOICE";
  // Clip folders by type, under the bundles' asset root.
  static constexpr const char* FolderSE = "sound/";
  static constexpr const char* FolderBGM = "sound_bgm/";
  static constexpr const char* FolderVoice = "sound_voice/";

  // Volumes 0..1. Writing clamps, stores the value under its preference key,
  // and (music, voice) applies it to that player at once; playing effects
  // follow within a frame.
  float volumeBGM() const { return m_fVolumeBGM; }
  float volumeSE() const { return m_fVolumeSE; }
  float volumeVoice() const { return m_fVolumeVoice; }
  void SetVolumeBGM(float value);
  void SetVolumeSE(float value);
  void SetVolumeVoice(float value);
  // `volume` moved `steps` tenths up or down, onto the nearest tenth, in 0..1
  // (the settings' volume buttons).
  static float StepVolume(float volume, int steps);

  const std::string& currentBGM() const { return m_bgmKey; }
  const std::string& currentVoice() const { return m_voiceKey; }

  // The sound of table row `key`, started after `delay` seconds; nullptr for
  // an unknown key or an effect whose clip is known to be missing.
  TsSound* Play(const std::string& key, float delay = 0);
  // Reads and decodes the clip of music row `key` now (while a screen
  // loads, under its cover), so that its next Play does not read and unpack
  // a whole track from its bundle in a frame. Held for that one Play; a
  // later Preload replaces it. Other rows, and an unknown key, do nothing.
  void PreloadBGM(const std::string& key);
  // An already loaded clip on an unnamed effect player, released at its end.
  TsSound* Play(std::shared_ptr<AudioClip> clip, SoundType type, bool loop, float delay);
  void Stop(const std::string& key);
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  void StopVoice();
  void StopSE();
  float GetVolume(SoundType type) const;
  // Clips among the built-in resources (package folder Resources/), by path
  // with or without extension.
  TsSound* PlayResourceClip(const std::string& path, bool bAutoDestroy);
  TsSound* PlayResourceBGM(const std::string& path, bool loop);
  void OK();
  void Cancel();
  void SetDead(TsSound* sound);
  void Release();

  // The table keys the game's code plays (kept in step with assets/SOUNDS.md).
  static const std::vector<std::string>& PlayedKeys();

  // For tests and tools.
  TsSound* bgm() const;
  TsSound* voice() const;
  size_t deadCount() const { return m_deads.size(); }

  SoundManager();
  ~SoundManager() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  TsSound* MakePlayer(const std::string& name);
  // The oldest finished effect player, renamed and shown, or a new one.
  TsSound* TakePlayer(const std::string& name);
  std::shared_ptr<AudioClip> LoadResourceClip(const std::string& path, SoundType type);
  bool IsPlayer(const TsSound* sound) const;

  float m_fVolumeBGM = 0.3f;
  float m_fVolumeSE = 0.5f;
  float m_fVolumeVoice = 0.5f;
  Ref<TsSound> m_bgm;
  std::string m_bgmKey;
  // PreloadBGM's clip and its path, until the Play of that path takes it.
  std::shared_ptr<AudioClip> m_preloadedBgm;
  std::string m_preloadedBgmPath;
  Ref<TsSound> m_voice;
  std::string m_voiceKey;
  std::deque<Ref<TsSound>> m_deads;
  std::unique_ptr<AssetBundle> m_bundle;
  std::map<std::string, std::shared_ptr<AudioClip>> m_resourceClips;
};
