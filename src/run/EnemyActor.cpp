/*
 * Builds, resolves and clears one spawned object of a run, such as an obstacle, a coin, a box or
 * an item. LoadActor sets up the visual, movement and collider, and LoadEnemyData settles objType,
 * which the later steps branch on. OnDamaged handles contact and OnAttackHit handles attacks; an
 * object used up by either goes through RunDestroy, which first hides it and, when asked, destroys
 * the carrier. The visual and the icon are borrowed from a pool and must be handed back.
 */
#include "run/EnemyActor.h"

#include <algorithm>
#include <cmath>

#include "core/CustomRandomizer.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Renderer.h"
#include "resources/EffectManager.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "run/EnemyMovement.h"
#include "run/GameLabelObject.h"
#include "run/GameLabelObject_Side.h"
#include "run/GoodsMovement.h"
#include "run/RunView.h"
#include "sound/SoundManager.h"
#include "ui/Accessibility.h"
#include "ui/UIMainRoot.h"

namespace {

const game_parameterRow* Params() { return TableManager::Instance()->game_parameterList.GetRow(1); }

// Searches direct children only and returns the first match, or null.
GameObject* FindChild(GameObject* parent, const char* name) {
  for (const auto& child : parent->children())
    if (child->name() == name) return child.get();
  return nullptr;
}

Actor* RunPlayer() {
  const RunState* run = BattleManager::CurrentRun();
  return run ? run->Player() : nullptr;
}

// Adds fever points; on a full gauge starts the fever dash with its banner.
void AddFever(int points) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle->DestroyObjectProcess(points)) return;
  battle->OnFeverDash();
  GameLabelObject_Side::Create("FEVER!!", true, nullptr);
}

}  // namespace

void EnemyActor::LoadActor(int index, int slotNumber) {
  const heroRow* row = TableManager::Instance()->heroList.GetRow(index);
  if (!row) {
    Log::Error("EnemyActor: no hero row ", index);
    return;
  }
  InitSlotNumber = slotNumber;
  state = EnemyState::alive;
  m_data = std::make_unique<::HeroData>(row, int(TeamType::enemy), 1);
  GameObject* self = gameObject();
  self->layer = PhysicsLayers::Enemy;
  SetupBody();

  if (GameObject* visual = InstanceManager::Instance()->GetFromResources(row->rsc)) {
    visual->SetParent(self, false);
    visual->transform()->SetLocalPosition(Vec3::Zero());
    resourceObject = visual;
  } else {
    Log::ErrorOnce("EnemyActor.rsc." + row->rsc, "EnemyActor: hero ", row->id, " names visual '", row->rsc,
                   "', which cannot be made; the object is left without a look");
  }

  self->GetOrAddComponent<EnemyMovement>()->SetActor(this);
  float bottom = RunView::ViewportToWorld({0, 0, 0}).y;
  // The object starts on the lower view edge, in the lane of its slot.
  self->transform()->SetPosition({BattleManager::GetLanePos(slotNumber).x, bottom, 0});

  boxCollider = self->GetOrAddComponent<BoxCollider2D>();
  // Table sizes count from 1 and the arrays from 0: a width of 2 gives index 1, while 0 and 5 are
  // clamped to indices 0 and 2.
  size_t w = size_t(std::clamp(row->width - 1, 0, 2));
  size_t h = size_t(std::clamp(row->height - 1, 0, 2));
  boxCollider->SetSize({boxSize[w].x, boxSize[h].y});
  boxCollider->SetOffset({boxOffset[w].x, boxOffset[h].y});
  // Switched on explicitly, because the collider may be an existing one that RunDestroy or Release
  // has turned off.
  boxCollider->SetEnabled(true);

  animators.clear();
  if (GameObject* visual = resourceObject.Get())
    for (Animator* a : visual->GetComponentsInChildren<Animator>(true)) animators.push_back(a);
}

// Settles what the object is. The row's own type stands unless an item drawn from its group
// supplies another. False means that the hero row is missing or that the drawn item's type cannot
// be parsed.
bool EnemyActor::LoadEnemyData(int id) {
  TableManager* tables = TableManager::Instance();
  heroData = tables->heroList.GetRow(id);
  if (!heroData) return false;
  objType = ObjectType(heroData->type);
  const auto* group = tables->gameItemGroupList.Find(heroData->game_item_group_id);
  // A box keeps its type even though it has a group; nothing is drawn from the group here.
  if (group && heroData->type == int(ObjectType::box)) {
    objType = ObjectType::box;
    CheckObject();
    return true;
  }
  if (group) {
    CustomRandomizer<int> chooser;
    // Each entry goes in with its spawn_value, and the draw uses the battle manager's generator
    // rather than a separate one.
    for (const game_itemRow* entry : *group) chooser.AddSeed(entry->item_id, entry->spawn_value);
    int itemId = 0;
    chooser.Get(itemId, BattleManager::Instance()->RunRandom());
    itemData = tables->itemList.GetRow(itemId);
    if (itemData) {
      ObjectType parsed;
      if (!ActorBase::ParseObjectType(itemData->type, parsed)) {
        Log::ErrorOnce("EnemyActor.itemtype." + std::to_string(itemData->id), "EnemyActor: item ", itemData->id,
                       " has type \"", itemData->type, "\", which is no object type; hero ", id, " is not spawned");
        return false;
      }
      objType = parsed;
    }
  }
  // Tests objType and not the row's type, since the draw above may have replaced it.
  if (objType == ObjectType::obtascle_broken) {
    if (GameObject* icon = InstanceManager::Instance()->GetFromResources(BreakableTemplate)) {
      UIMainRoot::SetChild(gameObject(), icon);
      // Over the middle of the obstacle, which spans `width` lanes from this one.
      const size_t w = size_t(std::clamp(heroData->width - 1, 0, 2));
      icon->transform()->SetLocalPosition({boxOffset[w].x, 0, 0});
      iconObject = icon;
    }
  }
  // Comes last because it reads the final objType; it also needs the visual that LoadActor
  // attached.
  CheckObject();
  return true;
}

void EnemyActor::SetCallback(std::function<void(ObjectType)> cb, std::function<void(ObjectType)> cbEvent) {
  callback_goods = std::move(cb);
  callback_event = std::move(cbEvent);
}

void EnemyActor::SetPosOffset(Vec3 offset) { transform()->SetPosition(transform()->position() + offset); }

void EnemyActor::SetResourcePosOffset(Vec3 offset) {
  if (GameObject* v = resourceObject.Get()) v->transform()->SetLocalPosition(v->transform()->localPosition() + offset);
}

void EnemyActor::SetResourceScale(Vec3 scale) {
  if (GameObject* v = resourceObject.Get()) v->transform()->SetLocalScale(scale);
}

void EnemyActor::SetResourceSortingLayer(const std::string& layer) {
  GameObject* v = resourceObject.Get();
  if (!v) return;
  // Only the first renderer found is moved to the layer; others in the visual keep theirs.
  if (Renderer* r = v->GetComponentInChildren<Renderer>(true)) r->SetSortingLayerName(layer);
}

// Picks a coin's look from the player's gold-up state at the moment of the call, leaving exactly
// one of the two children active. Without a player the normal look is used.
void EnemyActor::CheckObject() {
  if (objType != ObjectType::coin) return;
  GameObject* v = resourceObject.Get();
  if (!v) return;
  GameObject* doubleLook = FindChild(v, "double");
  GameObject* normalLook = FindChild(v, "normal");
  if (!doubleLook || !normalLook) {
    const std::string& path = heroData ? heroData->rsc : v->name();
    Log::ErrorOnce("EnemyActor.coinlook." + path, "EnemyActor: coin visual '", path,
                   "' lacks its \"normal\" or \"double\" child; its look does not change");
    return;
  }
  Actor* player = RunPlayer();
  bool goldUp = player && player->IsGoldUp();
  doubleLook->SetActive(goldUp);
  normalLook->SetActive(!goldUp);
}

// Settles contact. Without a hero row, or with a type number of 10 or more, the object stays and
// the result is true unless the source is an invincible player. Lower types are consumed on
// contact and return false.
bool EnemyActor::OnDamaged(ActorBase* srcActor) {
  auto* player = dynamic_cast<Actor*>(srcActor);
  bool invincible = player && player->IsInvincible();
  if (!heroData) return !invincible;
  int t = int(objType);
  if (t >= 10) return !invincible;

  Vec3 at = transform()->position();
  EffectManager* effects = EffectManager::Instance();
  // Types 5 to 8 get a crash effect here and skip the flight and its payout; the remaining types
  // below 10 take the other branch.
  if (t >= 5 && t <= 8) {
    effects->PlayEffect("Effect/ef_Crash_item", at);
  } else {
    bool box = objType == ObjectType::box;
    effects->PlayEffect(box ? "Effect/Coin_B" : "Effect/Coin_S", at);
    GameObject* fly = effects->PlayEffect(box ? "Effect/ef_GetBox" : heroData->get_effect, at);
    GoodsMovement* goods = fly ? fly->GetComponentInChildren<GoodsMovement>(true) : nullptr;
    if (fly)
      if (auto* managed = fly->GetComponent<EffectManagerManaged>())
        // A frame beyond the flight, so the effect is still there when it lands.
        managed->AutoDestroyTime = goods ? GoodsMovement::FlightTime + 0.05f : GoodsMovement::FlightTime;
    // The goods land after this call has returned, so the lambda holds only a Ref to the manager,
    // not this actor, and does nothing if the manager is gone by then.
    Ref<BattleManager> battle(BattleManager::Instance());
    auto onArrive = [battle](ObjectType type, const heroRow* hero, const itemRow* item) {
      if (BattleManager* b = battle.Get()) b->OnGetGoodsFinish(type, hero, item);
    };
    if (goods) {
      goods->Set(RunView::HudPoint(box ? UI_POS_BOX : UI_POS_COIN));
      goods->SetEndCallback(objType, heroData, itemData, onArrive);
    } else {
      // No flight to wait for: the pickup is paid at once rather than lost.
      onArrive(objType, heroData, itemData);
    }
  }
  if (callback_goods) callback_goods(objType);
  isMagnetTarget = false;
  RunDestroy(false);
  return false;
}

// Resolves a hit by the player and returns false on every path. An invincible player breaks
// whatever is not goods. Otherwise only a breakable obstacle breaks, and only while the player is
// in the attack state; a living event object is beaten instead.
bool EnemyActor::OnAttackHit(ActorBase* srcActor) {
  auto* player = dynamic_cast<Actor*>(srcActor);
  if (!player) return false;
  bool invincible = player->IsInvincible();
  if (objType != ObjectType::obtascle_broken && !invincible) {
    if (IsEvent() && state == EnemyState::alive) {
      Log::Info("EnemyActor: mole hit by an attack");
      RunBeat(false);
    }
    return false;
  }
  if (IsGoods() && invincible) return false;
  if (player->State() != Actor::ActionState::attack && !invincible) return false;

  BattleManager* battle = BattleManager::Instance();
  bool perfect = false;
  // A break by an invincible player skips this block and the sound below, so it brings no time
  // stop, fever points or break count.
  if (!invincible) {
    float d = std::fabs(player->transform()->position().y - transform()->position().y);
    Log::Info("EnemyActor: break at a vertical gap of ", d);
    battle->StopTime(0.02f);
    // Only the vertical gap counts, and a gap equal to PerfectDistance is still a normal break.
    perfect = d < PerfectDistance;
    if (perfect) GameLabelObject::Create({0, 1, 0}, "PERFECT!!", GameLabelObject::EffecType::rainbow, 60, 0.5f);
    EffectManager::Instance()->PlayEffect("Effect/Dash1_hit", gameObject());
    if (const game_parameterRow* p = Params()) AddFever(perfect ? p->fever_add_perfect : p->fever_add_normal);
    battle->CountBreak(perfect);
  }
  // The effect is remembered so that the final RunDestroy can detach it if it hangs below this
  // object.
  if (heroData && !heroData->get_effect.empty())
    destroyEffObj = EffectManager::Instance()->PlayEffect(heroData->get_effect, transform()->position());
  // The break's own effect and sound tell it without the flash.
  if (!Accessibility::ReducedMotion()) EffectManager::Instance()->PlayEffect("Effect/screen_effect_01", Vec3::Zero());
  // False keeps the carrier alive, so the sound call that follows can still read this object's
  // data.
  RunDestroy(false);
  if (!invincible) PlayBreakSound(perfect);
  return false;
}

void EnemyActor::PlayBreakSound(bool perfect) {
  // The normal sound decides for both cases: when it is empty, even a perfect break plays
  // rock_hit.
  if (!heroData || heroData->dead_sound_normal.empty()) {
    SoundManager::Instance()->Play("rock_hit");
    return;
  }
  SoundManager::Instance()->Play(perfect ? heroData->dead_sound_perfect : heroData->dead_sound_normal);
}

// Plays the hit reaction and leaves the visual on screen, unlike RunDestroy. With skipEvent the
// time stop, label and fever points are left out, while the animation and sounds remain.
void EnemyActor::RunBeat(bool skipEvent) {
  // The dead state keeps OnAttackHit from beating the same object again.
  state = EnemyState::dead;
  SetAnimatorFlag("isHit", true);
  if (!skipEvent) {
    BattleManager::Instance()->StopTime(0.1f);
    GameLabelObject::Create(transform()->position() - Vec3(0, 0.5f, 0), "HIT!!", GameLabelObject::EffecType::yellow, 60,
                            0.5f);
    if (const game_parameterRow* p = Params()) AddFever(p->fever_add_normal);
  }
  SetResourceScale({0.4f, 0.4f, 0.4f});
  SetResourceSortingLayer("Default+1");
  if (boxCollider) boxCollider->SetEnabled(false);
  // Slot 0 gives 2 and slot 2 gives 1; other slots draw the number at random.
  int hitNumber = InitSlotNumber == 0   ? 2
                  : InitSlotNumber == 2 ? 1
                                        : BattleManager::Instance()->RunRandom().Range(1, 3);
  SetAnimatorFlag("hit_number", hitNumber);
  SoundManager::Instance()->Play("gem_object_Molebreak");
  SoundManager::Instance()->Play("rock_hit");
}

void EnemyActor::RunEventDestroy(int slotNumber) {
  if (callback_destroy) callback_destroy(objType, slotNumber);
}

void EnemyActor::ReturnIcon() {
  if (GameObject* icon = iconObject.Get()) InstanceManager::Instance()->Return(icon);
  // Clearing the handle lets RunDestroy and Release both call this without returning the icon
  // twice.
  iconObject.Reset();
}

// Ends the object in two stages. With false, the visual is parked far away at local y 1000 and the
// collider is off, but the carrier lives on. With true, the carrier also leaves the battle manager
// and is destroyed; the visual goes back to the pool later, through Release in OnDestroy.
void EnemyActor::RunDestroy(bool isDestroy) {
  state = EnemyState::dead;
  if (GameObject* v = resourceObject.Get()) v->transform()->SetLocalPosition({0, 1000, 0});
  if (boxCollider) boxCollider->SetEnabled(false);
  ReturnIcon();
  if (!isDestroy) return;
  // An effect still parented here is detached first, or it would be destroyed together with the
  // carrier.
  if (GameObject* e = destroyEffObj.Get())
    if (e->parent() == gameObject()) e->SetParent(nullptr, true);
  destroyEffObj.Reset();
  if (BattleManager::IsInstanceExists()) BattleManager::Instance()->DeleteActor(this);
  GameObject::Destroy(gameObject());
}

// Hands the borrowed parts back. A repeated call finds empty handles and returns nothing twice;
// the animators are dropped because they belong to the visual that has just left.
void EnemyActor::Release() {
  if (boxCollider) boxCollider->SetEnabled(false);
  ReturnIcon();
  if (GameObject* v = resourceObject.Get()) InstanceManager::Instance()->Return(v);
  resourceObject.Reset();
  animators.clear();
}

void EnemyActor::OnDestroy() {
  // Pooled parts must not go down with the carrier object.
  if (PoolAvailable()) Release();
}
