#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WorkerThreads.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"

namespace {
// The sound libraries under SDL (ALSA above all) print their own complaints
// to stderr while a device is looked for: "ALSA lib confmisc.c:855 cannot
// find card '0'" and a dozen more on a machine without sound. SDL offers no
// switch for them, so while the device opens stderr points at /dev/null,
// unless --log asked for everything. What went wrong is still reported,
// once, from SDL's own error text.
class QuietStderr {
 public:
  QuietStderr() {
    if (Log::IsForced()) return;
    std::fflush(stderr);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_saved >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietStderr() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved = -1;
};

// Between two buffers the disk driver sleeps for 0 ms, which Linux stretches
// to the thread's timer slack (50 us by default): with short buffers, most of
// a hand-over. The mixer's thread is created inside Mix_OpenAudio and takes
// the slack of the thread that creates it, so while the mixer opens, this
// thread's slack is as fine as it goes; it is put back afterwards.
class FineTimerSlack {
 public:
  explicit FineTimerSlack(bool on) {
#ifdef __linux__
    if (on) m_saved = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    if (m_saved > 0) ::prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0);
#else
    (void)on;
#endif
  }
  ~FineTimerSlack() {
#ifdef __linux__
    if (m_saved > 0) ::prctl(PR_SET_TIMERSLACK, m_saved, 0, 0, 0);
#endif
  }
  FineTimerSlack(const FineTimerSlack&) = delete;
  FineTimerSlack& operator=(const FineTimerSlack&) = delete;

 private:
  int m_saved = -1;
};
}  // namespace

AudioSystem* AudioSystem::Install(Engine& engine) {
  if (AudioSystem* existing = engine.GetSystem<AudioSystem>()) return existing;
  auto system = std::make_unique<AudioSystem>();
  if (!system->Init()) return nullptr;
  return static_cast<AudioSystem*>(engine.AddSystem(std::move(system)));
}

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
  if (m_open) OnShutdown();
}

bool AudioSystem::Init() {
  if (m_open) return true;
  if (s_instance) {
    Log::Error("AudioSystem: a second audio system cannot open the mixer");
    return false;
  }
  bool started = false, opened = false;
  {
    QuietStderr quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started) {
      Mix_Init(MIX_INIT_OGG);
      // Nobody hears the frame clock's device, so its buffer can be far
      // shorter than a real device's: that way closing it hardly waits.
      const Engine* engine = Engine::Current();
      const bool frameClock = engine && engine->options().headless && engine->options().fixedStep;
      FineTimerSlack fine(frameClock);
      // Float, not the default 16 bits: SDL_mixer adds channels with
      // SDL_MixAudioFormat, which cuts a 16-bit sum at full scale on every
      // addition, before any effect on the final mix could lower it.
      opened = Mix_OpenAudio(Frequency, AUDIO_F32SYS, 2, frameClock ? FrameClockBuffer : 1024) == 0;
    }
  }
  if (!started) {
    Log::Error("AudioSystem: audio cannot start: ", SDL_GetError());
    return false;
  }
  if (!opened) {
    // The game goes on silent: a warning, not a failure of the run.
    Log::Warn("AudioSystem: no sound device, playing without sound (driver ",
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none", ": ", Mix_GetError(), ")");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&m_frequency, &format, &m_outputChannels);
  m_limiter = PeakLimiter(m_frequency);
  const int frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * m_outputChannels;
  for (Channel& c : m_channels) c.frameBytes = frameBytes;
  m_allocated = Mix_AllocateChannels(InitialChannels);
  Mix_ChannelFinished(&AudioSystem::OnChannelFinished);
  Mix_HookMusicFinished(&AudioSystem::OnMusicFinished);
  Mix_MasterVolume(MIX_MAX_VOLUME);
  m_mixedFrames = 0;
  Mix_RegisterEffect(MIX_CHANNEL_POST, &AudioSystem::OnFinalMix, nullptr, this);
  Engine* engine = Engine::Current();
  m_frameClock = engine && engine->options().headless && engine->options().fixedStep && StartFrameClock();
  m_musicSilent = engine && engine->options().headless && engine->options().noRender;
  m_decodeOnFrames = engine && engine->options().fixedStep;
  HoldDevice(true);
  // Until the clock held it, the device ran free and the disk driver mixes
  // without waiting: a main thread kept off its core meanwhile would find the
  // mix seconds ahead of game time and the first sounds silent that long.
  if (m_frameClock) {
    m_mixedFrames = 0;
    m_clockStart = Time::unscaledTimeAsDouble();
  }
  m_open = true;
  s_instance = this;
  m_stopWorker = false;
  m_decodeSliced = !m_decodeOnFrames && WorkerThreads::Available() == 0;
  if (!m_decodeOnFrames && !m_decodeSliced) m_worker = std::thread([this] { WorkerLoop(); });
  Log::Info("AudioSystem: ", SDL_GetCurrentAudioDriver(), " driver, ", m_frequency, " Hz, ", m_outputChannels,
            " channels out, ", m_allocated, " mixer channels", m_frameClock ? ", on the frame clock" : "");
  return true;
}

void AudioSystem::SetListenerVolume(float volume) {
  m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  if (m_open) Mix_MasterVolume(int(std::lround(m_listenerVolume * MIX_MAX_VOLUME)));
}

void AudioSystem::OnFocusChanged(bool hasFocus) {
  if (!m_open) return;
  if (!hasFocus) {
    m_focusPausedChannels.clear();
    for (int ch = 0; ch < m_allocated; ++ch)
      if (Mix_Playing(ch) && !Mix_Paused(ch)) {
        Mix_Pause(ch);
        m_focusPausedChannels.push_back(ch);
      }
    m_focusPausedMusic = Mix_PlayingMusic() && !Mix_PausedMusic();
    if (m_focusPausedMusic) Mix_PauseMusic();
    return;
  }
  for (int ch : m_focusPausedChannels) Mix_Resume(ch);
  m_focusPausedChannels.clear();
  if (m_focusPausedMusic) Mix_ResumeMusic();
  m_focusPausedMusic = false;
}

void AudioSystem::OnInput() {
  if (!m_open) return;
  if (m_frameClock) AdvanceFrameClock();
  if (m_decodeOnFrames)
    FinishDecodes();
  else if (m_decodeSliced)
    DecodeSlice();
  else
    DeliverDecoded();
  for (int ch = 0; ch < m_allocated; ++ch) {
    Channel& c = m_channels[ch];
    if (c.owner && c.finished.load()) c.owner->OnPlaybackEnded();
  }
  if (m_musicOwner && m_musicFinished.load()) m_musicOwner->OnPlaybackEnded();
  const double now = Time::unscaledTimeAsDouble();
  if (m_musicOwner && m_musicSilent) m_musicOwner->PollSilentMusic(now);
  for (size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->PollDelayed(now);
}

void AudioSystem::OnShutdown() {
  if (!m_open) return;
  HoldDevice(false);  // a decode in progress needs the lock to end
  StopWorker();
  for (AudioSource* s : m_sources) s->Detach();
  m_sources.clear();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
  if (m_frameClock) SDL_PauseAudioDevice(m_device, 0);  // the mixer closes a running device
  m_frameClock = false;
  for (int ch = 0; ch < m_allocated; ++ch) {
    Mix_UnregisterAllEffects(ch);
    m_channels[ch].owner = nullptr;
  }
  m_musicOwner = nullptr;
  // Clips may outlive the engine (caches of the game); they keep their
  // objects but lose the mixer's data, which dies with the mixer.
  for (AudioClip* clip : m_clips) clip->ReleaseData();
  m_clips.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_open = false;
  s_instance = nullptr;
}

void AudioSystem::QueueDecode(std::shared_ptr<AudioClip> clip) {
  m_clips.push_back(clip.get());
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(clip));
  }
  m_wake.notify_one();
}

void AudioSystem::FinishDecodes() {
  if (!m_open) return;
  if (m_worker.joinable()) {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_decoding; });
  } else {
    // On the frame clock the main thread holds the device's lock, which
    // decoding takes too; it is recursive, so decoding here needs no hand-over.
    while (!m_jobs.empty()) {
      std::shared_ptr<AudioClip> clip = std::move(m_jobs.front());
      m_jobs.pop_front();
      m_done.push_back(Decode(std::move(clip)));
    }
  }
  DeliverDecoded();
}

void AudioSystem::DecodeSlice() {
  const uint64_t start = SDL_GetPerformanceCounter();
  const double budget = DecodeSliceSeconds * double(SDL_GetPerformanceFrequency());
  while (!m_jobs.empty()) {
    std::shared_ptr<AudioClip> clip = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_done.push_back(Decode(std::move(clip)));
    if (double(SDL_GetPerformanceCounter() - start) >= budget) break;
  }
  DeliverDecoded();
}

void AudioSystem::Forget(AudioClip* clip) { std::erase(m_clips, clip); }

void AudioSystem::Register(AudioSource* source) { m_sources.push_back(source); }

void AudioSystem::Unregister(AudioSource* source) {
  std::erase(m_sources, source);
  for (int ch = 0; ch < m_allocated; ++ch)
    if (m_channels[ch].owner == source) ReleaseChannel(ch);
  ReleaseMusic(source);
}

int AudioSystem::AcquireChannel(AudioSource* owner) {
  if (!m_open) return -1;
  int found = -1;
  for (int ch = 0; ch < m_allocated && found < 0; ++ch)
    if (!m_channels[ch].owner && !Mix_Playing(ch)) found = ch;
  if (found < 0 && m_allocated < MaxChannels) {
    found = m_allocated;
    m_allocated = Mix_AllocateChannels(std::min(MaxChannels, m_allocated * 2));
    if (found >= m_allocated) found = -1;
  }
  if (found < 0) {
    Log::Once("AudioSystem.channels", "AudioSystem: all ", m_allocated, " mixer channels busy; a sound is skipped");
    return -1;
  }
  Channel& c = m_channels[found];
  c.owner = owner;
  c.finished = false;
  c.frames = 0;
  Mix_UnregisterAllEffects(found);
  Mix_RegisterEffect(found, &AudioSystem::CountFrames, nullptr, &c);
  return found;
}

void AudioSystem::ReleaseChannel(int channel) {
  if (channel < 0 || channel >= m_allocated) return;
  Channel& c = m_channels[channel];
  c.owner = nullptr;
  if (!m_open) return;
  Mix_HaltChannel(channel);  // reports "finished" at once, on this thread
  Mix_UnregisterAllEffects(channel);
  c.finished = false;
}

void AudioSystem::TakeMusic(AudioSource* owner) {
  if (m_musicOwner && m_musicOwner != owner) {
    AudioSource* previous = m_musicOwner;
    m_musicOwner = nullptr;
    if (m_open) Mix_HaltMusic();
    previous->OnPlaybackEnded();
  }
  m_musicOwner = owner;
  m_musicFinished = false;
}

void AudioSystem::ReleaseMusic(AudioSource* owner) {
  if (m_musicOwner != owner || !owner) return;
  m_musicOwner = nullptr;
  if (m_open) Mix_HaltMusic();
  m_musicFinished = false;
}

int AudioSystem::playingChannelCount() const { return m_open ? Mix_Playing(-1) : 0; }

// Audio thread.
void AudioSystem::OnChannelFinished(int channel) {
  if (AudioSystem* s = s_instance; s && channel >= 0 && channel < MaxChannels) s->m_channels[channel].finished = true;
}

// Audio thread.
void AudioSystem::OnMusicFinished() {
  if (AudioSystem* s = s_instance) s->m_musicFinished = true;
}

// Audio thread: counts what the channel has mixed, for AudioSource::time().
void AudioSystem::CountFrames(int /*channel*/, void* /*stream*/, int len, void* udata) {
  auto* c = static_cast<Channel*>(udata);
  c->frames += uint64_t(len / c->frameBytes);
}

// SDL_mixer keeps its device to itself: it is the one open output device
// (ids of SDL_OpenAudioDevice start at 2) that is playing.
bool AudioSystem::StartFrameClock() {
  SDL_AudioDeviceID found = 0;
  int playing = 0;
  for (SDL_AudioDeviceID id = 2; id < 64; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
      found = id;
      ++playing;
    }
  if (playing != 1) {
    Log::Warn("AudioSystem: the mixer's device is not known; audio keeps real time");
    return false;
  }
  m_device = found;
  m_clockStart = Time::unscaledTimeAsDouble();
  m_clockTarget = 0;
  SDL_PauseAudioDevice(m_device, 1);
  return true;
}

// Main thread. Between hand-overs the main thread holds the device's lock:
// the disk driver waits no time between buffers, so the audio thread sleeps
// on that lock instead of spinning through silent buffers.
void AudioSystem::HoldDevice(bool hold) {
  hold = hold && m_frameClock;
  if (hold == m_clockLocked) return;
  if (hold)
    SDL_LockAudioDevice(m_device);
  else
    SDL_UnlockAudioDevice(m_device);
  m_clockLocked = hold;
}

// Main thread, each frame start: the mixer catches up with the frame's time.
void AudioSystem::AdvanceFrameClock() {
  const double seconds = std::max(0.0, Time::unscaledTimeAsDouble() - m_clockStart);
  const uint64_t target = uint64_t(seconds * m_frequency);
  if (m_mixedFrames.load() >= target) return;
  m_clockTarget = target + FrameClockLead;
  SDL_PauseAudioDevice(m_device, 0);
  HoldDevice(false);
  std::unique_lock lock(m_clockMutex);
  // The mix itself takes well under a millisecond; on a loaded machine the
  // mixer's thread may wait far longer for a core. Only a mixer that has
  // stopped for good waits this long.
  if (!m_clockWake.wait_for(lock, std::chrono::seconds(30),
                            [&] { return m_mixedFrames.load() >= m_clockTarget.load(); })) {
    Log::Warn("AudioSystem: the mixer stopped following the frame clock; audio keeps real time");
    m_frameClock = false;
    SDL_PauseAudioDevice(m_device, 0);
    return;
  }
  lock.unlock();
  HoldDevice(true);
}

// Audio thread, after each mix of the whole output: limits it, counts it,
// and on the frame clock holds the device once the mix has reached the hand-over's end.
// (The device lock SDL holds here is recursive, so pausing from inside works.)
void AudioSystem::OnFinalMix(int /*channel*/, void* stream, int len, void* udata) {
  auto* self = static_cast<AudioSystem*>(udata);
  const int frames = len / self->m_channels[0].frameBytes;
  self->m_limiter.Process(static_cast<float*>(stream), frames, self->m_outputChannels);
  self->m_bufferFrames = uint32_t(frames);
  const uint64_t mixed = self->m_mixedFrames += uint64_t(frames);
  if (!self->m_frameClock || mixed < self->m_clockTarget.load()) return;
  SDL_PauseAudioDevice(self->m_device, 1);
  { std::lock_guard lock(self->m_clockMutex); }
  self->m_clockWake.notify_all();
}

// Worker thread: decodes; never touches a clip's state or the last reference.
void AudioSystem::WorkerLoop() {
  for (;;) {
    std::shared_ptr<AudioClip> clip;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopWorker || !m_jobs.empty(); });
      if (m_stopWorker) {
        // SDL keeps per-thread error text for threads it did not start.
        SDL_TLSCleanup();
        return;
      }
      clip = std::move(m_jobs.front());
      m_jobs.pop_front();
      m_decoding = true;
    }
    Decoded d = Decode(std::move(clip));
    {
      std::lock_guard lock(m_mutex);
      m_done.push_back(std::move(d));
      m_decoding = false;
    }
    m_idle.notify_all();
  }
}

// Worker or main thread: reads the clip's bytes only.
AudioSystem::Decoded AudioSystem::Decode(std::shared_ptr<AudioClip> clip) const {
  Decoded d;
  const std::string& bytes = clip->m_bytes;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (clip->kind() == AudioClip::Kind::Sample) {
    d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (d.chunk) d.length = double(d.chunk->alen) / double(m_channels[0].frameBytes) / double(m_frequency);
  } else {
    d.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (d.music) d.length = std::max(0.0, Mix_MusicDuration(d.music));
  }
  if (!d.chunk && !d.music) d.error = Mix_GetError();
  d.clip = std::move(clip);
  return d;
}

void AudioSystem::StopWorker() {
  {
    std::lock_guard lock(m_mutex);
    m_stopWorker = true;
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  m_jobs.clear();
  DeliverDecoded();
}

void AudioSystem::DeliverDecoded() {
  std::vector<Decoded> done;
  {
    std::lock_guard lock(m_mutex);
    done.swap(m_done);
  }
  for (Decoded& d : done) {
    if (!d.chunk && !d.music) Log::Error("AudioClip: ", d.clip->name(), " cannot be decoded: ", d.error);
    d.clip->Deliver(d.chunk, d.music, d.length);
  }
}
