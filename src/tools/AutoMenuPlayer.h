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
// the lobby finishes the lobby tutorial, buys a house level whenever the
// balances cover one, buys the cheapest affordable costume and wears the
// best one it owns, then opens the stage list and starts the next
// uncleared stage, as a person would, by
// tapping the on-screen buttons through the engine's input: a touch down
// at the button's centre, lifted the next frame, after the button has been
// on screen for `reactionFrames`. The run itself is not its business.
//
// In the lobby, before it presses play, it also plays with the lucky boxes:
// it taps every box on screen (advertisement boxes too, and it agrees to
// watch in the gift popup), then touches the character, `worldTapFrames`
// apart, until a box drops (collecting it ends the touching) or
// `luckybox_max` touches of this visit are spent. The house advertisement then plays to its end on its own.
//
// Runs in the input phase, after any input hook installed before it (a
// --script keeps working beside it). Main thread only.
class AutoMenuPlayer {
 public:
  // Frames a button must have been visible before it is tapped, and frames
  // to wait after a tap before tapping again (the screen needs a moment).
  static constexpr int reactionFrames = 30;
  static constexpr int cooldownFrames = 60;
  // Frames between taps on the lobby's world (boxes, the character): more
  // than the lucky boxes' touch delay.
  static constexpr int worldTapFrames = 15;

  // Chains onto `engine`'s input hook; lives until the engine's hook is replaced.
  static void Install(Engine& engine);

  // The button the player would tap now, or null: the open message box's
  // answer, the intro's skip, the title's start, the ending's continue, the
  // lobby's housing button, level-up or close button, play button, stage
  // row or next tab.
  static GameObject* FindTarget();

 private:
  void Feed();
  // A tap on the lobby's world, when there is one to make: true when tapped.
  bool FeedLobbyWorld();
  void TapAt(Vec2 screen);

  GameObject* m_seen = nullptr;
  int m_seenFrames = 0;
  int m_cooldown = 0;
  bool m_lift = false;
  Vec2 m_liftAt;
  int m_characterTaps = 0;  // this lobby visit
  int m_lobbyFrames = 0;    // frames since the lobby became current
};
