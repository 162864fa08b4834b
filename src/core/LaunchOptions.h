#pragma once

#include <string>

// Game-level command-line choices (the engine's own live in EngineOptions).
// Filled once by main before the engine starts; read-only afterwards.
struct LaunchOptions {
  bool validate = false;      // --validate: check all content and exit
  std::string lang;           // --lang CODE: language for this run
  std::string showPopup;      // --show-popup TYPE: developer gallery
  int showMap = 0;            // --show-map N
  int showCostume = 0;        // --show-costume ID
  std::string showScreen;     // --show-screen NAME: developer gallery, a screen after boot
  int showField = 0;          // --show-field PAGE
  int stage = 0;              // --stage N: start a run after boot
  bool autoplay = false;      // --autoplay
  std::string script;         // --script FILE: timed input
  std::string record;         // --record FILE: the run's seed and inputs
  std::string replay;         // --replay FILE: plays a record back
  std::string ads;            // --ads fill|nofill|close-early: how house advertisements answer

  static LaunchOptions& Get() {
    static LaunchOptions options;
    return options;
  }
};
