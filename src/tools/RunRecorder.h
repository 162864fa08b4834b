#pragma once

#include <cstdint>
#include <string>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "tools/RunRecord.h"

class Engine;

// --record FILE: watches the engine's input phase (after the OS events and
// the built-in player's synthetic ones) and keeps every key and pointer
// change of the run with its frame, counted from the run's first frame.
// Also notes the run's state hash every frame; the last one ends the file.
// Only the first run of the process is recorded. Main thread only.
class RunRecorder : public EngineSystem {
 public:
  // Adds the recorder to `engine` (which owns it) and returns it.
  static RunRecorder* Install(Engine& engine, std::string path);
  RunRecorder(Engine& engine, std::string path) : m_engine(engine), m_path(std::move(path)) {}

  void OnInput() override;
  // Writes the file (atomically); false, logged to stderr, when it cannot.
  // Called once the frame loop has ended; prints what was recorded.
  bool Finish();

 private:
  void Add(int64_t frame, const std::string& step);

  Engine& m_engine;
  std::string m_path;
  RunRecord m_record;
  bool m_started = false, m_ended = false;
  uint64_t m_origin = 0;
  int m_steps = 0;
  Vec2 m_lastPointer;
};
