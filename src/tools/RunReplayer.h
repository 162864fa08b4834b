#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/InputScript.h"
#include "tools/RunRecord.h"

class Engine;

// --replay FILE: feeds a record's inputs to the engine's input phase at the
// frames they were recorded at, counted from the run's first frame, and at
// the record's end frame compares the run's state hash with the recorded
// one: it prints the verdict and quits (exit code 3 when they differ). The
// run's seed is set before the run begins. Main thread only.
//
// A run that ends before the record's end frame usually quits the game in
// that same frame (a --stage run ends the game with it), before another
// input phase: Finish, called once the frame loop is over, says so then.
class RunReplayer {
 public:
  // The replayer lives as long as the engine's hook and the returned owner.
  static std::shared_ptr<RunReplayer> Install(Engine& engine, const RunRecord& record, std::string path);

  // After the frame loop: the exit code `rc` the run ends with, turned to 3
  // (with one line on stderr naming the file and both frames) when the
  // record's end frame was never reached.
  int Finish(int rc) const;

 private:
  void Feed(Engine& engine, uint64_t frame);

  RunRecord m_record;
  std::string m_path;
  InputScript m_script;
  bool m_started = false, m_compared = false, m_ended = false;
  uint64_t m_origin = 0;
  int64_t m_last = 0;  // the last frame seen with the run under way
};
