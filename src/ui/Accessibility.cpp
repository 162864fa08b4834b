/*
 * Reads and writes the player's options through Prefs, with two exceptions: reduced motion is
 * passed on to ScreenMotion, and a speed override lives in a static member until it is cleared.
 * Speeds are checked against GameSpeeds both when stored and when read back.
 */
#include "ui/Accessibility.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "platform/ui/Label.h"
#include "ui/ScreenMotion.h"

bool Accessibility::ReducedMotion() { return !ScreenMotion::Enabled(); }

void Accessibility::SetReducedMotion(bool on) { ScreenMotion::SetEnabled(!on); }

bool Accessibility::IsGameSpeed(int percent) {
  return std::find(GameSpeeds.begin(), GameSpeeds.end(), percent) != GameSpeeds.end();
}

int Accessibility::StepGameSpeed(int percent, int steps) {
  // GameSpeeds runs from the fastest down.
  const auto at = std::find(GameSpeeds.begin(), GameSpeeds.end(), percent);
  const int i = at == GameSpeeds.end() ? 0 : int(at - GameSpeeds.begin());
  // Subtracting makes positive steps faster: from 85, one step up is index 0 (100) and one down is
  // index 2 (70), where further steps stay. An unlisted percent counts as index 0.
  return GameSpeeds[size_t(std::clamp(i - steps, 0, int(GameSpeeds.size()) - 1))];
}

int Accessibility::GameSpeedPercent() {
  // 0 can mean "no override" because it is not in GameSpeeds.
  if (s_speedOverride) return s_speedOverride;
  const int stored = Prefs::GetInt(PrefGameSpeed, GameSpeeds.front());
  return IsGameSpeed(stored) ? stored : GameSpeeds.front();
}

bool Accessibility::SetGameSpeedPercent(int percent) {
  if (!IsGameSpeed(percent)) return false;
  Prefs::SetInt(PrefGameSpeed, percent);
  return true;
}

bool Accessibility::OverrideGameSpeed(int percent) {
  if (percent != 0 && !IsGameSpeed(percent)) return false;
  s_speedOverride = percent;
  return true;
}

// Only 1 turns these on: like ScreenMotion, a damaged entry leaves the
// game as it looks by default.
bool Accessibility::ColourBlind() { return Prefs::GetInt(PrefColourBlind, 0) == 1; }

void Accessibility::SetColourBlind(bool on) { Prefs::SetInt(PrefColourBlind, on ? 1 : 0); }

bool Accessibility::LargeText() { return Prefs::GetInt(PrefLargeText, 0) == 1; }

void Accessibility::SetLargeText(bool on) {
  Prefs::SetInt(PrefLargeText, on ? 1 : 0);
  // Apply reads the preference back, so it must follow the store.
  Apply();
}

void Accessibility::Apply() { Label::SetTextScale(LargeText() ? LargeTextScale : 1.0f); }
