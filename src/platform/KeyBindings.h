#pragma once

#include <cstdint>
#include <string>

#include "platform/Input.h"

union SDL_Event;

// The controls a player can choose a key and a controller button for.
enum class Control : uint8_t { Left, Right, Attack, Back, Count };

// What a capture listens for.
enum class BindingKind : uint8_t { Key, Button };

// Keys and controller buttons the player chose for the run controls and the
// back key, stored in the preferences:
//   KeyBinding.Left/Right/Attack/Back      an SDL key name ("J", "Keypad 4")
//   ButtonBinding.Left/Right/Attack/Back   an SDL controller button name ("y", "dpup")
// A chosen key or button acts beside the built-in ones, so a bad choice
// never locks the player out; a name SDL does not know is logged once with
// its preference key and ignored. Main thread, engine input phase.
//
// Choosing one: Capture starts listening; the next key-down (or controller
// button-down) of the engine's event phase is taken instead of reaching the
// game, checked and stored, and TakeCaptureResult reports it in the same
// frame's updates:
//   a key or button no control has          stored for the control
//   one another control chose               the two controls swap
//   one the game has built in for something
//   else (arrows, Enter, d-pad up, A, ...)  refused, nothing stored
//   Escape, or the controller's B           cancelled, nothing stored
// A key-down while listening for a button (and a button-down while listening
// for a key) is swallowed, except that Escape and B cancel either capture.
class KeyBindings {
 public:
  // The control that `keycode` (an SDL_Keycode) is bound to, if any.
  static bool Find(int32_t keycode, Key& out);
  // The control that controller `button` (an SDL_GameControllerButton) is bound to, if any.
  static bool FindButton(int button, Key& out);
  // The keys and buttons the game has built in (arrows, W/A/S/D, Space,
  // Enter, Escape, F11, the developer keys F12, Backspace, +, -; d-pad,
  // shoulders, A, X, B, Back).
  static bool BuiltInKey(int32_t keycode, Key& out);
  static bool BuiltInButton(int button, Key& out);

  // "Left", "Right", "Attack", "Back": the preference key's last part.
  static const char* ControlName(Control c);
  // "KeyBinding.Left", "ButtonBinding.Back", ...
  static std::string PrefKey(BindingKind kind, Control c);
  // The SDL name that acts for `c` now: the stored choice, else the first
  // built-in one ("Left", "Escape"; "dpleft", "b").
  static std::string InUse(BindingKind kind, Control c);
  // A short name to show the player: a key's SDL name ("Left", "J"), a
  // button's face ("A", "LB", "D-pad left", "Start").
  static std::string DisplayName(BindingKind kind, const std::string& sdlName);
  // Forgets every stored choice: only the built-in keys and buttons act.
  static void ResetToDefaults();

  struct CaptureResult {
    enum class Outcome : uint8_t { Chosen, Swapped, Refused, Cancelled };
    Outcome outcome = Outcome::Cancelled;
    BindingKind kind = BindingKind::Key;
    Control control = Control::Count;
    std::string name;                // the SDL name pressed (not for Cancelled)
    Control other = Control::Count;  // Swapped: the control that had it and now has the old choice
    Key usedFor = Key::Count;        // Refused: what the game has it for
  };
  // Starts listening for `control`'s next key or button; a capture already
  // running is replaced (and reports nothing).
  static void Capture(BindingKind kind, Control control);
  // Stops listening; reports Cancelled.
  static void CancelCapture();
  static bool capturing() { return s_capturing; }
  // The result of the capture that ended, once; false while none is waiting.
  static bool TakeCaptureResult(CaptureResult& out);

  // Engine event phase: true when a capture took `e` (the game must not see it).
  static bool OnCaptureEvent(const SDL_Event& e);

  // Engine start and tests: no capture running, no result waiting.
  static void ResetCapture();

 private:
  static void Finish(CaptureResult result);
  static void Choose(int code, const std::string& name);

  static inline bool s_capturing = false;
  static inline BindingKind s_kind = BindingKind::Key;
  static inline Control s_control = Control::Count;
};
