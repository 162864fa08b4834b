#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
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
class AutoPlayer {
 public:
  static void Install(Engine& engine);

  // What the player sees of one object, world units.
  struct Seen {
    int kind = 0;  // ActorBase::ObjectType value
    float y = 0;  // the object's own height (its position)
    float left = 0, right = 0, bottom = 0, top = 0;
    float rise = 0;  // units per second, measured
  };
  // The action for this frame: Key::Count for none. Public for tests.
  Key Decide(const std::vector<Seen>& field, int lane, float playerY, bool canAttack, bool invincible,
             bool safeFromHits) const;

 private:
  void Feed(uint64_t frame);

  Key m_held = Key::Count;  // pressed last frame, let go this frame
  std::unordered_map<uint32_t, float> m_lastY;  // by actor handle: y last frame
  double m_lastTime = 0;
};
