#pragma once

#include <string>
#include <vector>

struct EngineOptions;

// Game-level command-line choices (the engine's own live in EngineOptions).
// Filled once by main before the engine starts; read-only afterwards.
//
// Every option is one row of the table in LaunchOptions.cpp: its name, its
// value's name, its help line (which --help prints and the README's flag
// table repeats; a test compares them) and the function that checks and
// stores the value. Adding an option is adding a row.
struct LaunchOptions {
  bool validate = false;   // --validate: check all content and exit
  std::string lang;        // --lang CODE: a game language code ("jp", "tw", "br", ...)
  std::string showPopup;   // --show-popup TYPE: developer gallery
  int showMap = 0;         // --show-map N
  int showCostume = 0;     // --show-costume ID
  std::string showScreen;  // --show-screen NAME: developer gallery, a screen after boot
  int showField = 0;       // --show-field PAGE
  std::vector<int> showHouse;  // --show-house LEVELS: the five house part levels
  bool dev = false;        // --dev: the developer button and the cheat key (F12)
  bool charTool = false;   // --char-tool: the character preview tool instead of the game
  int stage = 0;           // --stage N: start a run after boot
  bool autoplay = false;   // --autoplay
  std::string script;      // --script FILE: timed input
  bool printPref = false;  // --print-pref KEY: print one stored preference and exit
  std::string printPrefKey;
  std::string record;  // --record FILE: the run's seed and inputs
  std::string replay;  // --replay FILE: plays a record back
  std::string ads;     // --ads fill|nofill|close-early: how house advertisements answer
  bool hasContentServer = false;  // --content-server URL: stored as the content server ("" clears it)
  std::string contentServer;

  static LaunchOptions& Get() {
    static LaunchOptions options;
    return options;
  }

  enum class ParseResult {
    Run,    // go on and start the game
    Exit,   // --help or --version: `text` is what to print on stdout; exit 0
    Error,  // `text` is the one-line reason; exit 2
  };
  // Reads argv[1..argc) into `engine` and `launch`, checking every value up
  // front, and refusing two options that cannot both happen (--stage with a
  // gallery, --replay with --stage, ...). "--name value" and "--name=value" both work.
  static ParseResult Parse(int argc, const char* const* argv, EngineOptions& engine, LaunchOptions& launch,
                           std::string& text);
  // The --help text, made from the options table.
  static std::string Help();
  static const char* Version();
  // True for a run nobody attends that only ends by itself: --autoplay,
  // --script or --replay, without --frames or --seconds.
  static bool Unattended(const EngineOptions& engine, const LaunchOptions& launch);
  // The one line a headless run with nothing to end it prints at start
  // ("" when something ends the run).
  static std::string RunsUntilStoppedNotice(const EngineOptions& engine, const LaunchOptions& launch);
  // The game language code for a --lang value: one of the twelve codes, or
  // an ISO code for one of them ("ja", "zh-TW", "pt-BR", "en-GB"); "" if none.
  static std::string GameLanguageCode(const std::string& code);
};
