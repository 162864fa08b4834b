#include "sound/TsSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "resources/Asset.h"
#include "resources/ResourceManager.h"

std::map<std::string, std::shared_ptr<AudioClip>> TsSound::ClipList;

namespace {
AudioClip::Kind KindOf(SoundManager::SoundType type) {
  // Music streams from its encoded bytes; effects and voices are short and
  // decoded whole so that many can overlap.
  return type == SoundManager::SoundType::BGM ? AudioClip::Kind::Stream : AudioClip::Kind::Sample;
}
}  // namespace

AudioSource* TsSound::EnsureSource() {
  if (!m_src) {
    m_src = gameObject()->AddComponent<AudioSource>();
    m_src->playOnAwake = false;
    m_src->loop = false;
  }
  return m_src;
}

float TsSound::volume() const { return m_src ? m_src->volume() : 0.0f; }

void TsSound::SetVolume(float volume) {
  if (m_src) m_src->SetVolume(volume);
}

bool TsSound::IsPlaying() const { return m_src && m_src->isPlaying(); }

void TsSound::Set(SoundType type, const std::string& path, bool loop, float volume) {
  m_eType = type;
  m_isloading = true;
  m_loadFailed = false;
  const uint32_t ticket = ++m_loadTicket;
  Ref<TsSound> self(this);
  ResourceManager::Instance()->LoadAssetCallback<BytesAsset>(
      path, [self, ticket, type, path, loop, volume](std::shared_ptr<BytesAsset> asset) {
        std::shared_ptr<AudioClip> clip;
        if (asset) {
          clip = AudioClip::FromBytes(asset->name(), asset->bytes(), KindOf(type));
        } else {
          Log::Once("TsSound.missing." + path, "TsSound: sound clip '", ResourceManager::GetPrefixedPath(path),
                    "' is in no bundle; it stays silent");
        }
        // A path that is in no bundle is remembered as such, so later plays of
        // the same effect return at once instead of making a player each time.
        ClipList.emplace(path, clip);
        TsSound* sound = self.Get();
        if (!sound || sound->m_loadTicket != ticket) return;
        sound->m_isloading = false;
        // Without a clip the player is released by its next Update (this may
        // run inside Set, before the caller has marked it auto-release).
        sound->m_loadFailed = !clip;
        if (!clip) return;
        sound->Set(sound->m_eType, clip, loop, volume);
      });
}

void TsSound::Set(SoundType type, std::shared_ptr<AudioClip> clip, bool loop, float volume) {
  m_eType = type;
  m_loadFailed = false;
  // A clip given outright replaces one still loading by path.
  m_isloading = false;
  ++m_loadTicket;
  AudioSource* src = EnsureSource();
  src->SetClip(std::move(clip));
  src->SetVolume(volume);
  m_loop = loop;
}

void TsSound::UseSegmentLoop(bool bUse, float segmentTime) {
  m_bUseSementLoop = bUse;
  m_segement = segmentTime;
}

void TsSound::UseAutoDestroy(bool bUse) { m_bAutoDestroy = bUse; }

void TsSound::Play(float delay) {
  m_delay = delay;
  m_bFirstPlay = true;
  m_bStop = false;
  if (!m_isloading && m_src && m_src->clip() && m_src->clip()->isLoaded()) PlayClip(delay, 0);
}

void TsSound::PlayClip(float delay, float start) {
  m_bFirstPlay = false;
  m_src->SetTime(start);
  if (delay != 0)
    m_src->PlayDelayed(delay);
  else
    m_src->Play();
}

void TsSound::Update() {
  if (m_loadFailed && !m_bStop && m_bAutoDestroy) {
    m_bStop = true;
    Release();
    return;
  }
  if (!m_src || m_bStop || m_isloading || !m_src->clip()) return;
  const AudioClip& clip = *m_src->clip();
  if (clip.loadState() == AudioClip::LoadState::Failed || clip.loadState() == AudioClip::LoadState::Unloaded) {
    // Undecodable (logged by the decoder), or dropped with the mixer: never plays.
    m_bStop = true;
    if (m_bAutoDestroy) Release();
    return;
  }
  if (!clip.isLoaded() || m_src->isPlaying()) {
    if (SoundManager::IsInstanceExists()) m_src->SetVolume(SoundManager::Instance()->GetVolume(m_eType));
    return;
  }
  if (m_bFirstPlay) {
    PlayClip(m_delay, 0);
  } else if (m_loop) {
    PlayClip(0, m_bUseSementLoop ? m_segement : 0);
  } else {
    m_bStop = true;
    if (m_bAutoDestroy) Release();
  }
}

void TsSound::Stop() {
  m_bStop = true;
  if (m_src) m_src->Stop();
}

void TsSound::Pause() {
  m_bStop = true;
  if (m_src) m_src->Pause();
}

void TsSound::Resume() {
  m_bStop = false;
  if (m_src) m_src->UnPause();
}

void TsSound::Release() {
  if (m_isDead) return;
  ++m_loadTicket;
  m_isloading = false;
  m_loadFailed = false;
  if (m_src) m_src->SetClip(nullptr);
  if (SoundManager::IsInstanceExists()) SoundManager::Instance()->SetDead(this);
}
