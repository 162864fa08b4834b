#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Task.h"
#include "run/ActorBase.h"

class ActorCostume;
class Animator;
class BlinkObject;
class BoxCollider2D;
class GameObject;
class ManualTrail;
class PlayerMagnet;
class PlayerMovement;
class ReactiveTweener;
class Renderer;
class Tweener;

// The player's actor: the character on one of three lanes at height 3.4,
// steered by the game screen (SetLane, SetDown) and hit by what rises
// towards it. Lives on the "Char/Move/player_move" instance the run takes
// from the pool; its children "body" (attack area, moved by the dash) and
// "magnet" (magnet area) carry PlayerAttackBox and PlayerMagnet.
//
// Its visual (the costume's skeleton object) and effects are pooled objects
// that may be handed to others after a costume swap or the run's end, so
// the actor observes them through Ref handles.
class Actor : public ActorBase {
 public:
  enum class ActionState {
    idle = 0,
    blink = 1,  // invulnerable countdown after a revive, a lost shield or a mole hit
    restart = 2,
    attack = 3,      // the downward dash of an attack
    invincible = 4,  // power dash
    dead = 5,
    fall = 6,      // counts as dead
    victory = 7,   // stage cleared, leaving the screen downward
    clear_up = 8,  // the clear scene, flying upward
  };

  static constexpr const char* BodyChildName = "body";
  static constexpr const char* MagnetChildName = "magnet";
  static constexpr float VisualScale = 0.38f;
  static constexpr float AttackBackRate = 20;  // fraction of the way per second
  static constexpr float MolePenalty = 0.1f;   // of the run's coins
  // Order in layer "Default" of the costume in a run: above the field
  // objects (10 to 13), so the player stays in sight when something
  // reaches him.
  static constexpr int SortingOrder = 20;
  // Where a cleared run sends him: the middle lane a little below the run's
  // height, in view on every screen until the clear scene lifts him away.
  static constexpr Vec3 VictoryPosition = {0, 2.0f, 0};

  Actor();
  ~Actor() override;

  // Builds the player from hero row `index` (the run uses 1); an unknown row
  // or a template lacking "body" or "magnet" is logged and the part left out.
  void LoadActor(int index, int slotNumber) override;
  // Returns the pooled parts: visual, trail, power dash and barrier effects;
  // destroys the blink overlay.
  void Release() override;

  ActionState State() const { return m_state; }
  // The state machine; a repeated state does nothing. `isBomb` has no effect.
  void SetState(ActionState state, bool isBomb = false);
  // One lane right (+1) or left (-1), clamped to 0..2; sets "isRight"/"isLeft"
  // even when the clamp kept the lane. Unchanged while dead. The new lane.
  int SetLane(int offset);
  // The attack: ignored while invincible or dead. Sets the map's instant speed.
  void SetDown(float speedOffset);
  // End of the dash tween.
  void OnEndAttack();
  void SetShield(bool on, bool invincible);
  void SetGoldUp(bool on) { isGoldUp = on; }
  void SetMagnet(bool on);
  // The mole penalty: blink, "isHit", 10% of the run's coins taken.
  void SetBeatByMole(bool on);
  void OnEndOfBlink();

  void ForceSetLane(int lane);
  void Show(bool value);
  void SetMoveLock(bool value) { isMoveLock = value; }
  void InitPostion();
  void AddForce(Vec2 force);

  bool IsDead() const { return m_state == ActionState::dead || m_state == ActionState::fall; }
  bool IsAttack() const { return m_state == ActionState::attack || m_state == ActionState::invincible; }
  bool IsInvincible() const { return m_state == ActionState::invincible; }
  bool IsAvailableAttack() const { return m_state != ActionState::attack && !IsDead(); }
  bool IsMoveLock() const { return isMoveLock; }
  int CurrentLane() const { return currentLane; }
  bool IsShield() const { return isShield; }
  bool IsDizzy() const { return isDizzy; }
  bool IsGoldUp() const { return isGoldUp; }
  bool IsMagnet() const { return isMagnet; }
  bool IsBlink() const;

  PlayerMovement* Movement() const { return movement; }
  GameObject* ActionBodyRoot() const { return actionBodyRoot.Get(); }
  GameObject* ResourceObject() const { return resourceObject.Get(); }

 protected:
  void OnDestroy() override;

 private:
  Task coAttackBack();
  void ReturnPowerDashEffect();
  void CollectVisual();

  ActionState m_state = ActionState::idle;
  bool isMoveLock = false;
  int ComboCount = 0;
  int currentLane = 1;
  bool isShield = false, isGoldUp = false, isMagnet = false;
  bool isDizzy = false;

  std::unique_ptr<ActorCostume> costume;
  std::vector<Ref<Renderer>> renderer;
  BoxCollider2D* boxCollider = nullptr;  // on this object
  PlayerMovement* movement = nullptr;    // on this object
  PlayerMagnet* magnetData = nullptr;    // on the magnet child, which this object owns
  Ref<GameObject> resourceObject;
  Ref<GameObject> actionBodyRoot;
  Ref<GameObject> magnetObject;
  Ref<ReactiveTweener> rootReactiveTween;
  Ref<Tweener> endTween;
  Ref<GameObject> barrierEffObject;
  Ref<BlinkObject> blinkEventObject;
  Ref<GameObject> trailObj;
  Ref<GameObject> powerDashObj;
  TaskHandle m_attackBack;
  TaskHandle m_blinkFallback;  // the countdown when the overlay is missing
};
