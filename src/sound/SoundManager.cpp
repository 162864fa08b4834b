/*
 * Turns table keys, loaded clips and resource paths into playback on child TsSound players. Table
 * music and voices each reuse one dedicated player; effects take a finished player from m_deads or
 * create one, set it up and start it, and TsSound returns it through SetDead at its end. Running
 * players read their volume back through GetVolume in their Update. Clips are shared by path, in
 * TsSound::ClipList for table effects and in m_resourceClips for built-in resources.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "data/TableManager.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "resources/Asset.h"
#include "resources/AssetBundle.h"
#include "resources/ResourceManager.h"
#include "sound/TsSound.h"

// Defined here, like the destructor, because m_bundle's unique_ptr needs the complete AssetBundle.
SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
  // Clips die with the manager that loaded them; a new manager (a new
  // engine, in tests) loads afresh against its own mixer.
  TsSound::ClipList.clear();
}

void SoundManager::Awake() {
  // The player's volumes survive a restart: read back what was stored.
  m_fVolumeBGM = Clamp01(Prefs::GetFloat(PrefVolumeBGM, m_fVolumeBGM));
  // The current member value is the fallback, so with nothing stored the effects stay at 0.5.
  // Clamping keeps a stored value outside 0..1 from reaching a player.
  m_fVolumeSE = Clamp01(Prefs::GetFloat(PrefVolumeSE, m_fVolumeSE));
  m_fVolumeVoice = Clamp01(Prefs::GetFloat(PrefVolumeVoice, m_fVolumeVoice));
}

void SoundManager::Start() {
  gameObject()->GetOrAddComponent<AudioListener>();
  AudioListener::SetVolume(1);
}

void SoundManager::SetVolumeBGM(float value) {
  m_fVolumeBGM = Clamp01(value);
  Prefs::SetFloat(PrefVolumeBGM, m_fVolumeBGM);
  if (TsSound* bgm = m_bgm.Get()) bgm->SetVolume(m_fVolumeBGM);
}

void SoundManager::SetVolumeSE(float value) {
  m_fVolumeSE = Clamp01(value);
  Prefs::SetFloat(PrefVolumeSE, m_fVolumeSE);
}

void SoundManager::SetVolumeVoice(float value) {
  m_fVolumeVoice = Clamp01(value);
  Prefs::SetFloat(PrefVolumeVoice, m_fVolumeVoice);
  if (TsSound* voice = m_voice.Get()) voice->SetVolume(m_fVolumeVoice);
}

float SoundManager::StepVolume(float volume, int steps) {
  // Rounding before the step keeps float error from building up over many presses. For example
  // 0.34 with one step gives 3 + 1 = 4, so 0.4; 0.97 gives 10 + 1 = 11, which is held at 10, so
  // 1.0.
  const long tenths = std::lround(Clamp01(volume) * 10) + steps;
  return float(std::clamp(tenths, 0L, 10L)) / 10.0f;
}

float SoundManager::GetVolume(SoundType type) const {
  switch (type) {
    case SoundType::BGM:
      return m_fVolumeBGM;
    case SoundType::SE:
      return m_fVolumeSE;
    case SoundType::Voice:
      return m_fVolumeVoice;
    default:
      return 1.0f;
  }
}

// The player becomes a child of the manager's object, which is where Stop and StopSE search for
// players.
TsSound* SoundManager::MakePlayer(const std::string& name) {
  return GameObject::Create(name, gameObject())->AddComponent<TsSound>();
}

TsSound* SoundManager::TakePlayer(const std::string& name) {
  while (!m_deads.empty()) {
    TsSound* sound = m_deads.front().Get();
    m_deads.pop_front();
    if (!sound) continue;  // destroyed while queued
    // Must be cleared on reuse: Release and SetDead return early for a dead player, so it would
    // not come back to the queue after this sound.
    sound->m_isDead = false;
    GameObject* go = sound->gameObject();
    // The name is more than a label: Stop finds the effects of a key by it.
    go->SetName(name);
    go->SetParent(gameObject());
    go->SetActive(true);
    return sound;
  }
  return MakePlayer(name);
}

TsSound* SoundManager::bgm() const { return m_bgm.Get(); }

TsSound* SoundManager::voice() const { return m_voice.Get(); }

// Tells the dedicated music and voice players from the recycled ones, so that Stop and StopSE
// leave them out of the queue.
bool SoundManager::IsPlayer(const TsSound* sound) const { return sound == m_bgm.Get() || sound == m_voice.Get(); }

// The row's type picks the route: a voice replaces the one before it, music that is already
// current is left alone, and any other type value is handled as an effect.
TsSound* SoundManager::Play(const std::string& key, float delay) {
  const soundRow* row = TableManager::Instance()->soundList.GetRow(key);
  if (!row) {
    Log::Once("SoundManager.key." + key, "SoundManager: no row '", key, "' in the sound table; nothing plays");
    return nullptr;
  }
  const bool loop = row->loop != 0;
  if (row->type == int(SoundType::Voice)) {
    if (!m_voice) m_voice = MakePlayer("voice");
    TsSound* voice = m_voice.Get();
    // Set only asks for the clip, and Play marks the start; if the clip is not there yet, the
    // player's Update begins it once it is decoded.
    voice->Set(SoundType::Voice, FolderVoice + row->filename, loop, m_fVolumeVoice);
    voice->Play(delay);
    m_voiceKey = key;
    return voice;
  }
  if (row->type == int(SoundType::BGM)) {
    if (!m_bgm) m_bgm = MakePlayer("bgm");
    TsSound* bgm = m_bgm.Get();
    // Asking again for the current track neither restarts it nor applies the new delay.
    if (m_bgmKey == key) return bgm;
    const std::string path = FolderBGM + row->filename;
    if (m_preloadedBgm && m_preloadedBgmPath == path)
      bgm->Set(SoundType::BGM, std::move(m_preloadedBgm), loop, m_fVolumeBGM);
    else
      bgm->Set(SoundType::BGM, path, loop, m_fVolumeBGM);
    // Already empty if the clip was moved above; otherwise this drops a preload made for a
    // different track, so that it is not held in memory.
    m_preloadedBgm.reset();
    bgm->Play(delay);
    m_bgmKey = key;
    return bgm;
  }
  const std::string path = FolderSE + row->filename;
  // The lookup separates three cases: no entry means the path has not finished loading before, a
  // null entry means it is in no bundle, and a clip can be shared at once.
  const auto cached = TsSound::ClipList.find(path);
  if (cached == TsSound::ClipList.end()) {
    TsSound* sound = TakePlayer(key);
    sound->Set(SoundType::SE, path, loop, m_fVolumeSE);
    // Without this the player would not return to the queue, either at the end of the sound or
    // when the load finds no clip.
    sound->UseAutoDestroy(true);
    sound->Play(delay);
    return sound;
  }
  const std::shared_ptr<AudioClip>& clip = cached->second;
  // Checked before TakePlayer so that a clip that cannot play uses up no player. A clip still
  // being decoded passes, since TsSound waits for it.
  if (!clip || clip->loadState() == AudioClip::LoadState::Failed || clip->loadState() == AudioClip::LoadState::Unloaded)
    return nullptr;
  TsSound* sound = TakePlayer(key);
  sound->Set(SoundType::SE, clip, loop, m_fVolumeSE);
  sound->UseAutoDestroy(true);
  sound->Play(delay);
  return sound;
}

void SoundManager::PreloadBGM(const std::string& key) {
  const soundRow* row = TableManager::Instance()->soundList.GetRow(key);
  if (!row || row->type != int(SoundType::BGM)) return;
  const std::string path = FolderBGM + row->filename;
  if (m_preloadedBgm && m_preloadedBgmPath == path) return;
  // Set before the load starts, because the callback compares it with its own path: after
  // preloading A and then B, a late answer for A is dropped and B is kept.
  m_preloadedBgmPath = path;
  m_preloadedBgm.reset();
  Ref<SoundManager> self(this);
  // A missing clip is left to Play to report, as without the preload.
  ResourceManager::Instance()->LoadAssetCallback<BytesAsset>(path, [self, path](std::shared_ptr<BytesAsset> asset) {
    SoundManager* manager = self.Get();
    if (!manager || !asset || manager->m_preloadedBgmPath != path) return;
    // Stream is also the kind TsSound picks for music loaded by path, so Play can use either.
    manager->m_preloadedBgm = AudioClip::FromBytes(asset->name(), asset->bytes(), AudioClip::Kind::Stream);
  });
}

// Every type goes to a recycled player here, BGM and Voice too. Such a sound is therefore outside
// m_bgm and m_voice: StopBGM and StopVoice do not reach it, whereas StopSE does.
TsSound* SoundManager::Play(std::shared_ptr<AudioClip> clip, SoundType type, bool loop, float delay) {
  if (!clip) return nullptr;
  float volume = 1;
  switch (type) {
    case SoundType::SE:
      volume = m_fVolumeSE;
      break;
    case SoundType::Voice:
      volume = m_fVolumeVoice;
      break;
    case SoundType::BGM:
      volume = m_fVolumeBGM;
      break;
  }
  TsSound* sound = TakePlayer("");
  sound->Set(type, std::move(clip), loop, volume);
  sound->UseAutoDestroy(true);
  sound->Play(delay);
  return sound;
}

void SoundManager::Stop(const std::string& key) {
  const soundRow* row = TableManager::Instance()->soundList.GetRow(key);
  if (!row) return;
  if (row->type == int(SoundType::BGM)) {
    StopBGM();
    return;
  }
  // Overlapping effects of one key share its name, so the loop does not end at the first match.
  for (TsSound* sound : gameObject()->GetComponentsInChildren<TsSound>())
    if (!IsPlayer(sound) && sound->gameObject()->name() == key) sound->Release();
}

void SoundManager::StopBGM() {
  if (TsSound* bgm = m_bgm.Get()) bgm->Stop();
  // Cleared so that the next Play of the same key starts the track instead of returning early as
  // already current.
  m_bgmKey.clear();
}

void SoundManager::PauseBGM() {
  if (TsSound* bgm = m_bgm.Get()) bgm->Pause();
}

void SoundManager::ResumeBGM() {
  if (TsSound* bgm = m_bgm.Get()) bgm->Resume();
}

void SoundManager::StopVoice() {
  if (TsSound* voice = m_voice.Get()) voice->Stop();
}

void SoundManager::StopSE() {
  // The music and voice players are children too, but they are not effects:
  // recycling them would hand the music player out as an effect player.
  for (TsSound* sound : gameObject()->GetComponentsInChildren<TsSound>())
    if (!IsPlayer(sound)) sound->Release();
}

// Tries the path as given, then with .ogg, then with .wav, and the first file that can be read
// wins: "a/b" tries "a/b", "a/b.ogg" and "a/b.wav". The cache is keyed by path alone, so the type
// of the first request decides the clip's kind.
std::shared_ptr<AudioClip> SoundManager::LoadResourceClip(const std::string& path, SoundType type) {
  const auto cached = m_resourceClips.find(path);
  if (cached != m_resourceClips.end()) return cached->second;
  const std::string base = Files::Join(Files::Join(Files::PackageDir(), "Resources"), path);
  std::string bytes;
  std::shared_ptr<AudioClip> clip;
  for (const char* ext : {"", ".ogg", ".wav"}) {
    if (Files::ReadFile(base + ext, bytes, Files::MaxSoundBytes)) {
      clip = AudioClip::FromBytes("Resources/" + path + ext, std::move(bytes),
                                  type == SoundType::BGM ? AudioClip::Kind::Stream : AudioClip::Kind::Sample);
      break;
    }
  }
  if (!clip) Log::Once("SoundManager.resource." + path, "SoundManager: no sound resource '", base, "'");
  // A miss is stored as null too, so later calls for that path do not go to the disk again.
  m_resourceClips.emplace(path, clip);
  return clip;
}

// With bAutoDestroy false the player stays out of the queue when the sound ends, until Release is
// called on it, directly or through StopSE.
TsSound* SoundManager::PlayResourceClip(const std::string& path, bool bAutoDestroy) {
  std::shared_ptr<AudioClip> clip = LoadResourceClip(path, SoundType::SE);
  if (!clip) return nullptr;
  TsSound* sound = TakePlayer(path);
  sound->Set(SoundType::SE, std::move(clip), false, m_fVolumeSE);
  // A recycled player keeps the segment setting of its earlier use, so it is reset.
  sound->UseSegmentLoop(false, 0);
  sound->UseAutoDestroy(bAutoDestroy);
  sound->Play(0);
  return sound;
}

TsSound* SoundManager::PlayResourceBGM(const std::string& path, bool loop) {
  if (!m_bgm) m_bgm = MakePlayer("bgm");
  TsSound* bgm = m_bgm.Get();
  if (std::shared_ptr<AudioClip> clip = LoadResourceClip(path, SoundType::BGM)) {
    bgm->Set(SoundType::BGM, std::move(clip), loop, m_fVolumeBGM);
    // The path takes the place of a table key, so currentBGM reports it and Play does not mistake
    // the earlier table track for the current one.
    m_bgmKey = path;
  }
  return bgm;
}

void SoundManager::OK() { Play("UI_all_button_01", 0); }

void SoundManager::Cancel() { Play("UI_all_button_02", 0); }

void SoundManager::SetDead(TsSound* sound) {
  // A player queued twice would be handed out to two sounds at once, and the second would cut off
  // the first.
  if (!sound || sound->m_isDead) return;
  sound->m_isDead = true;
  sound->gameObject()->SetActive(false);
  m_deads.push_back(sound);
}

void SoundManager::Release() {
  if (m_bundle) m_bundle.reset();
}

// Play does not consult this list; it is the input for ValidateSounds. A key newly played by the
// code has to be added here for its table row to be checked.
const std::vector<std::string>& SoundManager::PlayedKeys() {
  static const std::vector<std::string> keys = {
      // buttons
      "UI_all_button_01", "UI_all_button_02", "UI_all_button_03",
      // lobby
      "BGM_Lobby_01", "UI_all_Complet_01", "UI_all_gamestart", "UI_Char_Touch_01", "UI_costume_Change_01",
      "change_costume", "get_item",
      // game, intro and tutorial screens
      "battle_bgm2", "move", "down", "gem_item_powerup_01", "gem_item_powerupend", "gem_Complete_event_02",
      // run
      "coin_01", "coin_02", "gem_Complete_event_01", "gem_action_beaten", "gem_action_dead", "dead",
      "gem_action_restart", "gem_object_Moleshow", "gem_object_Molebreak", "rock_hit", "jump1", "whoosh",
      // result popup ("gem_Result_Jewelcount_0" + a random digit 1..4)
      "gem_Result_scorecount", "gem_Result_coincount", "gem_Result_boxopen_01", "gem_Result_Jewelcount_01",
      "gem_Result_Jewelcount_02", "gem_Result_Jewelcount_03", "gem_Result_Jewelcount_04"};
  return keys;
}
