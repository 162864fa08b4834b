#pragma once

#include <string>
#include <vector>

#include "run/ActorBase.h"

class Animator;

// The player's actor, as far as the movement components use it: its state
// and the flags it sets on the state machines of its visual.
class Actor : public ActorBase {
 public:
  enum class ActionState {
    idle = 0,
    blink = 1,
    restart = 2,
    attack = 3,
    invincible = 4,
    dead = 5,
    fall = 6,
    victory = 7,
    clear_up = 8,
  };

  ActionState State = ActionState::idle;
  // Observed state machines of the visual (owned by its objects).
  std::vector<Animator*> animators;

  Actor() { Team = TeamType::player; }

  bool IsDead() const { return State == ActionState::dead || State == ActionState::fall; }
  // Sets the parameter on every state machine of the visual.
  void SetAnimatorFlag(const std::string& key, bool value);
  void SetAnimatorFlag(const std::string& key, int value);
  void SetAnimatorFlag(const std::string& key, float value);
};
