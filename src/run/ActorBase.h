#pragma once

#include "platform/Component.h"

class Rigidbody2D;

// Base of every actor of a run: the player and everything that rises towards
// it. Only what the movement components read is here so far; the actors'
// own behaviour (loading from the hero table, contacts) comes with them.
class ActorBase : public Component {
 public:
  enum class TeamType { player = 0, enemy = 1 };
  enum class ObjectType {
    coin = 0,
    box = 1,
    gem_1 = 2,
    gem_2 = 3,
    gem_3 = 4,
    power_up = 5,
    shield = 6,
    coin_up = 7,
    magnet = 8,
    obtascle_static = 10,
    obtascle_broken = 11,
    event_1 = 1000,
  };

  static constexpr float InitDragValue = 10.0f;

  static constexpr const char* Item_Hit_Effect = "Effect/ef_Crash_item";
  static constexpr const char* Player_Hit_Effect = "Effect/ef_Crash_Quib";
  static constexpr const char* Supporter_Hit_Effect = "Effect/ef_Crash_Tobb";
  static constexpr const char* Dead_Hit_Effect = "Effect/ef_Crash_dead";
  static constexpr const char* Dead_Hit_Effect_VRX = "Effect/ef_Crash_VRXdead";
  // The hit effect of a team: the supporter's for enemies, the lead's for the player.
  static const char* GetHitEffect(TeamType team) {
    return team == TeamType::enemy ? Supporter_Hit_Effect : Player_Hit_Effect;
  }

  TeamType Team = TeamType::enemy;
  // The actor's physics body, on the same object; nullptr until it has one.
  Rigidbody2D* body = nullptr;
  int InitSlotNumber = 0;
  ObjectType objType = ObjectType::coin;

  ObjectType ObjType() const { return objType; }
};
