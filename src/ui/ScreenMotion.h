#pragma once

// Whether the run may move and flash the whole screen: camera shakes and the
// crash flash. One stored preference, "Screen_Motion" (integer, 1 on, 0 off;
// on when absent), so a reduced-motion setting has a single switch. Read
// when an effect starts: a change takes hold with the next one. Main thread.
class ScreenMotion {
 public:
  static constexpr const char* PrefKey = "Screen_Motion";

  static bool Enabled();
  static void SetEnabled(bool on);
};
