#pragma once

// Instruction counts of a benchmark's timed loop under callgrind, which
// repeat on a loaded machine where times do not:
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench_run --benchmark_filter=HudLabels
// writes one callgrind.out file per measured loop, named after it; its
// total over the loop's iterations is the figure (callgrind_annotate
// shows where it goes). Outside valgrind these are no-ops; without the
// valgrind headers they compile to nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define GAME_HAS_CALLGRIND 1
#endif

// Counts from construction to destruction; Pause/Resume leave out set-up
// work inside the loop (the parts a benchmark runs with its timing paused).
class InstructionCount {
 public:
  explicit InstructionCount(const char* name) : m_name(name) {
#ifdef GAME_HAS_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
#endif
  }
  ~InstructionCount() {
#ifdef GAME_HAS_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(m_name);
#endif
  }
  InstructionCount(const InstructionCount&) = delete;
  InstructionCount& operator=(const InstructionCount&) = delete;

  void Pause() {
#ifdef GAME_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }
  void Resume() {
#ifdef GAME_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }

 private:
  [[maybe_unused]] const char* m_name;
};
