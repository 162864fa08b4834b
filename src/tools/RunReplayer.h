#pragma once

#include <cstdint>

#include "platform/InputScript.h"
#include "tools/RunRecord.h"

class Engine;

// --replay FILE: feeds a record's inputs to the engine's input phase at the
// frames they were recorded at, counted from the run's first frame, and at
// the record's end frame compares the run's state hash with the recorded
// one: it prints the verdict and quits (exit code 3 when they differ). The
// run's seed is set before the run begins. Main thread only.
class RunReplayer {
 public:
  static void Install(Engine& engine, const RunRecord& record);

 private:
  void Feed(Engine& engine, uint64_t frame);

  RunRecord m_record;
  InputScript m_script;
  bool m_started = false, m_done = false;
  uint64_t m_origin = 0;
};
