#pragma once

#include <array>

// The player's accessibility options, kept in the stored preferences:
//   reduced motion  no camera shake, no full-screen flash, no flashing blink
//                   (the same switch as ScreenMotion: "Screen_Motion" 0)
//   game speed      a run's speed in percent, one of GameSpeeds ("Access_GameSpeed")
//   colour-blind    every kind of run object also marked by shape and
//                   outline ("Access_ColourBlind", 1 on)
//   larger text     every label at LargeTextScale ("Access_LargeText", 1 on)
// Read where they take effect (a run's start, an effect's start, a draw),
// so a change holds from the next one. A stored value out of range reads
// as the default: a damaged entry never slows or changes a run on its own.
// Main thread.
class Accessibility {
 public:
  static constexpr const char* PrefGameSpeed = "Access_GameSpeed";
  static constexpr const char* PrefColourBlind = "Access_ColourBlind";
  static constexpr const char* PrefLargeText = "Access_LargeText";
  static constexpr std::array<int, 3> GameSpeeds = {100, 85, 70};
  static constexpr float LargeTextScale = 1.2f;

  static bool ReducedMotion();
  static void SetReducedMotion(bool on);

  // The speed the next run takes: a replay's override while one is set,
  // else the stored choice.
  static int GameSpeedPercent();
  // Stores `percent` when it is one of GameSpeeds; false (nothing stored) otherwise.
  static bool SetGameSpeedPercent(int percent);
  // The speed of a replayed run, not stored (0 ends the override). False
  // for a speed that is not one of GameSpeeds.
  static bool OverrideGameSpeed(int percent);
  // The time scale of `percent` (0.85 for 85).
  static float SpeedScale(int percent) { return float(percent) / 100.0f; }
  static bool IsGameSpeed(int percent);
  // The game speed `steps` faster (above 0) or slower than `percent`, held
  // at the fastest and the slowest.
  static int StepGameSpeed(int percent, int steps);

  static bool ColourBlind();
  static void SetColourBlind(bool on);

  static bool LargeText();
  // Stores the choice and applies it to every label at once.
  static void SetLargeText(bool on);
  // Applies the stored text size; the boot routine calls it once the
  // preferences are loaded.
  static void Apply();

 private:
  static inline int s_speedOverride = 0;
};
