#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Input.h"

class Engine;

// --autoplay: a built-in player that plays a run like a decent human, from
// what is on the field: each live object's lane (its contact box), kind
// and height, and how fast it rises (seen from frame to frame). It never
// reads the stage's patterns. It steers away from obstacles it cannot
// break, attacks breakable ones and moles when they are in perfect range,
// and moves into lanes with coins and power-ups when that is safe.
//
// It acts through the engine's input phase like a person at the keyboard
// (a key pressed one frame, let go the next), so the game screen's own key
// handling moves the player and --record captures it. One action every
// other frame at most. Main thread only.
//
// Around the field it taps the screen as a person would (touch down on a
// control's centre, lifted the next frame), half a second after the thing
// to answer has appeared: the highlighted control at each tutorial prompt,
// the revive offer's play button (then it watches the advertisement to its
// end), and the result popup's OK once its figures have counted up. While a
// message box is up it leaves the field alone (AutoMenuPlayer answers boxes).
class AutoPlayer {
 public:
  // `playField` false: only the prompts are answered (a --script plays the field).
  static void Install(Engine& engine, bool playField = true);

  // What the player sees of one object, world units.
  struct Seen {
    int kind = 0;  // ActorBase::ObjectType value
    float y = 0;   // the object's own height (its position)
    float left = 0, right = 0, bottom = 0, top = 0;
    float rise = 0;  // units per second, measured
  };
  // The action for this frame: Key::Count for none. Public for tests.
  Key Decide(const std::vector<Seen>& field, int lane, float playerY, bool canAttack, bool invincible,
             bool safeFromHits) const;

 private:
  void Feed(uint64_t frame);
  // Taps whatever on-screen prompt waits for an answer; true while one is
  // up (the field is then not played).
  bool AnswerPrompts();

  // What the last prompt tap was aimed at; a new one waits its delay again.
  enum class Prompt { none, tutorial, revive, ad, result, msgBox };
  Prompt m_prompt = Prompt::none;
  int m_promptFrames = 0;  // frames the current prompt has been up
  bool m_tapHeld = false;
  Vec2 m_tapPos;

  // Forgets the heights seen so far (the next look measures no rise).
  void ForgetHeights() { ++m_look; }

  bool m_playField = true;
  Key m_held = Key::Count;  // pressed last frame, let go this frame
  // By actor handle index: the height at the last look, and which look that
  // was (only the one just before counts). Kept between frames, like the
  // field's list, so a frame allocates nothing.
  struct LastY {
    float y = 0;
    uint64_t look = 0;
  };
  std::vector<LastY> m_lastY;
  uint64_t m_look = 1;
  std::vector<Seen> m_field;
  double m_lastTime = 0;
};
