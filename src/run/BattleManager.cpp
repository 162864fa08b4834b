/*
 * Drives a stage run as a set of cooperating tasks over one shared RunState. InitializeBattle
 * builds the map and player and starts the opening task, which later starts the spawn loop. That
 * loop is the heart of the run: it advances the distance, picks the stage row for it, starts the
 * death sequence and finally places the finish line. Death, revive, clear and hit stop run as
 * separate tasks that talk to the loop through flags such as isDieProcess and the player's state.
 * Their handles are kept so that TermiateBattle can stop them before it takes the objects away.
 */
#include "run/BattleManager.h"

#include <cmath>
#include <string>

#include "account/AccountManager.h"
#include "account/HousingManager.h"
#include "account/MissionManager.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TimeHolds.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsLayers.h"
#include "resources/EffectManager.h"
#include "resources/EffectManagerManaged.h"
#include "resources/InstanceManager.h"
#include "run/Actor.h"
#include "run/BattleView.h"
#include "run/DistanceLabel.h"
#include "run/EnemyActor.h"
#include "run/FinishLineMovement.h"
#include "run/GameLabelObject.h"
#include "run/MapController.h"
#include "run/PlayerMovement.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "sound/SoundManager.h"
#include "ui/ScreenManager.h"
#include "ui/Accessibility.h"
#include "ui/ScreenMotion.h"

namespace {

// Row 1 holds the tuning values used for score, bonus coins and fever. It can be null, so callers
// test it before use.
const game_parameterRow* Params() { return TableManager::Instance()->game_parameterList.GetRow(1); }

// A pooled effect that stays until it is handed back.
GameObject* PlayLoopingEffect(const char* path) {
  // A null effect is passed on to the caller. The caller keeps the returned object, because a
  // looping effect needs an explicit return, which TermiateBattle does.
  GameObject* e = EffectManager::Instance()->PlayEffect(path, Vec3::Zero());
  if (e)
    if (auto* managed = e->GetComponent<EffectManagerManaged>()) managed->IsLoop = true;
  return e;
}

void SetLayerRecursively(GameObject* obj, int layer) {
  obj->layer = layer;
  for (const auto& child : obj->children()) SetLayerRecursively(child.get(), layer);
}

}  // namespace

const RunState* BattleManager::CurrentRun() { return singleton && singleton->m_running ? &singleton->m_run : nullptr; }

// Callers ask for the view at each use and test it for null. The existence check comes first, so
// Instance() is not called while there is no ScreenManager.
BattleView* BattleManager::View() {
  if (!ScreenManager::IsInstanceExists()) return nullptr;
  return ScreenManager::Instance()->Get<BattleView>();
}

// Everything in the run state is wiped except the extra life count. InitializeBattle then refills
// that count, but not for the tutorial stage, which keeps whatever value was carried over.
void BattleManager::BeginRun(MapController* map, Actor* player) {
  int extraLife = m_run.isHasExtraLife;
  m_run = RunState{};
  m_run.isHasExtraLife = extraLife;
  m_run.map = map;
  m_run.player = player;
  m_running = true;
}

void BattleManager::EndRun() {
  // The counters stay readable until the next run begins (the end-of-run
  // report is written after the objects are gone).
  m_running = false;
  m_run.player.Reset();
  m_run.map.Reset();
}

bool BattleManager::IsEndingStage() const {
  return !currentStageList.empty() && currentStageList.front()->event_type == EndingEventType;
}

void BattleManager::InitializeBattle(std::function<void()> cbEnd) {
  // This has to come first: the steps below overwrite the actor list, the map reference and the
  // task handles, which are the only way TermiateBattle can find what the earlier run left.
  if (m_running) {
    Log::Warn("BattleManager: a run was still live when the next began; ending it first");
    TermiateBattle();
  }
  TableManager* tables = TableManager::Instance();
  const auto* stageRows = tables->stageGroupList.Find(m_currentStageIndex);
  const auto* balanceRows = tables->stageBalanceGroupList.Find(m_currentStageIndex);
  // Both row groups are checked before anything is taken from the pool, so this exit has nothing
  // to give back.
  if (!stageRows || !balanceRows) {
    Log::Error("BattleManager: stage ", m_currentStageIndex, " has no ", !stageRows ? "stage" : "stage_balance",
               " rows; no run is started");
    return;
  }
  currentStageList = *stageRows;
  currentStageBalanceList = *balanceRows;

  std::string mapPath = DefaultMap;
  if (const stage_rewardRow* reward = tables->stage_rewardList.GetRow(m_currentStageIndex))
    if (!reward->bg_filename.empty()) mapPath = reward->bg_filename;
  InstanceManager* pool = InstanceManager::Instance();
  GameObject* map = pool->GetFromResources(mapPath);
  // A stage may name its own map. If that one cannot be made, the default is tried once; if the
  // default itself was the one that failed, there is no second attempt.
  if (!map && mapPath != DefaultMap) {
    Log::Error("BattleManager: stage ", m_currentStageIndex, " names map '", mapPath, "', which cannot be made; using ",
               DefaultMap);
    map = pool->GetFromResources(DefaultMap);
  }
  MapController* controller = map ? map->GetComponent<MapController>() : nullptr;
  if (!controller) {
    Log::Error("BattleManager: map '", mapPath, "' cannot be made or has no MapController; no run is started");
    pool->Return(map);
    return;
  }

  // From here on a failure must also hand the map back, because mapObject is not set yet and
  // TermiateBattle would not find it.
  GameObject* playerObj = pool->GetFromResources(PlayerTemplate);
  if (!playerObj) {
    Log::Error("BattleManager: player template '", PlayerTemplate, "' cannot be made; no run is started");
    pool->Return(map);
    return;
  }
  mapObject = map;
  playerObj->SetName("player_01");
  playerObj->transform()->SetPosition(Vec3::Zero());
  Actor* actor = playerObj->GetOrAddComponent<Actor>();
  actor->Team = ActorBase::TeamType::player;
  actor->LoadActor(1, 0);

  BeginRun(controller, actor);
  // Must follow BeginRun, which carries the old count over and would otherwise undo this refill.
  if (m_currentStageIndex != TutorialStage) m_run.isHasExtraLife = MaxAdsRetryCount;
  // A seed given by SetNextRunSeed serves one run only: it is cleared right after use, and later
  // runs draw from the shared generator again. The chosen seed is stored and logged, so the same
  // run of draws can be asked for again.
  uint64_t seed = m_nextSeed ? *m_nextSeed : Random::Global().Next();
  m_nextSeed.reset();
  m_random.Seed(seed);
  m_run.seed = seed;
  m_speedPercent = Accessibility::GameSpeedPercent();
  // At 100 % no hold is taken, so normal speed makes no claim on the time scale.
  if (m_speedPercent != 100) m_speedHold.Take(TimeHold::GameSpeed, Accessibility::SpeedScale(m_speedPercent));
  Log::Info("BattleManager: stage ", m_currentStageIndex, " begins, seed ", seed, ", speed ", m_speedPercent, " %");

  actorList.clear();
  actorList.push_back(actor);
  cbInitEnd = std::move(cbEnd);
  // In the tutorial the player starts with its movement locked; nothing in this class unlocks it.
  if (isTutorial()) actor->SetMoveLock(true);

  AdsManager::Instance()->RefreshAllRewardAds();
  coBattleStart = StartTask(coBattleStartProcess(cbInitEnd));
}

// Scrolling and background effects start at once, while spawning, lane movement and the callback
// wait for BattleStartDelay. During that delay no distance is counted, since counting happens in
// the spawn loop.
Task BattleManager::coBattleStartProcess(std::function<void()> cb) {
  Actor* player = m_run.Player();
  if (MapController* map = m_run.Map()) map->StartScroll(player ? player->gameObject() : nullptr);
  bgTrailObj = PlayLoopingEffect("Effect/ef_BgTrail");
  if (GameObject* fog = PlayLoopingEffect("Effect/ef_Fog")) {
    fog->transform()->SetLocalPosition({0, -1, 0});
    bgEnvironmentObj = fog;
  }
  co_await WaitSeconds{BattleStartDelay};
  coSpawnProcess = StartTask(coRespawnProcess());
  // The player is fetched again instead of reusing the pointer from before the wait, because it
  // may have gone in those seconds.
  if (Actor* p = m_run.Player())
    if (PlayerMovement* movement = p->Movement()) movement->InitPath();
  if (cb) cb();
}

// The order matters: tasks stop first, so that none wakes up and touches an object already
// returned, then the pooled objects and actors go, and the run state is closed last.
void BattleManager::TermiateBattle() {
  coBattleStart.Stop();
  coSpawnProcess.Stop();
  // The death, clear and revive sequences belong to the run too: left
  // running they would open a popup after the run has gone. A hit stop
  // would shake the next run's camera; stopping it releases its hold.
  coDie.Stop();
  coClear.Stop();
  coRetry.Stop();
  for (TaskHandle& h : coHitStops) h.Stop();
  coHitStops.clear();

  InstanceManager* pool = InstanceManager::Instance();
  // The list is walked directly instead of through DeleteBattleObj, which erases from it and would
  // upset this loop.
  for (const Ref<GameObject>& obj : battleObjList) pool->Return(obj.Get());
  battleObjList.clear();
  EffectManager::Instance()->Return(bgTrailObj.Get());
  EffectManager::Instance()->Return(bgEnvironmentObj.Get());
  pool->Return(mapObject.Get());
  bgTrailObj.Reset();
  bgEnvironmentObj.Reset();
  mapObject.Reset();

  Log::Info("BattleManager: the run ends with ", actorList.size(), " actors");
  for (const Ref<ActorBase>& ref : actorList) {
    // An entry may be empty if its actor was destroyed elsewhere. Release comes before Destroy, as
    // in the other places where this class destroys an actor.
    if (ActorBase* actor = ref.Get()) {
      actor->Release();
      GameObject::Destroy(actor->gameObject());
    }
  }
  actorList.clear();
  cbInitEnd = nullptr;
  m_speedHold.Release();
  m_speedPercent = 100;
  EndRun();
}

void BattleManager::OnDestroy() {
  // Only the registered instance drops its flag here, so that CurrentRun gives null while the
  // manager is being destroyed.
  if (singleton == this) m_running = false;
}

// Returns the first row in list order that contains the distance. Both ends are inclusive, so with
// rows 0 to 100 and 100 to 200 a distance of exactly 100 gives the first one. A distance_end of 0
// means the row has no end, and a stage whose matching row is open never reaches its finish line.
// Null means no row covers the distance, which the spawn loop takes as the end of the stage, even
// for a gap between two rows.
const stageRow* BattleManager::FindStageRow(float distance) const {
  for (const stageRow* row : currentStageList)
    if (row->distance_begin <= distance && (distance <= row->distance_end || row->distance_end == 0)) return row;
  return nullptr;
}

// Runs in two phases. While a stage row matches, each frame steps the distance and the spawner;
// once none matches, the finish line is placed and the second loop only watches for death or
// victory. Distance and score no longer advance in that second phase.
Task BattleManager::coRespawnProcess() {
  // Only currentDistance is reset here. It selects the stage row, so a value set through
  // SetCheatDistance before this point is lost.
  m_run.currentDistance = 0;
  m_spawner.Reset();
  while (true) {
    Actor* player = m_run.Player();
    if (!player) co_return;
    // A dead player holds the loop here, before the distance step, so neither distance nor
    // spawning moves on until a revive. The isDieProcess flag, set by the death task, keeps the
    // sequence from being started again on later frames.
    if (player->IsDead()) {
      if (!m_run.isDieProcess) StartDieProcess();
      co_await NextFrame{};
      continue;
    }
    StepDistance();
    if (const stageRow* row = FindStageRow(m_run.currentDistance)) {
      m_spawner.Step(*this, *row);
      co_await NextFrame{};
      continue;
    }
    break;
  }
  PlaceFinishLine();
  while (true) {
    Actor* player = m_run.Player();
    // coClearProcess sets the victory state, which ends this task.
    if (!player || player->State() == Actor::ActionState::victory) co_return;
    if (player->IsDead() && !m_run.isDieProcess) StartDieProcess();
    co_await NextFrame{};
  }
}

// Two distances grow together: currentDistance picks the stage row and can be moved by the cheat,
// while movedDistance feeds score, markers and the result. With a delta time of 0.02 s and a total
// speed of 1.5, both grow by 2 x 0.02 x 1.5 = 0.06 m. The score is updated before the view
// refreshes.
void BattleManager::StepDistance() {
  float d = meterForSecond * Time::deltaTime() * m_run.TotalSpeed();
  m_run.currentDistance += d;
  m_run.movedDistance += d;
  UpdateCurrentScore();
  if (BattleView* view = View()) view->RefreshDistance();
  CheckDistanceMarker();
}

// Places at most one marker per call. Starting from 0, a moved distance of 50.06 passes the 50 m
// step and the label reads 50; 50.06 is then stored, so the next marker comes after 100.06 and
// reads 100.
void BattleManager::CheckDistanceMarker() {
  float m = m_run.lastMarkerDistance;
  if (!(m_run.movedDistance > m + DistanceMarkerStep)) return;
  m_run.lastMarkerDistance = m_run.movedDistance;
  int shown = int(std::floor(m + DistanceMarkerStep));
  // Recorded before the label is made, so Markers() also lists distances whose label could not be
  // shown.
  m_run.markers.push_back(shown);
  GameObject* obj = InstanceManager::Instance()->GetFromResources(DistanceLabelTemplate);
  if (!obj) return;
  auto* label = obj->GetComponent<DistanceLabel>();
  if (!label) {
    Log::Once(std::string("BattleManager.marker"), "BattleManager: template '", DistanceLabelTemplate,
              "' has no DistanceLabel; no distance markers are shown");
    InstanceManager::Instance()->Return(obj);
    return;
  }
  // The callback holds a Ref instead of a raw pointer, so a label that outlives the manager calls
  // nothing. The other callbacks in this file follow the same pattern.
  Ref<BattleManager> self(this);
  label->Set(shown, [self](GameObject* o) {
    if (BattleManager* b = self.Get()) b->DeleteBattleObj(o);
  });
  battleObjList.push_back(obj);
}

void BattleManager::PlaceFinishLine() {
  m_run.isFinishing = true;
  Log::Info("End of stage!!");
  GameObject* obj = InstanceManager::Instance()->GetFromResources(FinishLineTemplate);
  auto* line = obj ? obj->GetComponent<FinishLineMovement>() : nullptr;
  Ref<BattleManager> self(this);
  if (!line) {
    // Without its finish line the stage would never end: clear it at once.
    Log::Error("BattleManager: finish line '", FinishLineTemplate,
               "' cannot be made or has no FinishLineMovement; the stage is cleared without it");
    InstanceManager::Instance()->Return(obj);
    ClearStageCallback();
    return;
  }
  // The first callback removes the line from the field, the second reports its arrival, which
  // starts the clear sequence.
  line->Set(
      [self](GameObject* o) {
        if (BattleManager* b = self.Get()) b->DeleteBattleObj(o);
      },
      [self] {
        if (BattleManager* b = self.Get()) b->ClearStageCallback();
      });
  battleObjList.push_back(obj);
}

// An index below 0 gives the left lane and one above 2 the right lane, so -1 becomes 0 and 5
// becomes 2.
Vec3 BattleManager::GetLanePos(int index) { return lane_pos[size_t(index < 0 ? 0 : index > 2 ? 2 : index)]; }

void BattleManager::SetMapSpeed(float value) {
  if (MapController* map = m_run.Map()) map->SetInstantSpeed(value);
}

void BattleManager::SetDistanceSpeed(float value) {
  if (MapController* map = m_run.Map()) map->SetDistanceSpeed(value);
}

// Returns null for a lane that stays empty: an id below 1 does so silently, an unknown hero is
// logged once per id, and a hero type outside the three groups below is skipped. Only a fully
// loaded actor enters actorList.
EnemyActor* BattleManager::SpawnEnemy(int slotNumber, int enemyId, float offsetY) {
  // Counted before the checks, so names stay unique but may skip numbers. The counter starts at 3,
  // which makes the first name end in 4.
  ++maxEnemyCount;
  if (enemyId < 1) return nullptr;
  const heroRow* hero = TableManager::Instance()->heroList.GetRow(enemyId);
  if (!hero) {
    Log::ErrorOnce("BattleManager.hero." + std::to_string(enemyId), "BattleManager: a pattern names hero ", enemyId,
                   ", which no hero row has; the lane stays empty");
    return nullptr;
  }
  int type = hero->type;
  // The hero type decides the wiring: 0, 1 and 5 to 8 are pickups that report through onGoods, 10
  // and 11 are obstacles and 1000 is the mole, which both report through onEvent.
  bool pickup = type == 0 || type == 1 || (type >= 5 && type <= 8);
  bool obstacle = type == 10 || type == 11;
  bool mole = type == 1000;
  if (!pickup && !obstacle && !mole) return nullptr;

  std::string name = (mole ? "enemy_event1_" : "enemy_") + std::to_string(maxEnemyCount);
  GameObject* obj = GameObject::Create(name);
  EnemyActor* enemy = obj->AddComponent<EnemyActor>();
  enemy->LoadActor(enemyId, slotNumber);
  // The actor is not in actorList yet, so it must be released and destroyed here; no later cleanup
  // would find it.
  if (!enemy->LoadEnemyData(enemyId)) {
    enemy->Release();
    GameObject::Destroy(obj);
    return nullptr;
  }
  Ref<BattleManager> self(this);
  auto onGoods = [self](ActorBase::ObjectType t) {
    if (BattleManager* b = self.Get()) b->OnGetGoods(t);
  };
  auto onEvent = [self](ActorBase::ObjectType t) {
    if (BattleManager* b = self.Get()) b->OnGetEvent(t);
  };
  if (pickup) {
    enemy->SetCallback(onGoods, nullptr);
    enemy->SetPosOffset({0, offsetY, 0});
  } else if (obstacle) {
    enemy->SetCallback(nullptr, onEvent);
    enemy->SetPosOffset({0, offsetY, 0});
    if (isTutorial()) SetLayerRecursively(obj, PhysicsLayers::Enemy_Body);
  } else {
    // A mole ignores offsetY. Its resource gets a fixed offset, sorting layer and scale instead.
    enemy->SetCallback(nullptr, onEvent);
    enemy->SetResourcePosOffset({0, -0.8f, 0});
    enemy->SetResourceSortingLayer("Default-1");
    enemy->SetResourceScale({0.3f, 0.3f, 0.3f});
    SoundManager::Instance()->Play("gem_object_Moleshow");
  }
  actorList.push_back(enemy);
  return enemy;
}

// Takes the actor off the list but does not destroy its game object, unlike DestroyAllObtascle;
// that is left to the caller.
void BattleManager::DeleteActor(ActorBase* actor) {
  for (size_t i = 0; i < actorList.size(); ++i) {
    if (actorList[i].Get() != actor) continue;
    actor->Release();
    actorList.erase(actorList.begin() + long(i));
    return;
  }
}

void BattleManager::DeleteBattleObj(GameObject* obj) {
  for (size_t i = 0; i < battleObjList.size(); ++i) {
    if (battleObjList[i].Get() != obj) continue;
    battleObjList.erase(battleObjList.begin() + long(i));
    InstanceManager::Instance()->Return(obj);
    return;
  }
}

void BattleManager::StopTime(float timeValue) {
  // Finished handles are dropped first, so the list does not grow with every hit. The running ones
  // are kept for TermiateBattle to stop.
  std::erase_if(coHitStops, [](const TaskHandle& h) { return !h.IsRunning(); });
  coHitStops.push_back(StartTask(coStopTime(timeValue)));
}

Task BattleManager::coStopTime(float timeValue) {
  // On the task's frame: a hit stop stopped mid-way lets go of the scale.
  TimeHolds::Scoped hold(TimeHold::HitStop, 0);
  // Measured in unscaled time, because scaled time stands still at the time scale of 0 held here
  // and the wait would never end.
  float start = Time::unscaledTime();
  while (Time::unscaledTime() - start < timeValue) co_await NextFrame{};
  // Released by hand before the shake, so that the hold does not last until the task's frame is
  // destroyed.
  hold.Release();
  CameraShake(1.0f);
}

void BattleManager::CameraShake(float timeScale) {
  if (!ScreenMotion::Enabled()) return;
  if (BattleView* view = View()) view->CameraShake(timeScale);
}

void BattleManager::PlayDeathImpact() {
  BattleView* view = View();
  if (!view) return;
  if (!ScreenMotion::Enabled()) {
    view->ScreenFade();
    return;
  }
  view->CameraShake(1.0f);
  view->ScreenFlash();
}

void BattleManager::PlayCoinSound() {
  // The choice of sound uses up a draw of the run's generator. Adding or removing such a draw
  // changes what follows in a run with the same seed.
  SoundManager::Instance()->Play(m_random.Range(0, 2) == 0 ? "coin_01" : "coin_02");
}

// Gives feedback only; the coins or the box are credited later in OnGetGoodsFinish. The last
// argument of SetItemEffect is false while the player is invincible.
void BattleManager::OnGetGoods(ActorBase::ObjectType type) {
  Actor* player = m_run.Player();
  if (BattleView* view = View()) view->SetItemEffect(type, true, !(player && player->IsInvincible()));
  if (type == ActorBase::ObjectType::coin)
    PlayCoinSound();
  else
    SoundManager::Instance()->Play("get_item");
}

void BattleManager::OnGetGoodsFinish(ActorBase::ObjectType type, const heroRow* heroData, const itemRow* itemData) {
  // A coin or box that reaches its counter during the death sequence is not credited.
  if (m_run.isDieProcess) return;
  if (type == ActorBase::ObjectType::box && heroData) m_run.stageBoxList.push_back(heroData->id);
  if (type == ActorBase::ObjectType::coin && itemData) {
    Actor* player = m_run.Player();
    // The gold-up state is read when the coin arrives, not when it was touched. An item worth 5
    // then pays 10.
    AddGold(itemData->value1 * (player && player->IsGoldUp() ? 2 : 1));
  }
  if (BattleView* view = View()) view->RefreshTop();
}

// The total stops at 0: taking 5 from 3 coins leaves 0. stageGoldValue is kept equal to
// stageGoldCount here, so coins should be changed through this method only.
void BattleManager::AddGold(int value) {
  int sum = m_run.stageGoldCount + value;
  m_run.stageGoldCount = sum < 0 ? 0 : sum;
  m_run.stageGoldValue = m_run.stageGoldCount;
}

void BattleManager::AddBox(int hero_id) { m_run.stageBoxList.push_back(hero_id); }

int BattleManager::TakeMolePenalty() {
  // Rounded down: at a rate of 10 %, 57 coins lose 5 and 52 remain, while fewer than 10 coins lose
  // nothing.
  int penalty = int(std::floor(Actor::MolePenalty * float(m_run.stageGoldValue)));
  AddGold(-penalty);
  if (BattleView* view = View()) view->RefreshTop();
  return penalty;
}

// The fraction is cut off: a factor of 0.01 and a score of 1250 give 12 coins. Without a parameter
// row the bonus is 0.
int BattleManager::GetBonusCoin() const {
  const game_parameterRow* p = Params();
  return p ? int(p->factor_score * float(m_run.stageScore)) : 0;
}

bool BattleManager::DestroyObjectProcess(int feverValue) {
  m_run.feverPoint += feverValue;
  const game_parameterRow* p = Params();
  // Without a parameter row, or with a fever_max of 0 or less, the gauge never fires and the
  // points just add up.
  if (!p || p->fever_max <= 0 || m_run.feverPoint < p->fever_max) return false;
  // Points beyond the maximum are dropped: with a maximum of 100, adding 10 to 95 leaves 0, not 5.
  m_run.feverPoint = 0;
  return true;
}

void BattleManager::OnFeverDash() {
  Actor* player = m_run.Player();
  if (BattleView* view = View()) {
    view->SetItemEffect(ActorBase::ObjectType::power_up, true, !(player && player->IsInvincible()));
    view->SetFeverEffect(true);
  }
  // Set outside the view check, so the run is in fever time even when there is no screen to show
  // it.
  m_run.isFeverTime = true;
}

void BattleManager::SetEndOfPowerDash(bool value, bool forceQuit) {
  m_run.isFeverTime = value;
  // A forced quit changes the flag but plays no lane effects. Otherwise one effect appears at the
  // x of each lane, at height 0 instead of the lane's own y.
  if (forceQuit) return;
  for (const Vec3& lane : lane_pos) EffectManager::Instance()->PlayEffect("Effect/PowerDash1", Vec3{lane.x, 0, 0});
}

void BattleManager::DestroyAllObtascle() {
  // The index moves on only when nothing was erased, since erasing shifts the next actor into the
  // current place. Entries that are empty or not on the enemy team are stepped over.
  for (size_t i = 0; i < actorList.size();) {
    auto* enemy = dynamic_cast<EnemyActor*>(actorList[i].Get());
    if (!enemy || enemy->Team != ActorBase::TeamType::enemy) {
      ++i;
      continue;
    }
    ActorBase::ObjectType t = enemy->ObjType();
    if (t == ActorBase::ObjectType::obtascle_static || t == ActorBase::ObjectType::obtascle_broken) {
      // The effect is played before the destruction, because it needs the obstacle's position and
      // hero row.
      if (const heroRow* hero = enemy->HeroData(); hero && !hero->get_effect.empty())
        EffectManager::Instance()->PlayEffect(hero->get_effect, enemy->transform()->position());
      enemy->Release();
      GameObject::Destroy(enemy->gameObject());
      actorList.erase(actorList.begin() + long(i));
      continue;
    }
    // A mole is hit only while alive, so one already beaten is not hit twice. It stays in the
    // list.
    if (t == ActorBase::ObjectType::event_1 && enemy->State() == EnemyActor::EnemyState::alive) enemy->RunBeat(true);
    ++i;
  }
}

void BattleManager::CheckAllCoinObject() {
  for (const Ref<ActorBase>& ref : actorList) {
    ActorBase* a = ref.Get();
    if (a && a->Team == ActorBase::TeamType::enemy && a->ObjType() == ActorBase::ObjectType::coin) a->CheckObject();
  }
}

// The score is recomputed from the totals each time instead of being added to, so repeated calls
// do no harm. With 10 normal and 4 perfect breaks, factor_perfect 2, factor_destroy 50, 300 m,
// factor_distance 1 and a housing scale of 1.5: ((10 + 8) x 50 + 300) x 1.5 = 1800. Without a
// parameter row the last score stays.
void BattleManager::UpdateCurrentScore() {
  const game_parameterRow* p = Params();
  if (!p) return;
  HousingManager* housing = HousingManager::Instance();
  float scale = housing ? housing->ScoreScale() : 1.0f;
  float score =
      ((m_run.destroyedNormalObjCount + m_run.destroyedPerfectObjCount * p->factor_perfect) * p->factor_destroy +
       m_run.movedDistance * p->factor_distance) *
      scale;
  m_run.stageScore = int(score);
}

void BattleManager::CountBreak(bool perfect) {
  if (perfect)
    m_run.destroyedPerfectObjCount += 1;
  else
    m_run.destroyedNormalObjCount += 1;
}

void BattleManager::StartDieProcess() {
  PlayDeathImpact();
  coDie = StartTask(coReplayBattleProcess());
}

Task BattleManager::coReplayBattleProcess() {
  m_run.isDieProcess = true;
  MapController* map = m_run.Map();
  // Must be read before the speed is set to 0, because RestartProcess restores this value after a
  // revive.
  m_run.prevDistanceSpeed = map ? map->DistanceSpeed() : 0;
  SetDistanceSpeed(0);
  co_await WaitSeconds{DieDelay};
  if (View()) CheckReplayBattle(false);
}

// Ends in either a revive offer or the result popup. If no retry is possible, the extra lives are
// set to 0, which ends the loop and falls through to the result. A cleared stage skips the loop
// entirely.
void BattleManager::CheckReplayBattle(bool isClear) {
  while (m_run.isHasExtraLife > 0 && !isClear) {
    if (AdsManager::Instance()->CheckRetryChance()) {
      Ref<BattleManager> self(this);
      if (BattleView* view = View())
        view->ShowReviveOffer([self](int reply) {
          if (BattleManager* b = self.Get()) b->OnReviveReply(reply);
        });
      return;
    }
    m_run.isHasExtraLife = 0;
  }
  BattleResultData data;
  data.TotalScore = m_run.stageScore;
  data.BonusCoin = GetBonusCoin();
  // The bonus is already contained in GetCoin: 120 collected coins and a bonus of 12 give 132.
  data.GetCoin = m_run.stageGoldValue + data.BonusCoin;
  data.Distance = int(std::floor(m_run.movedDistance));
  if (BattleView* view = View()) view->PopupBattleResult(data, m_run.isClearStage);
}

void BattleManager::OnReviveReply(int reply) {
  if (reply == 0) {
    // With no lives left, the call below cannot offer again and goes straight to the result.
    m_run.isHasExtraLife = 0;
    CheckReplayBattle(false);
    return;
  }
  Ref<BattleManager> self(this);
  // The first callback only notes that the reward was earned. The second starts coRewardRetry,
  // which decides between a revive and another offer.
  AdsManager::Instance()->RunIngameRetryAds(
      [self] {
        if (BattleManager* b = self.Get()) b->m_run.isGetRewardAds = true;
      },
      [self] {
        if (BattleManager* b = self.Get()) b->coRetry = b->StartTask(b->coRewardRetry());
      });
}

Task BattleManager::coRewardRetry() {
  co_await WaitSeconds{0.1f};
  // Read after the short wait, so a reward reported up to then still counts. It is cleared at
  // once, so that the next advertisement must earn its own revive.
  if (m_run.isGetRewardAds) {
    m_run.isGetRewardAds = false;
    m_run.isHasExtraLife -= 1;
    m_run.revivesUsed += 1;
    RestartProcess();
    if (MissionManager* missions = MissionManager::Instance())
      missions->ExecuteMission(int(MissionManager::MissionType::retry), 1, true);
    AnalyticsManager::Instance()->Log("ads_retry");
    co_return;
  }
  co_await coCancelRetry();
}

Task BattleManager::coCancelRetry() {
  co_await EndOfFrame{};
  // If the death sequence has ended by the end of the frame, the attempt is dropped without
  // costing a life.
  if (!m_run.isDieProcess) co_return;
  // An advertisement without a reward also uses up a life: 3 becomes 2 and the offer may return,
  // while 1 becomes 0 and the result is shown.
  m_run.isHasExtraLife -= 1;
  CheckReplayBattle(false);
}

// The player has to leave its dead state before isDieProcess is cleared. Otherwise the spawn loop
// would see a dead player with no sequence running and start the death again.
void BattleManager::RestartProcess() {
  if (Actor* player = m_run.Player()) {
    player->SetState(Actor::ActionState::blink);
    player->SetAnimatorFlag("isDead", false);
  }
  SetDistanceSpeed(m_run.prevDistanceSpeed);
  m_run.isDieProcess = false;
  SoundManager::Instance()->Play("gem_action_restart");
}

void BattleManager::ForceQuitProcesse() {
  if (BattleView* view = View()) view->ForceQuitEffect();
}

void BattleManager::ClearStageCallback() {
  // The flag is set by coClearProcess, so a second report after the clear has begun does nothing.
  if (m_run.isClearStage) return;
  SetDistanceSpeed(0);
  coClear = StartTask(coClearProcess());
}

Task BattleManager::coClearProcess() {
  // The victory state also tells the spawn loop to finish, so no death can be started from there
  // during the clear sequence.
  if (Actor* player = m_run.Player()) player->SetState(Actor::ActionState::victory);
  m_run.isClearStage = true;
  ForceQuitProcesse();
  SoundManager::Instance()->Play("gem_Complete_event_01");
  co_await WaitSeconds{0.5f};
  GameLabelObject::Create(Vec3::Zero(), "CLEAR", GameLabelObject::EffecType::rainbow, 120, 2.0f);
  co_await WaitSeconds{3.0f};
  bool hard = !currentStageList.empty() && currentStageList.front()->difficulty == 0;
  MissionManager::MissionType type =
      hard ? MissionManager::MissionType::hard_stage_clear : MissionManager::MissionType::normal_stage_clear;
  if (MissionManager* missions = MissionManager::Instance())
    missions->ExecuteMission(int(type), m_currentStageIndex, 1, true);
  // Passing true rules out a revive offer, whatever lives are left. The local save follows after
  // the result has been requested.
  CheckReplayBattle(true);
  if (AccountManager* account = AccountManager::Instance()) account->LocalSaveData();
}

bool BattleManager::IsTalkBoxShown() const {
  BattleView* view = View();
  return view && view->IsTalkBoxShown();
}

void BattleManager::RaiseTutorialEvent(int eventType) {
  // Stored even without a view, since isTutorialForce reads it: events 1 to 4 count as forced
  // until EndTutorialEvent sets the value back to 0.
  m_run.TutorialEventType = eventType;
  if (BattleView* view = View()) {
    view->ShowInGameTalkBox(eventType);
    view->SetTutorialEvent(eventType);
  }
}
