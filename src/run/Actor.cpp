/*
 * Builds the run's player from a scene template and pooled parts, then drives it through one state
 * machine. LoadActor comes first: it fills the pointers and handles that the later calls test
 * before use, since a failed load leaves them empty. A dash runs from SetDown through SetState to
 * a tween whose finish callback calls OnEndAttack, which returns to idle and lets coAttackBack
 * bring the body child home. A blink ends the same way, by a callback into OnEndOfBlink. Both end
 * handlers look at m_state first, because another state may have taken over meanwhile. Release
 * gives the pooled parts back and also runs from OnDestroy.
 */
#include "run/Actor.h"

#include <algorithm>
#include <cmath>

#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/Tweener.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "resources/EffectManager.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"
#include "run/ActorCostume.h"
#include "run/BattleManager.h"
#include "run/BattleView.h"
#include "run/BlinkObject.h"
#include "run/ManualTrail.h"
#include "run/MapController.h"
#include "run/PlayerAttackBox.h"
#include "run/PlayerMagnet.h"
#include "run/PlayerMovement.h"
#include "sound/SoundManager.h"
#include "ui/ReactiveTweener.h"
#include "ui/UIMainRoot.h"

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a state added
// without a name; a value outside the enum gives "?".
const char* StateName(Actor::ActionState s) {
  switch (s) {
    case Actor::ActionState::idle:
      return "idle";
    case Actor::ActionState::blink:
      return "blink";
    case Actor::ActionState::restart:
      return "restart";
    case Actor::ActionState::attack:
      return "attack";
    case Actor::ActionState::invincible:
      return "invincible";
    case Actor::ActionState::dead:
      return "dead";
    case Actor::ActionState::fall:
      return "fall";
    case Actor::ActionState::victory:
      return "victory";
    case Actor::ActionState::clear_up:
      return "clear_up";
  }
  return "?";
}

// Looks at direct children only and takes the first match, so a template that nests "body" or
// "magnet" one level deeper counts as lacking it.
GameObject* FindChild(GameObject* parent, const char* name) {
  for (const auto& child : parent->children())
    if (child->name() == name) return child.get();
  return nullptr;
}

// Null whenever no run is current, so callers test the result; a dash outside a run then simply
// changes no speed.
MapController* RunMap() {
  const RunState* run = BattleManager::CurrentRun();
  return run ? run->Map() : nullptr;
}

constexpr float BlinkSeconds = 3.0f;  // the countdown's length, when it has no overlay to show it

}  // namespace

Actor::Actor() { Team = TeamType::player; }

Actor::~Actor() = default;

// An unknown row returns before anything is built, so m_data, movement and costume stay null. A
// missing child only drops its own part, and the rest is still set up.
void Actor::LoadActor(int index, int /*slotNumber*/) {
  const heroRow* row = TableManager::Instance()->heroList.GetRow(index);
  if (!row) {
    Log::Error("Actor: no hero row ", index, "; the player is not built");
    return;
  }
  m_state = ActionState::idle;
  m_data = std::make_unique<HeroData>(row, int(TeamType::player), 1);
  GameObject* self = gameObject();
  self->layer = PhysicsLayers::Player;

  SetupBody();
  boxCollider = self->GetOrAddComponent<BoxCollider2D>();
  boxCollider->SetSize({0.2f, 0.6f});
  boxCollider->SetOffset({0, 0});
  movement = self->GetOrAddComponent<PlayerMovement>();
  movement->SetActor(this);

  GameObject* bodyChild = FindChild(self, BodyChildName);
  if (bodyChild) {
    actionBodyRoot = bodyChild;
    bodyChild->layer = PhysicsLayers::Player_Attack;
    bodyChild->GetOrAddComponent<PlayerAttackBox>()->SetActor(this);
  } else {
    Log::Error("Actor: template '", BattleManager::PlayerTemplate, "' has no child \"", BodyChildName,
               "\"; the player cannot attack");
  }
  if (GameObject* magnetChild = FindChild(self, MagnetChildName)) {
    magnetObject = magnetChild;
    magnetChild->layer = PhysicsLayers::Player_Magnet;
    magnetData = magnetChild->GetOrAddComponent<PlayerMagnet>();
    magnetData->SetActor(this);
    // The pull area starts out matching the flag, which is false unless SetMagnet was called
    // earlier.
    magnetChild->SetActive(isMagnet);
  } else {
    Log::Error("Actor: template '", BattleManager::PlayerTemplate, "' has no child \"", MagnetChildName,
               "\"; the magnet cannot pull");
  }

  // The visual: the lead character's default costume, dressed in the
  // account's equipped costumes, under the body child (so the dash moves it).
  const game_parameterRow* params = TableManager::Instance()->game_parameterList.GetRow(1);
  costume = std::make_unique<ActorCostume>();
  int defaultCostume = params ? params->quibster_default_costume : 0;
  const AccountManager* account = AccountManager::Instance();
  // Without an account the list is empty, which makes EquipAll fall back to the default costume;
  // without a parameter row that default is id 0.
  costume->EquipAll(account ? account->PlayerEquipList() : std::vector<int>{}, false, defaultCostume);
  GameObject* visualParent = bodyChild ? bodyChild : self;
  costume->SetChild(visualParent);
  // Scale and position must be set after SetChild, which puts the skeleton at local origin and
  // scale 1 and would undo them.
  if (GameObject* visual = costume->SkeletonObject()) {
    resourceObject = visual;
    visual->transform()->SetLocalScale({VisualScale, VisualScale, VisualScale});
    visual->transform()->SetLocalPosition({0, -0.8f, 0});
  } else {
    Log::Error("Actor: costume ", defaultCostume, " gives no visual; the player is drawn without one");
  }

  if (auto* tween = self->GetComponentInChildren<ReactiveTweener>(true)) rootReactiveTween = tween;
  // The test of endTween keeps a second load from adding the callback again while the first tween
  // lives; otherwise one dash would call OnEndAttack twice. The callback holds a Ref instead of a
  // bare pointer, so it does nothing once the actor is gone.
  if (auto* tween = self->GetComponentInChildren<Tweener>(true); tween && !endTween.Get()) {
    endTween = tween;
    Ref<Actor> me(this);
    tween->onFinished.push_back([me] {
      if (Actor* a = me.Get()) a->OnEndAttack();
    });
  }
  CollectVisual();

  // The attack area has a body of its own on the child, so it travels with the dash while the
  // actor's small box stays on the lane. Size 2.5 with offset -0.3 reaches from -1.55 to 0.95 in
  // the child's height, against -0.3 to 0.3 for the actor's own box.
  if (bodyChild) {
    auto* attackBody = bodyChild->GetOrAddComponent<Rigidbody2D>();
    attackBody->SetBodyType(RigidbodyType2D::Kinematic);
    attackBody->SetGravityScale(0);
    attackBody->SetContinuous(true);
    auto* attackArea = bodyChild->GetOrAddComponent<BoxCollider2D>();
    attackArea->SetSize({0.8f, 2.5f});
    attackArea->SetOffset({0, -0.3f});
  }

  // The overlay is fetched once and kept inactive until the blink state needs it. If it is missing
  // or lacks its component, blinkEventObject stays empty and SetState uses the timed countdown
  // instead.
  if (GameObject* blink = InstanceManager::Instance()->GetFromResources("UI/Prefab/BlinkObject")) {
    if (UIMainRoot* root = UIMainRoot::Instance()) root->SetChild(UIMainRoot::UIRootType::BG_Front, blink);
    UIMainRoot::SetChild(blink);
    if (auto* b = blink->GetComponent<BlinkObject>()) {
      blinkEventObject = b;
    } else {
      Log::ErrorOnce("Actor.blink", "Actor: template 'UI/Prefab/BlinkObject' has no BlinkObject");
      InstanceManager::Instance()->Return(blink);
      blink = nullptr;
    }
    if (blink) blink->SetActive(false);
  }

  if (GameObject* trail = InstanceManager::Instance()->GetFromResources("Effect/Character")) {
    trail->SetParent(self, false);
    trail->transform()->SetLocalPosition({0, 0.5f, 0});
    trailObj = trail;
  }
  // Comes after CollectVisual, because the flag is meant for the state machines gathered there.
  SetAnimatorFlag("isBattle", true);
}

// Has to run again whenever resourceObject changes, since both lists describe one particular
// visual. They are cleared before the null test, so an actor without a visual keeps no entries
// from an earlier one.
void Actor::CollectVisual() {
  animators.clear();
  renderer.clear();
  GameObject* visual = resourceObject.Get();
  if (!visual) return;
  for (Animator* a : visual->GetComponentsInChildren<Animator>(true)) animators.push_back(a);
  for (Renderer* r : visual->GetComponentsInChildren<Renderer>(true)) {
    r->sortingOrder = SortingOrder;
    renderer.push_back(r);
  }
}

// The effect and trail handles are reset right after their objects go back, so the later call from
// OnDestroy cannot return the same object a second time, when it may already serve someone else.
void Actor::Release() {
  ReturnPowerDashEffect();
  EffectManager::Instance()->Return(barrierEffObject.Get());
  barrierEffObject.Reset();
  InstanceManager::Instance()->Return(trailObj.Get());
  trailObj.Reset();
  // The overlay was placed under the UI root, so it would not go down with the actor's object and
  // has to be destroyed here.
  if (BlinkObject* blink = blinkEventObject.Get()) GameObject::Destroy(blink->gameObject());
  blinkEventObject.Reset();
  // The visual is switched on before the costume lets go of it, so that it does not enter the pool
  // inactive.
  if (GameObject* visual = resourceObject.Get()) visual->SetActive(true);
  if (costume) costume->Release();
  resourceObject.Reset();
  animators.clear();
  renderer.clear();
}

void Actor::OnDestroy() {
  // Pooled parts must not go down with the player's object.
  if (PoolAvailable()) Release();
}

void Actor::ReturnPowerDashEffect() {
  EffectManager::Instance()->Return(powerDashObj.Get());
  powerDashObj.Reset();
}

// The new state is stored before its effects run, so whatever they call already sees it. Entering
// a state does not undo the previous one in general: idle, for example, is what resets the
// movement offset and returns a leftover power dash effect.
void Actor::SetState(ActionState state, bool /*isBomb*/) {
  if (state == m_state) return;
  m_state = state;
  Log::Info("Player state: ", StateName(state));
  switch (state) {
    case ActionState::idle:
      if (movement) movement->ResetPosOffset();
      ReturnPowerDashEffect();
      break;
    case ActionState::blink: {
      Ref<Actor> me(this);
      auto onEnd = [me] {
        if (Actor* a = me.Get()) a->OnEndOfBlink();
      };
      if (BlinkObject* blink = blinkEventObject.Get()) {
        blink->gameObject()->SetActive(true);
        blink->Set(resourceObject.Get(), onEnd);
      } else {
        // A dash can leave the blink state while the countdown still runs. If a blink began at 0 s
        // and a second one at 2 s, the old task would end the second at 3 s, after one second
        // instead of three, so it is stopped first.
        m_blinkFallback.Stop();
        // The callback is passed as a parameter, not captured: parameters are copied into the
        // coroutine's frame, while the lambda object is gone before the wait is over.
        m_blinkFallback = StartTask([](std::function<void()> cb) -> Task {
          co_await WaitSeconds{BlinkSeconds};
          cb();
        }(onEnd));
      }
      break;
    }
    case ActionState::attack:
      SetAnimatorFlag("isAttack", true);
      if (GameObject* e = EffectManager::Instance()->PlayEffect("Effect/Dash1", gameObject()))
        e->transform()->SetLocalPosition({0, -0.3f, 0});
      break;
    case ActionState::invincible:
      SetAnimatorFlag("isInvincible", true);
      // Frees the handle before a new effect is stored in it; overwriting it would lose the only
      // way to return the old one. The effect then stays until idle, victory, another power dash
      // or Release.
      ReturnPowerDashEffect();
      if (GameObject* e = EffectManager::Instance()->PlayEffect("Effect/ef_PowerDash", gameObject())) {
        if (auto* managed = e->GetComponent<EffectManagerManaged>()) managed->IsLoop = true;
        powerDashObj = e;
      }
      break;
    case ActionState::dead:
      if (GameObject* trail = trailObj.Get())
        for (ManualTrail* t : trail->GetComponentsInChildren<ManualTrail>(true)) t->velocity = Vec3::Zero();
      SetAnimatorFlag("isDead", true);
      EffectManager::Instance()->PlayEffect(Dead_Hit_Effect, transform()->position());
      SoundManager::Instance()->Play("dead");
      SoundManager::Instance()->Play("gem_action_dead");
      break;
    case ActionState::victory:
      // Nothing in the state machine clears this lock again, not even a return to idle; that takes
      // SetMoveLock(false).
      isMoveLock = true;
      if (movement) movement->StartPath(VictoryPosition);
      ReturnPowerDashEffect();
      break;
    case ActionState::restart:
    case ActionState::fall:
    case ActionState::clear_up:
      break;
  }
}

// From lane 2 an offset of +1 gives 3, clamped back to 2. An offset of 0 raises "isLeft", as only
// positive values count as right.
int Actor::SetLane(int offset) {
  if (IsDead()) return currentLane;
  currentLane = std::clamp(currentLane + offset, 0, 2);
  SetAnimatorFlag(offset > 0 ? "isRight" : "isLeft", true);
  return currentLane;
}

// A call during a running dash changes no state and plays no second effect, but it restarts the
// tween and sets the map speed anew.
void Actor::SetDown(float speedOffset) {
  if (m_state == ActionState::invincible || IsDead()) return;
  SetState(ActionState::attack);
  if (ReactiveTweener* tween = rootReactiveTween.Get()) tween->Play();
  if (MapController* map = RunMap()) map->SetInstantSpeed(speedOffset);
}

void Actor::OnEndAttack() {
  // A dash that ends after the player died must not bring it back to idle.
  if (m_state == ActionState::invincible || m_state == ActionState::victory || IsDead()) return;
  SetState(ActionState::idle);
  Log::Info("OnEndAttack");
  // Two return tasks at once would both pull the body child in the same frame, so the older one is
  // stopped.
  m_attackBack.Stop();
  m_attackBack = StartTask(coAttackBack());
  // Replaces the speed SetDown gave the map. The early return above skips this, so a dash
  // overtaken by a power dash, death or victory leaves the speed alone.
  if (MapController* map = RunMap()) map->SetInstantSpeed(1);
}

// Covers a fixed share of the remaining way each frame. At 60 frames per second the share is
// 20/60, so an offset of 3 shrinks to 2, then 1.33. From 0.05 s per frame upwards the share is
// capped at 1 and one step gets home, without overshooting. The handle is read anew on each pass,
// so the task ends if the child is destroyed.
Task Actor::coAttackBack() {
  while (GameObject* bodyChild = actionBodyRoot.Get()) {
    Vec3 p = bodyChild->transform()->localPosition();
    if (p == Vec3::Zero()) co_return;
    float f = std::min(1.0f, AttackBackRate * Time::deltaTime());
    Vec3 next = p + (Vec3::Zero() - p) * f;
    // Close enough is home: the float steps would otherwise take hundreds of frames.
    if (next.Length() < 1e-4f) next = Vec3::Zero();
    bodyChild->transform()->SetLocalPosition(next);
    co_await NextFrame{};
  }
}

// `invincible` matters only when switching off: true starts the blink that covers a lost shield,
// false drops the shield without one. Switching on twice keeps the barrier effect already shown.
void Actor::SetShield(bool on, bool invincible) {
  if (on) {
    isShield = true;
    if (!barrierEffObject.Get()) {
      if (GameObject* e = EffectManager::Instance()->GetFromResources("Effect/ef_Barrier")) {
        if (auto* managed = e->GetComponent<EffectManagerManaged>()) managed->IsLoop = true;
        e->SetParent(gameObject(), false);
        e->transform()->SetLocalPosition({0, 0.2f, 0});
        e->transform()->SetLocalScale(Vec3::One());
        barrierEffObject = e;
      }
    }
    return;
  }
  isShield = false;
  EffectManager::Instance()->Return(barrierEffObject.Get());
  barrierEffObject.Reset();
  if (invincible) SetState(ActionState::blink);
}

void Actor::SetMagnet(bool on) {
  isMagnet = on;
  if (GameObject* m = magnetObject.Get()) m->SetActive(on);
}

// False does nothing and takes nothing back; the blink ends through its own countdown.
void Actor::SetBeatByMole(bool on) {
  if (!on) return;
  SetState(ActionState::blink);
  SetAnimatorFlag("isHit", true);
  if (BattleManager::IsInstanceExists()) BattleManager::Instance()->TakeMolePenalty();
  EffectManager::Instance()->PlayEffect("Effect/ef_LostCoin", transform()->position());
  SoundManager::Instance()->Play("gem_action_beaten");
}

void Actor::OnEndOfBlink() {
  if (m_state == ActionState::invincible || m_state == ActionState::victory) return;
  // Only the blink ends in idle: a death or an attack since then stands.
  if (m_state != ActionState::blink) return;
  SetState(ActionState::idle);
}

// Follows the countdown, not m_state. The fallback task, for one, keeps running when a dash
// replaces the blink state, so this can be true while State() says attack.
bool Actor::IsBlink() const {
  if (BlinkObject* blink = blinkEventObject.Get()) return blink->IsBlinking();
  return m_blinkFallback.IsRunning();
}

// Unlike SetLane this also works on a dead player and sets no animator flag. The path is started
// towards the same point the actor was just placed on, so position and path target agree.
void Actor::ForceSetLane(int lane) {
  currentLane = std::clamp(lane, 0, 2);
  transform()->SetPosition(BattleManager::GetLanePos(currentLane));
  if (movement) movement->StartPath(BattleManager::GetLanePos(currentLane));
}

// Switches the body child, which carries both the attack area and the visual, so a hidden player
// cannot hit anything with it either. The actor's own object stays active.
void Actor::Show(bool value) {
  if (GameObject* b = actionBodyRoot.Get()) b->SetActive(value);
}

void Actor::InitPostion() {
  if (movement) movement->InitPath();
}

// Asks the hero record, not m_state, whether the force is blocked; an actor without a record is
// not blocked, but still needs a body to be pushed.
void Actor::AddForce(Vec2 force) {
  if (m_data && m_data->IsInvincible()) return;
  if (body) body->AddForce(force);
}
