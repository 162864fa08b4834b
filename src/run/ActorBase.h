#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "run/HeroData.h"

class Animator;
class Rigidbody2D;

// Base of every actor of a run: the player (Actor) and everything that rises
// towards it (EnemyActor). A behaviour on the actor's scene object; the run
// controller creates actors for a run and destroys them when it ends.
class ActorBase : public Component {
 public:
  enum class TeamType { player = 0, enemy = 1 };
  // Values below 10 are pickups ("goods"); item rows name these members by
  // their exact text.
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
  // What the second OnDamaged form carries.
  struct HitData {
    float factor = 1.0f;
    float frictionFactor = 1.0f;
  };

  // Linear drag given to actor bodies, per second.
  static constexpr float InitDragValue = 10.0f;
  static constexpr const char* PhysicsMaterial = "Material/Physics/Actor_Default";

  // The member whose name is `text` ("coin", "gem_1", "obtascle_static"...);
  // false for any other text.
  static bool ParseObjectType(const std::string& text, ObjectType& out);
  static const char* ObjectTypeName(ObjectType type);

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
  // The run-time record built by LoadActor; null before.
  const HeroData* Data() const { return m_data.get(); }
  HeroData* Data() { return m_data.get(); }

  virtual void LoadActor(int /*index*/, int /*slotNumber*/) {}
  virtual void Release() {}
  virtual void OnDamaged(ActorBase* /*caster*/, Vec2 /*force*/) {}
  virtual bool OnDamaged(ActorBase* /*caster*/, const HitData& /*hitData*/) { return true; }
  virtual void OnBomb(ActorBase* /*caster*/, bool /*isBonus*/) {}
  virtual void OnGetExp(ActorBase* /*srcActor*/) {}
  virtual void OnGetGameItem(int /*index*/, int /*gameItem*/, ActorBase* /*srcActor*/) {}
  virtual void OnGetCoinItem(int /*coin_value*/, ActorBase* /*srcActor*/) {}
  virtual void CheckObject() {}

  // Sets the parameter on every state machine of the actor's visual.
  void SetAnimatorFlag(const std::string& key, bool value);
  void SetAnimatorFlag(const std::string& key, int value);
  void SetAnimatorFlag(const std::string& key, float value);

 protected:
  // A dynamic body without gravity, continuous, rotation frozen, drag
  // InitDragValue: actors need one dynamic side for their trigger contacts.
  Rigidbody2D* SetupBody();
  // True while the instance pool can take objects back (not while the scene
  // itself is torn down): an actor destroyed then keeps its pooled parts.
  static bool PoolAvailable();

  std::unique_ptr<HeroData> m_data;
  // The state machines of the visual: a pooled object, so observed by handle.
  std::vector<Ref<Animator>> animators;
};
