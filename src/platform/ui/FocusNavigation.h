#pragma once

#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Engine;
class Selectable;

// Moves a focus between the interface's controls with the arrow keys (and
// W/A/S/D, a controller's d-pad or stick, which press the same keys), and
// presses the focused one with Enter or Space (a controller's A). A control
// can take the focus when a tap at its centre would press it, so whatever a
// popup or a dimmer covers is out of reach, as it is for the pointer.
//
//   first direction key     focus the top-most control (left-most on a tie)
//   next direction keys     the nearest control that way; none: stay
//   Enter / Space           press, release and click the focused control
//   pointer pressed         the ring hides until the next direction key
//
// The ring is drawn over everything, after the render system. While a run
// in play reads the same keys itself, the game calls KeysTakenByGame every
// frame and the focus stands down. Input phase, main thread.
class FocusNavigation : public EngineSystem {
 public:
  static FocusNavigation* Install(Engine& engine);
  static FocusNavigation* Instance() { return s_instance; }

  explicit FocusNavigation(Engine& engine);
  ~FocusNavigation() override;

  void OnInput() override;
  void OnRender() override;
  PictureChange NeedsRedraw() override;

  // A run in play reads the direction and action keys: menus do not, this
  // frame and the next.
  void KeysTakenByGame();

  Selectable* focused() const;
  bool ringVisible() const;
  // The focused control's rectangle in output pixels, origin bottom-left.
  Rect focusRect() const { return m_rect; }

  struct Target {
    Selectable* control = nullptr;
    Rect rect;  // output pixels, origin bottom-left
  };
  // The controls that can take the focus now, in draw order.
  std::vector<Target> Targets();

 private:
  bool Suspended() const;
  void Move(Vec2 direction);
  void Submit();
  // Refreshes m_rect from the focused control; false when it is out of reach.
  bool Track();

  Engine& m_engine;
  Ref<Selectable> m_focus;
  Rect m_rect;
  bool m_visible = false;
  uint64_t m_takenFrame = 0;
  bool m_taken = false;
  // What the last drawn picture showed, for NeedsRedraw.
  bool m_drawnVisible = false;
  Rect m_drawnRect;
  static inline FocusNavigation* s_instance = nullptr;
};
