#pragma once

#include <string>

// Services of the device the game runs on. Desktop: SDL; in headless runs
// nothing leaves the process (an opened link is only recorded and logged).
class Device {
 public:
  // ISO 639 language of the user's first preferred locale, with the country
  // when there is one ("ko", "pt-BR", "zh-TW"); from SDL, else LANG/LC_ALL;
  // "en" when nothing says. Overridden by Device::SetLanguageOverride (--lang).
  static std::string SystemLanguage();
  // Culture name for number formatting ("en-US", "de-DE").
  static std::string CultureName();
  static void SetLanguageOverride(std::string code);

  // The pointer stays inside the game window, in full screen only: a
  // desktop window never holds the pointer.
  static void SetCursorConfined(bool confined);
  // Engine: after the window entered or left full screen.
  static void ApplyCursorConfinement();
  // -1: never sleep (the screen stays on while the game runs).
  static void SetSleepTimeout(int timeout);
  static int sleepTimeout();
  static void OpenURL(const std::string& url);
  static const std::string& lastOpenedURL();
  // The back key (Escape on desktop) went down this frame.
  static bool BackKeyPressed();
  // Ends the frame loop after the current frame.
  static void Quit();
};
