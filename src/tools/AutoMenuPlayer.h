#pragma once

#include <cstdint>
#include <functional>

#include "platform/Math.h"

class Engine;
class GameObject;

// The built-in player of the menus (--autoplay): it answers every message
// box by its rule (AutoMsgBoxAnswer: the consent question "yes", the review
// request "no", ...) on any screen, skips the intro story once the skip
// button shows, presses start on the title and continue on the ending, in
// the lobby buys the cheapest affordable costume and wears the best one it
// owns, then opens the stage list and starts the next uncleared stage, as a person would, by
// tapping the on-screen buttons through the engine's input: a touch down
// at the button's centre, lifted the next frame, after the button has been
// on screen for `reactionFrames`. The run itself is not its business.
//
// Runs in the input phase, after any input hook installed before it (a
// --script keeps working beside it). Main thread only.
class AutoMenuPlayer {
 public:
  // Frames a button must have been visible before it is tapped, and frames
  // to wait after a tap before tapping again (the screen needs a moment).
  static constexpr int reactionFrames = 30;
  static constexpr int cooldownFrames = 60;

  // Chains onto `engine`'s input hook; lives until the engine's hook is replaced.
  static void Install(Engine& engine);

  // The button the player would tap now, or null: the open message box's
  // answer, the intro's skip, the title's start, the ending's continue, the
  // lobby's play button, stage row or next tab.
  static GameObject* FindTarget();

 private:
  void Feed();

  GameObject* m_seen = nullptr;
  int m_seenFrames = 0;
  int m_cooldown = 0;
  bool m_lift = false;
  Vec2 m_liftAt;
};
