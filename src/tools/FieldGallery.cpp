/*
 * Fills the screen with the art of a run, one numbered page at a time. StartIfWanted makes the
 * component and Start launches coShow, which loads the tables, then builds a scrolling map and a
 * costumed player before it hands over to the chosen page. Page 5 branches off earlier and lets
 * BattleManager set up a run that coRealRun steers frame by frame. Scenes that move are endless
 * coroutines, replayed on a timer. m_player has to be set before a page starts, because the pickup
 * and run scene pages hang effects on it.
 */
#include "tools/FieldGallery.h"

#include <cmath>
#include <utility>

#include "core/LaunchOptions.h"
#include "data/TableManager.h"
#include "data/heroRow.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "resources/EffectManager.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"
#include "run/Actor.h"
#include "run/ActorCostume.h"
#include "run/BattleManager.h"
#include "run/EnemyActor.h"
#include "run/GoodsMovement.h"
#include "run/MapController.h"

namespace {
constexpr float Lane = 2.2f;
constexpr float PlayerY = 3.4f;
constexpr float RunScale = 0.38f;
constexpr float VisualY = -0.8f;
constexpr int LeadCostume = 1001;
// Where collected coins and boxes fly (the HUD counters).
constexpr Vec3 CoinCounter = {-0.5f, 6, 0};
constexpr Vec3 BoxCounter = {2, 6, 0};

struct Placed {
  const char* path;
  float x, y;
};

// Page 1: rows as patterns place them (a width-2 rock in slot 0, width 3 in slot 1).
constexpr Placed Obstacles[] = {
    {"Char/Obstacle/boulder_s", -Lane, 1.0f},
    {"Char/Obstacle/crack_s", 0, 1.0f},
    {"Char/Obstacle/boulder_tall", Lane, 1.0f},
    {"Char/Obstacle/crack_m", -Lane, -1.6f},
    {"Char/Mole/mole", Lane, -1.6f},
    {"Char/Obstacle/boulder_m", -Lane, -3.4f},
    {"Char/Obstacle/crack_tall", Lane, -3.4f},
    {"Char/Obstacle/crack_l", 0, -5.6f},
    {"Char/Obstacle/boulder_l", 0, 5.6f},
};
// Compared by text with the paths in Obstacles, so a breakable must be spelled the same in both
// lists to get its marker.
constexpr const char* Breakables[] = {"Char/Obstacle/crack_s", "Char/Obstacle/crack_m", "Char/Obstacle/crack_l",
                                      "Char/Obstacle/crack_tall"};

// Centres of four columns, 1.7 apart and symmetric about x = 0, shared by the pickup page and the
// effect grid.
constexpr float Col[4] = {-2.55f, -0.85f, 0.85f, 2.55f};
// The top row leaves Col[2] and Col[3] empty because ShowPickups puts the coins in their double
// look there, at the same y of 1.4.
constexpr Placed Pickups[] = {
    {"Char/Item/coin", Col[0], 1.4f},          {"Char/Item/coin_stack", Col[1], 1.4f},
    {"Char/Item/box_wood", Col[0], -0.2f},     {"Char/Item/box_silver", Col[1], -0.2f},
    {"Char/Item/box_gold", Col[2], -0.2f},     {"Char/Item/box_crystal", Col[3], -0.2f},
    {"Char/Item/gem_green", Col[0], -1.8f},    {"Char/Item/gem_blue", Col[1], -1.8f},
    {"Char/Item/gem_purple", Col[2], -1.8f},   {"Char/Item/item_random", Col[3], -1.8f},
    {"Char/Item/item_powerup", Col[0], -3.4f}, {"Char/Item/item_shield", Col[1], -3.4f},
    {"Char/Item/item_coinup", Col[2], -3.4f},  {"Char/Item/item_magnet", Col[3], -3.4f},
};

// Page 3: one-shot effects, four to a row.
constexpr const char* OneShots[] = {
    "Effect/Dash1_hit",
    "Effect/Coin_S",
    "Effect/Coin_B",
    "Effect/ef_Crash_item",
    "Effect/ef_LostCoin",
    "Effect/ef_MolePop",
    "Effect/ef_Crash_Quib",
    "Effect/ef_Crash_Tobb",
    "Effect/ef_Crash_dead",
    "Effect/ef_Crash_VRXdead",
    "Effect/ef_BoulderBreak_s",
    "Effect/ef_CrackBreak_s",
    "Effect/Dash1",
};

// Accepts null and effects without an EffectManagerManaged, so the result of PlayEffect can be
// passed straight in.
void MarkLooping(GameObject* effect) {
  if (auto* managed = effect ? effect->GetComponent<EffectManagerManaged>() : nullptr) managed->IsLoop = true;
}

// The coin looks as the gold bonus switches them.
void ShowLook(GameObject* coin, bool isDouble) {
  if (!coin) return;
  // Both children are set, not just the wanted one, so the result doesn't depend on the look the
  // coin had before.
  if (Transform* normal = coin->transform()->Find("normal")) normal->gameObject()->SetActive(!isDouble);
  if (Transform* twice = coin->transform()->Find("double")) twice->gameObject()->SetActive(isDouble);
}
}  // namespace

FieldGallery::FieldGallery() = default;
// Defined here, where ActorCostume is a complete type; the header only forward declares it, and
// unique_ptr needs the full type to delete it.
FieldGallery::~FieldGallery() = default;

// Zero or a negative page means no gallery, and the caller carries on. A page past the last is
// reported and replaced: 7 logs the error and shows page 1.
bool FieldGallery::StartIfWanted() {
  const int page = LaunchOptions::Get().showField;
  if (page <= 0) return false;
  if (page > Pages) Log::Error("--show-field: there are pages 1 to ", Pages, "; showing page 1");
  // page is assigned after AddComponent has returned, so this relies on Start running later than
  // that.
  GameObject::Create("FieldGallery")->AddComponent<FieldGallery>()->page = page > Pages ? 1 : page;
  return true;
}

void FieldGallery::Start() { StartTask(coShow()); }

// Returns null after logging when the template is missing, so one bad path costs one object and
// not the page; callers that use the result must check it.
GameObject* FieldGallery::Spawn(const std::string& path, Vec3 position) {
  GameObject* obj = InstanceManager::Instance()->GetFromResources(path);
  if (!obj) {
    Log::Error("--show-field: no template '", path, "'");
    return nullptr;
  }
  obj->transform()->SetPosition(position);
  return obj;
}

GameObject* FieldGallery::MakePlayer(Vec3 position) {
  GameObject* holder = GameObject::Create("player_01");
  GameObject* body = GameObject::Create("body", holder);
  // Held in a member because the costume has to outlive this call; a second call would replace the
  // first player's costume.
  m_costume = std::make_unique<ActorCostume>();
  m_costume->EquipAll({LeadCostume}, false, LeadCostume);
  m_costume->SetChild(body);
  if (SkeletonAnimation* visual = m_costume->GetSkeleton()) {
    visual->transform()->SetLocalScale({RunScale, RunScale, RunScale});
    visual->transform()->SetLocalPosition({0, VisualY, 0});
  }
  m_costume->SetAnimationFlag("isBattle", true);
  holder->transform()->SetPosition(position);
  return holder;
}

Task FieldGallery::coShow() {
  Camera::EnsureMain();
  bool loaded = false;
  // The callback writes to a local of this coroutine by reference. That holds because coShow stays
  // suspended at the co_await until the loading task is done.
  TaskHandle tables = StartTask(TableManager::Instance()->Initialize([&loaded](bool ok) { loaded = ok; }));
  co_await tables;
  // Not fatal: the page is still built, and MakePlayer copes with a costume that has no skeleton.
  if (!loaded) Log::Error("FieldGallery: the tables did not load; the player's costume cannot be found");

  // Leaves before the map and player are made, since the real run brings its own; m_player stays
  // null on this page.
  if (page == 5) {
    StartTask(coRealRun());
    co_return;
  }
  GameObject* map = InstanceManager::Instance()->GetFromResources(page == 4 ? "Map/BattleMap03" : "Map/BattleMap01");
  GameObject* player = MakePlayer({0, PlayerY, 0});
  if (auto* controller = map ? map->GetComponent<MapController>() : nullptr) {
    controller->StartScroll(player);
    controller->SetDistanceSpeed(page == 4 ? 2.0f : 0.6f);
  }
  m_player = player;
  switch (page) {
    case 1:
      ShowObstacles();
      break;
    case 2:
      ShowPickups();
      break;
    case 3:
      StartTask(coEffects());
      break;
    // Page 4: StartIfWanted keeps page within 1 to 5, and 5 has already left above.
    default:
      StartTask(coRunScene());
      break;
  }
}

void FieldGallery::ShowObstacles() {
  for (const Placed& p : Obstacles) {
    GameObject* obj = Spawn(p.path, {p.x, p.y, 0});
    for (const char* b : Breakables)
      if (obj && std::string(p.path) == b)
        if (GameObject* marker = InstanceManager::Instance()->GetFromResources("Char/Etc/Breakable")) {
          marker->SetParent(obj, false);
          // Over the art's middle, as in a run (wide cracks reach into the next lanes).
          if (const Transform* art = obj->transform()->Find("sprite"))
            marker->transform()->SetLocalPosition({art->localPosition().x, 0, 0});
        }
  }
}

void FieldGallery::ShowPickups() {
  for (const Placed& p : Pickups) Spawn(p.path, {p.x, p.y, 0});
  MarkLooping(EffectManager::Instance()->PlayEffect("Effect/ef_Barrier", m_player));
  ShowLook(Spawn("Char/Item/coin", {Col[2], 1.4f, 0}), true);
  ShowLook(Spawn("Char/Item/coin_stack", {Col[3], 1.4f, 0}), true);
  // A failed Spawn is stored as null too, so that index i keeps standing for lane i in coMoleHits.
  for (float x : {-Lane, 0.0f, Lane}) m_moles.push_back(Spawn("Char/Mole/mole", {x, -5.3f, 0}));
  StartTask(coMoleHits());
}

// The left mole takes hit 2, the right one hit 1 (as in lanes 0 and 2), the
// middle one stays; then all go back to the pool and come out fresh.
Task FieldGallery::coMoleHits() {
  for (;;) {
    co_await WaitSeconds{1.0f};
    for (size_t i = 0; i < m_moles.size(); i += 2)
      if (auto* a = m_moles[i] ? m_moles[i]->GetComponent<Animator>() : nullptr) {
        a->SetBool("isHit", true);
        a->SetInteger("hit_number", i == 0 ? 2 : 1);
      }
    co_await WaitSeconds{1.5f};
    // The index is cast to float before 1 is subtracted, as an unsigned 0 - 1 would wrap; 0, 1 and
    // 2 give x = -2.2, 0 and 2.2. The returned pointer is overwritten at once, and an empty slot
    // gets a new try each round.
    for (size_t i = 0; i < m_moles.size(); ++i) {
      if (m_moles[i]) InstanceManager::Instance()->Return(m_moles[i]);
      m_moles[i] = Spawn("Char/Mole/mole", {(float(i) - 1) * Lane, -5.3f, 0});
    }
  }
}

Task FieldGallery::coEffects() {
  // Started outside the loop because it never needs a replay. It takes the last cell of the fourth
  // row (y = -5), which the 13 one-shots don't reach; a list of 16 would overlap it.
  MarkLooping(EffectManager::Instance()->PlayEffect("Effect/Energy1", Vec3{Col[3], 1.6f - 2.2f * 3, 0}));
  for (;;) {
    int i = 0;
    for (const char* path : OneShots) {
      // Column is the remainder and row the whole quotient: i = 6 gives column 2 and row 1, so x =
      // 0.85 and y = -0.6.
      const float x = Col[i % 4], y = 1.6f - 2.2f * float(i / 4);
      EffectManager::Instance()->PlayEffect(path, Vec3{x, y, 0});
      ++i;
    }
    co_await WaitSeconds{ReplaySeconds};
  }
}

Task FieldGallery::coRunScene() {
  EffectManager* fx = EffectManager::Instance();
  // Looping effects are started once, ahead of the loop; starting them inside it would pile up
  // copies.
  MarkLooping(fx->PlayEffect("Effect/ef_BgTrail", Vec3{0, 0, 0}));
  MarkLooping(fx->PlayEffect("Effect/ef_Fog", Vec3{0, -1, 0}));
  if (m_player) {
    MarkLooping(fx->PlayEffect("Effect/ef_PowerDash", m_player));
    MarkLooping(fx->PlayEffect("Effect/ef_Magnet", m_player));
    if (GameObject* trail = InstanceManager::Instance()->GetFromResources("Effect/Character")) {
      trail->SetParent(m_player, false);
      trail->transform()->SetLocalPosition({0, 0.5f, 0});
    }
  }
  for (;;) {
    fx->PlayEffect("Effect/ef_BoulderBreak_m", Vec3{-Lane, -1.5f, 0});
    fx->PlayEffect("Effect/ef_CrackBreak_l", Vec3{0, -4.5f, 0});
    if (GameObject* coin = fx->PlayEffect("Effect/ef_GetCoin", Vec3{Lane, 0.5f, 0}))
      if (auto* g = coin->GetComponent<GoodsMovement>()) g->Set(CoinCounter);
    if (GameObject* box = fx->PlayEffect("Effect/ef_GetBox", Vec3{-Lane, 1.0f, 0}))
      if (auto* g = box->GetComponent<GoodsMovement>()) g->Set(BoxCounter);
    // The two half waits add up to ReplaySeconds: breaks and pickups come at 0 s, pillars and
    // flash at 0.75 s, and the cycle restarts at 1.5 s.
    co_await WaitSeconds{ReplaySeconds * 0.5f};
    for (float x : {-Lane, 0.0f, Lane}) fx->PlayEffect("Effect/PowerDash1", Vec3{x, 0, 0});
    fx->PlayEffect("Effect/screen_effect_01", Vec3{0, 0, 0});
    co_await WaitSeconds{ReplaySeconds * 0.5f};
  }
}

namespace {
// Lanes an enemy closes: its own, the next for width 2, all for width 3.
bool Covers(const EnemyActor& e, int lane) {
  // An enemy without a hero row counts as one lane wide. A width of 2 in slot 0 closes lanes 0 and
  // 1 but leaves 2 open.
  const int width = e.HeroData() ? e.HeroData()->width : 1;
  if (width >= 3) return true;
  return lane == e.InitSlotNumber || (width == 2 && lane == e.InitSlotNumber + 1);
}

// The nearest live enemy closing `lane` within `reach` below the player.
const EnemyActor* Ahead(const BattleManager& battle, int lane, float playerY, float reach, bool obstaclesOnly) {
  const EnemyActor* best = nullptr;
  // Starting at reach lets one comparison do both jobs: it rejects what is too far and then keeps
  // the nearest.
  float bestGap = reach;
  for (const auto& ref : battle.Actors()) {
    const auto* e = dynamic_cast<const EnemyActor*>(ref.Get());
    if (!e || e->State() != EnemyActor::EnemyState::alive || (obstaclesOnly && e->IsGoods()) || !Covers(*e, lane))
      continue;
    // Positive when the enemy is below the player. With the player at 3.4, enemies at 1.0 and 2.0
    // have gaps of 2.4 and 1.4, so the second wins. Down to -0.3 an enemy slightly above still
    // counts.
    const float gap = playerY - e->transform()->position().y;
    if (gap > -0.3f && gap < bestGap) {
      bestGap = gap;
      best = e;
    }
  }
  return best;
}
}  // namespace

// A real run of the first stage, steered just well enough to meet rocks,
// moles and pickups: it dodges static rocks and attacks the rest.
Task FieldGallery::coRealRun() {
  BattleManager* battle = BattleManager::Instance();
  // Stage and seed are set before InitializeBattle, so that they are in place when the run is set
  // up.
  battle->SetCurrentStageIndex(10101);
  battle->SetNextRunSeed(3);
  battle->InitializeBattle([] {});
  // The magnet from 5 to 10 s; from 12 s a fever dash of 3 s, ended as the
  // game screen ends one (the lane pillars, the flash, every obstacle on the
  // field broken); the shield from 17 s.
  StartTask([](BattleManager* b) -> Task {
    // The manager comes in as a parameter, which is copied into the coroutine's frame; a capture
    // would be lost with the temporary lambda. The player is fetched anew after each wait, as it
    // may be gone by then.
    co_await WaitSeconds{5};
    if (Actor* p = b->Player()) p->SetMagnet(true);
    co_await WaitSeconds{5};
    if (Actor* p = b->Player()) p->SetMagnet(false);
    co_await WaitSeconds{2};
    if (Actor* p = b->Player()) {
      b->OnFeverDash();
      p->SetState(Actor::ActionState::invincible);
      b->SetMapSpeed(BattleManager::PowerUpScale);
    }
    co_await WaitSeconds{3};
    if (Actor* p = b->Player()) {
      p->SetAnimatorFlag("isInvincible", false);
      b->SetEndOfPowerDash(false, false);
      EffectManager::Instance()->PlayEffect("Effect/screen_effect_01", Vec3{0, 0, 0});
      p->SetState(Actor::ActionState::idle);
      b->DestroyAllObtascle();
      b->SetMapSpeed(1);
    }
    co_await WaitSeconds{2};
    if (Actor* p = b->Player()) p->SetShield(true, false);
  }(battle));
  for (;;) {
    // Waiting comes first so that every continue below still gives up the frame; otherwise the
    // loop would spin without end.
    co_await NextFrame{};
    Actor* player = battle->Player();
    if (!player || player->IsDead() || player->IsMoveLock()) continue;
    const float y = player->transform()->position().y;
    const int lane = player->CurrentLane();
    const EnemyActor* next = Ahead(*battle, lane, y, 3.2f, true);
    if (!next) continue;
    if (next->ObjType() == ActorBase::ObjectType::obtascle_static) {
      // Tries left, then right, and takes the first lane within 0 to 2 with no obstacle in the
      // same reach. If neither is free the player stays, and the next frame tries again.
      for (int offset : {-1, 1})
        if (lane + offset >= 0 && lane + offset <= 2 && !Ahead(*battle, lane + offset, y, 3.2f, true)) {
          player->SetLane(offset);
          break;
        }
    } else if (y - next->transform()->position().y < 1.25f && player->IsAvailableAttack()) {
      // Reached only once the gap is under 1.25, well inside the 3.2 look-ahead: with the player
      // at 3.4, a mole at 2.0 is left to come closer and one at 2.3 is attacked.
      player->SetDown(1);
    }
  }
}
