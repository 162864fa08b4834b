#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Input.h"

union SDL_Event;
struct _SDL_GameController;

// Game controllers through SDL's game-controller API, hot-plugged. Their
// buttons and left stick press the same keys the keyboard does, so the game
// sees one set of controls:
//   d-pad or stick left/right, shoulders   lanes   (Key::Left / Key::Right)
//   d-pad or stick up/down                 menus' focus (Key::Up / Key::Down)
//   A, X, d-pad down                       attack  (Key::Space / Key::Down)
//   B, Back                                back    (Key::Escape)
// plus the buttons the player chose (KeyBindings). Unplugging the controller
// in use (the one that last gave input) asks the game to pause
// (Input::pauseRequested). Owned by the engine; events arrive in its input
// phase, on the main thread.
class Controllers {
 public:
  // `virtualOnly`: only SDL's virtual joysticks are opened (headless runs,
  // so whatever is plugged into the machine never reaches a test or a replay).
  explicit Controllers(bool virtualOnly);
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // Device added/removed, button and axis events; the rest is ignored.
  void OnEvent(const SDL_Event& e);
  size_t count() const { return m_pads.size(); }

  // The left stick presses a direction key past PressAt and lets it go
  // below ReleaseAt, so a stick resting near the threshold does not chatter.
  static constexpr int StickPressAt = 16000;
  static constexpr int StickReleaseAt = 8000;
  // Up and down want a firmer push: a stick pushed diagonally to change lane
  // (both axes near 23170) must not also press Down, the attack.
  static constexpr int StickVerticalPressAt = 24000;

 private:
  static std::array<Key, 32> Filled(Key k) {
    std::array<Key, 32> a;
    a.fill(k);
    return a;
  }
  struct Pad {
    int32_t id = -1;  // SDL's joystick instance id
    std::unique_ptr<_SDL_GameController, void (*)(_SDL_GameController*)> handle{nullptr, nullptr};
    std::array<uint8_t, size_t(Key::Count)> holds{};  // buttons (and the stick) holding each key
    int stickX = 0;                                   // -1, 0, 1: the lane key the stick holds
    int stickY = 0;                                   // -1 up, 0, 1 down
    // What each held button pressed, so its release lets go of that key even
    // if the bindings changed meanwhile; Key::Count for none.
    std::array<Key, 32> buttonKey = Filled(Key::Count);
  };
  void Open(int deviceIndex);
  void Close(int32_t id);
  Pad* Find(int32_t id);
  void OnButton(int32_t id, int button, bool down);
  void OnAxis(int32_t id, int axis, int value);
  // Presses and releases the controller side of Input to match what the
  // open pads hold together.
  void Publish();

  bool m_virtualOnly;
  std::vector<Pad> m_pads;
  int32_t m_inUse = -1;
  std::array<bool, size_t(Key::Count)> m_published{};
};
