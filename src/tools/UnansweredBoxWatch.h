#pragma once

#include <string>

class Engine;

// An unattended run (--autoplay, --script or --replay with no --frames or --seconds)
// that sits on a message box or the run's result nobody answers would never
// end. This watch ends it: a box up for `Limit` seconds of unscaled game time (a pause box
// stops the scaled clock) fails the run with one error line naming the box
// (exit 1). Runs in the input phase; main thread only.
class UnansweredBoxWatch {
 public:
  static constexpr double Limit = 30;

  // Adds the watch to `engine`'s input phase; it lives as long as the engine's hooks.
  static void Install(Engine& engine);

 private:
  void Feed(Engine& engine);

  bool m_open = false;
  std::string m_text;  // the open box's identity: another box starts a new wait
  double m_since = 0;
  bool m_failed = false;
};
