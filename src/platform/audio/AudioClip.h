#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

// A sound decoded from the bytes of an asset (OGG Vorbis or WAV).
//
// Samples (effects, voices) are decoded whole into memory and play on mixer
// channels; a stream (music) keeps its encoded bytes and is decoded while it
// plays, on the one music stream of the mixer.
//
// Decoding runs on the audio system's worker thread, so creating a clip never
// stalls the frame: a new clip is Loading and turns Loaded or Failed at the
// start of a later frame (input phase), on the main thread. When the audio
// system shuts down, every clip drops its decoded data and is Unloaded.
class AudioClip {
 public:
  enum class Kind { Sample, Stream };
  enum class LoadState { Unloaded, Loading, Loaded, Failed };

  // Starts decoding `bytes`; `name` is for logs. Without an open audio system
  // the clip is Failed at once (logged).
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes, Kind kind);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return m_name; }
  Kind kind() const { return m_kind; }
  LoadState loadState() const { return m_state; }
  bool isLoaded() const { return m_state == LoadState::Loaded; }
  // Seconds; 0 until loaded.
  double length() const { return m_length; }

  // Audio system only.
  Mix_Chunk* chunk() const { return m_chunk; }
  _Mix_Music* music() const { return m_music; }

 private:
  friend class AudioSystem;
  AudioClip(std::string name, Kind kind) : m_name(std::move(name)), m_kind(kind) {}
  // Main thread: takes the worker's result (either pointer may be null on failure).
  void Deliver(Mix_Chunk* chunk, _Mix_Music* music, double length);
  void ReleaseData();

  std::string m_name;
  Kind m_kind;
  LoadState m_state = LoadState::Unloaded;
  std::string m_bytes;  // a stream reads these while it plays
  Mix_Chunk* m_chunk = nullptr;
  _Mix_Music* m_music = nullptr;
  double m_length = 0;
};
