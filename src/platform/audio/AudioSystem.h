#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/PeakLimiter.h"

class AudioSource;
class Engine;

// The mixer: opens SDL_mixer at Init, closes it at shutdown. Effects and
// voices play on mixer channels (grown on demand), music on the mixer's one
// music stream. In --headless the engine selects a silent driver, so the
// same code runs. With --fixed-step too, audio runs on the frame clock: a
// frame start that finds the mix behind the frame's unscaled time lets the
// mixer mix up to FrameClockLead sample frames past it and waits until it
// has; clips then start, play and end in game time, as fast as the frames
// go, and closing the device waits next to nothing. Otherwise the mixer
// keeps real time. Headless with --no-render (a simulation nobody hears or
// sees), music is silent: the stream is never decoded, which is most of
// the mixer's work, and the music source keeps its time and ends in game
// time as if it played.
//
// Decoding: in real time a worker thread decodes while the frames go on,
// and a clip is delivered at the first frame start after its decode ended.
// With --fixed-step the frame start decodes, on the main thread, every clip
// queued in the frame before, so a clip always loads at the next frame,
// however loaded the machine is, and runs are reproducible.
//
// Without worker threads (a browser page) the frame start decodes queued
// clips on the main thread, in slices of DecodeSliceSeconds of work a frame
// (at least one clip), so loading many sounds spreads over frames instead of
// stalling one.
//
// Level: the mixer sums in 32-bit float, so stacked sounds add up past full
// scale without being cut at each addition; effects and voices play
// ChannelHeadroom below their volume, and a peak limiter on the final mix
// brings whatever still exceeds full scale back under it before SDL turns
// the mix into the device's samples.
//
// Threads: the mixer's "finished" callbacks arrive on the audio thread and
// only set atomic flags; OnInput (start of every frame, main thread) turns
// them into source state, delivers decoded clips and starts delayed sources.
// Nothing here is touched by the audio thread except those flags.
class AudioSystem : public EngineSystem {
 public:
  static constexpr int InitialChannels = 32;
  static constexpr int MaxChannels = 256;
  static constexpr int Frequency = 44100;
  // On the frame clock: the mixer's buffer, in sample frames. SDL lets a
  // closing device drain for two buffers' worth of whole milliseconds: 2 ms
  // here, 184 ms at 4096. (At 32 SDL_mixer's music does not start.)
  static constexpr int FrameClockBuffer = 64;
  // Without worker threads: how much decoding one frame start does.
  static constexpr double DecodeSliceSeconds = 0.004;
  // On the frame clock: how far past a frame's time one hand-over mixes
  // (about 5.6 frames at 60 a second), so most frames need no hand-over.
  static constexpr int FrameClockLead = 4096;
  // Gain of the effect and voice channels under their volume (about -3 dB),
  // so one effect over the music stays clear of the limiter.
  static constexpr float ChannelHeadroom = 0.708f;

  // Creates the system, opens the mixer and adds it to `engine`. Returns the
  // system, or nullptr when the mixer cannot open (logged; the game then runs
  // without sound). Call once, after Engine::Init.
  static AudioSystem* Install(Engine& engine);
  // The installed, open system or nullptr.
  static AudioSystem* Instance() { return s_instance; }

  AudioSystem();
  ~AudioSystem() override;

  bool Init();
  bool isOpen() const { return m_open; }
  int frequency() const { return m_frequency; }
  int outputChannels() const { return m_outputChannels; }
  // Bytes of one sample frame of the mix (every output channel).
  int frameBytes() const { return m_channels[0].frameBytes; }

  // The listener's volume, 0..1, applied to everything the mixer plays.
  void SetListenerVolume(float volume);
  float listenerVolume() const { return m_listenerVolume; }

  // Pauses what plays while the window is in the background, and resumes
  // exactly that when it returns (a source paused by the game stays paused).
  void OnFocusChanged(bool hasFocus) override;
  void OnInput() override;
  void OnShutdown() override;

  // ---- used by AudioClip and AudioSource (main thread) ----
  void QueueDecode(std::shared_ptr<AudioClip> clip);
  // Main thread: finishes every decode queued so far and delivers it, so
  // that each of those clips is Loaded or Failed on return. Waits for the
  // worker in real time; with --fixed-step decodes here.
  void FinishDecodes();
  void Forget(AudioClip* clip);
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  // A free mixer channel, now owned by `owner`, or -1 when none can be had.
  int AcquireChannel(AudioSource* owner);
  void ReleaseChannel(int channel);
  bool ChannelFinished(int channel) const { return m_channels[channel].finished.load(); }
  uint64_t ChannelFrames(int channel) const { return m_channels[channel].frames.load(); }
  // The music stream: one owner at a time; a new owner stops the old one.
  void TakeMusic(AudioSource* owner);
  void ReleaseMusic(AudioSource* owner);
  bool MusicFinished() const { return m_musicFinished.load(); }
  AudioSource* musicOwner() const { return m_musicOwner; }
  int playingChannelCount() const;
  bool onFrameClock() const { return m_frameClock; }
  bool musicSilent() const { return m_musicSilent; }
  // Sample frames the mixer has produced since it opened.
  uint64_t mixedFrames() const { return m_mixedFrames.load(); }
  // Sample frames of the mixer's last buffer (its buffer size), 0 before the first.
  uint32_t mixBufferFrames() const { return m_bufferFrames.load(); }

 private:
  struct Channel {
    AudioSource* owner = nullptr;
    std::atomic<bool> finished{false};
    std::atomic<uint64_t> frames{0};  // sample frames mixed since the channel started
    int frameBytes = 8;
  };
  struct Decoded {
    std::shared_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
    double length = 0;
    std::string error;
  };

  static void OnChannelFinished(int channel);
  static void OnMusicFinished();
  static void CountFrames(int channel, void* stream, int len, void* udata);
  static void OnFinalMix(int channel, void* stream, int len, void* udata);
  bool StartFrameClock();
  void AdvanceFrameClock();
  void HoldDevice(bool hold);
  Decoded Decode(std::shared_ptr<AudioClip> clip) const;
  void WorkerLoop();
  void StopWorker();
  void DeliverDecoded();
  // Decodes queued clips for up to DecodeSliceSeconds (at least one), then delivers.
  void DecodeSlice();

  static inline AudioSystem* s_instance = nullptr;
  bool m_open = false;
  std::vector<int> m_focusPausedChannels;
  bool m_focusPausedMusic = false;
  int m_frequency = Frequency;
  int m_outputChannels = 2;
  int m_allocated = 0;
  bool m_musicSilent = false;
  float m_listenerVolume = 1;
  PeakLimiter m_limiter{Frequency};  // audio thread only, once open
  std::array<Channel, MaxChannels> m_channels;
  std::atomic<bool> m_musicFinished{false};
  AudioSource* m_musicOwner = nullptr;
  std::vector<AudioSource*> m_sources;
  std::vector<AudioClip*> m_clips;

  // Frame clock: the mixer's device, paused by the audio thread once it has
  // mixed m_clockTarget frames and resumed by the main thread each frame;
  // its lock held by the main thread except while it waits for a mix
  // (decoding takes the lock, which is recursive: it runs on the main thread
  // in this mode).
  std::atomic<bool> m_frameClock{false};
  bool m_clockLocked = false;
  uint32_t m_device = 0;
  double m_clockStart = 0;
  std::atomic<uint64_t> m_mixedFrames{0};
  std::atomic<uint32_t> m_bufferFrames{0};
  std::atomic<uint64_t> m_clockTarget{0};
  std::mutex m_clockMutex;
  std::condition_variable m_clockWake;

  // Decodes: jobs in, results out, both under m_mutex. The worker runs in
  // real time only; m_idle tells FinishDecodes that it has nothing left.
  bool m_decodeOnFrames = false;
  bool m_decodeSliced = false;  // no worker thread: DecodeSlice at every frame start
  std::thread m_worker;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<std::shared_ptr<AudioClip>> m_jobs;
  std::vector<Decoded> m_done;
  bool m_decoding = false;
  bool m_stopWorker = false;
};
