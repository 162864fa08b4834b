#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/TimeHolds.h"
#include "run/ActorBase.h"
#include "run/BattleResultData.h"
#include "run/PatternSpawner.h"
#include "run/RunState.h"

class Actor;
class BattleView;
class EnemyActor;
class GameObject;
class MapController;
struct heroRow;
struct itemRow;
struct stageRow;
struct stage_balanceRow;

// Runs one play of one stage: builds the map and the player, starts the
// scrolling, turns time into distance and score, spawns the stage's
// patterns, counts coins, boxes and fever points, handles the hit stop,
// death and revive, the clear and the result, and tears it all down.
// Reaches the game screen through BattleView (each call skipped without one).
//
// A run, frame by frame (scaled time, task phase):
//   InitializeBattle   map and player from the pool, scrolling starts
//   +3 s               spawn loop starts, the player follows its lane, cbEnd
//   every frame        distance += 2 x dt x TotalSpeed; score; markers; spawn step
//   player dead        isDieProcess, map stops; 1 s later revive offer or result
//   rows used up       finish line rises; its arrival clears the stage
//   TermiateBattle     every object of the run goes back to the pool
//
// The run's state (RunState) is begun by InitializeBattle (or BeginRun) and
// ended by TermiateBattle (or EndRun); outside a run CurrentRun() is null.
class BattleManager : public MonoSingleton<BattleManager> {
 public:
  using BattleResultData = ::BattleResultData;

  static constexpr float meterForSecond = 2.0f;  // metres per second at total speed 1
  static constexpr float PowerUpScale = 8.0f;    // map speed factor of a power dash
  static constexpr int MaxAdsRetryCount = 3;
  static constexpr float BattleStartDelay = 3.0f;     // seconds of scaled time
  static constexpr float DistanceMarkerStep = 50.0f;  // metres
  static constexpr float DieDelay = 1.0f;             // seconds before the revive offer
  static constexpr int TutorialStage = 1;
  static constexpr int ReviewStage = 10201;
  static constexpr int EndingEventType = 1000;
  static constexpr int PostEndingEventType = 2000;
  static constexpr const char* PlayerTemplate = "Char/Move/player_move";
  static constexpr const char* DefaultMap = "Map/BattleMap01";
  static constexpr const char* DistanceLabelTemplate = "UI/Prefab/DistanceLabel";
  static constexpr const char* FinishLineTemplate = "Char/Etc/FinishLine";

  // The run in progress, or null (no manager, or no run begun). Creates nothing.
  static const RunState* CurrentRun();

  // The stage to play; set by the boot routine, the lobby and --stage; kept between runs.
  int CurrentStageIndex() const { return m_currentStageIndex; }
  void SetCurrentStageIndex(int index) { m_currentStageIndex = index; }
  // Seed of the next run's random generator; without it the run draws its
  // seed from the shared generator (itself seeded by --seed).
  void SetNextRunSeed(uint64_t seed) { m_nextSeed = seed; }

  // Prepares and starts a run of CurrentStageIndex; `cbEnd` once it is live
  // (after the start sequence). Missing stage or balance rows: nothing is
  // built and `cbEnd` is never called (logged).
  void InitializeBattle(std::function<void()> cbEnd);
  // Ends the run and returns or destroys every object of it. Safe at any
  // phase, also during the start sequence (then `cbEnd` is never called).
  void TermiateBattle();
  // Begins the run state around an existing map and player (InitializeBattle
  // does this with the objects it builds; map galleries and tests of single
  // movers use it directly). Any previous run state is dropped.
  void BeginRun(MapController* map, Actor* player);
  // Ends the run state only; objects are left alone.
  void EndRun();
  bool IsRunning() const { return m_running; }

  // Readable state of the run (zero outside one).
  float MeterForSecond() const { return meterForSecond; }
  // Every live actor of the run: the player first, then spawned objects.
  const std::vector<Ref<ActorBase>>& Actors() const { return actorList; }
  Actor* Player() const { return m_run.Player(); }
  MapController* GetMapController() const { return m_run.Map(); }
  float TotalSpeed() const { return m_run.TotalSpeed(); }
  float CurrentDistance() const { return m_run.currentDistance; }
  float MovedDistance() const { return m_run.movedDistance; }
  int PerfectCount() const { return int(m_run.destroyedPerfectObjCount); }
  int NormalCount() const { return int(m_run.destroyedNormalObjCount); }
  int AdsReviveCount() const { return 0; }
  int ExtraLifeCount() const { return m_run.isHasExtraLife; }
  int RevivesUsed() const { return m_run.revivesUsed; }
  int StageGoldCount() const { return m_run.stageGoldCount; }
  int StageGoldValue() const { return m_run.stageGoldValue; }
  int StageBoxCount() const { return int(m_run.stageBoxList.size()); }
  const std::vector<int>& StageBoxList() const { return m_run.stageBoxList; }
  int StageScore() const { return m_run.stageScore; }
  int FeverPoint() const { return m_run.feverPoint; }
  bool IsFeverTime() const { return m_run.isFeverTime; }
  bool IsClearStage() const { return m_run.isClearStage; }
  bool IsDieProcess() const { return m_run.isDieProcess; }
  bool IsFinishing() const { return m_run.isFinishing; }
  int TutorialEventType() const { return m_run.TutorialEventType; }
  uint64_t RunSeed() const { return m_run.seed; }
  // The game speed (percent) this run plays at, taken from the accessibility
  // options when it began and held as the time scale's GameSpeed claim
  // until it ends; 100 between runs.
  int RunSpeedPercent() const { return m_speedPercent; }
  bool isTutorial() const { return m_currentStageIndex == TutorialStage; }
  bool isTutorialForce() const { return m_run.TutorialEventType >= 1 && m_run.TutorialEventType <= 4; }
  bool IsReviewStage() const { return m_currentStageIndex == ReviewStage; }
  // The stage's first row carries event_type 1000.
  bool IsEndingStage() const;
  static bool IsTutorialEvent(int event_type) {
    return event_type != 0 && event_type != EndingEventType && event_type != PostEndingEventType;
  }
  // Distance markers and the finish line on the field.
  const std::vector<Ref<GameObject>>& BattleObjects() const { return battleObjList; }
  // What every distance marker of the run read, in order.
  const std::vector<int>& Markers() const { return m_run.markers; }
  const std::vector<const stageRow*>& CurrentStageList() const { return currentStageList; }
  const std::vector<const stage_balanceRow*>& CurrentStageBalanceList() const { return currentStageBalanceList; }
  // The run's one random generator: every draw of a run goes through it.
  RandomGenerator& RunRandom() { return m_random; }

  // Lane centres: (-2.2, 3.4), (0, 3.4), (2.2, 3.4); indexes outside 0..2 are clamped.
  static Vec3 GetLanePos(int index);
  // The map's instant speed factor (attack, power dash).
  void SetMapSpeed(float value);
  // The map's distance speed (capped by the map at max_map_speed).
  void SetDistanceSpeed(float value);
  // Places hero `enemyId` in lane `slotNumber`; an unknown id is logged and
  // leaves the lane empty. The spawned actor, or null.
  EnemyActor* SpawnEnemy(int slotNumber, int enemyId, float offsetY);
  // Releases `actor` and takes it off the list; nothing for an actor not listed.
  void DeleteActor(ActorBase* actor);
  // Takes a distance marker or the finish line off the list and back to the pool.
  void DeleteBattleObj(GameObject* obj);
  // Hit stop: the hit-stop hold (time scale 0) for `timeValue` seconds of
  // unscaled time, then a shake. Overlapping hit stops share the hold, and
  // the first to end releases it. They end with the run (TermiateBattle).
  void StopTime(float timeValue);
  // Forwards to the view; nothing while screen motion is off (ScreenMotion).
  void CameraShake(float timeScale);
  void PlayCoinSound();
  // At the contact with a pickup: the item effect and the pickup sound.
  void OnGetGoods(ActorBase::ObjectType type);
  // When a collected coin or box has flown to its counter: pays it.
  void OnGetGoodsFinish(ActorBase::ObjectType type, const heroRow* heroData, const itemRow* itemData);
  // Coins, not below 0 (a negative value takes coins away).
  void AddGold(int value);
  void AddBox(int hero_id);
  // The mole penalty: floor(10% of the run's coins) taken away; the amount.
  int TakeMolePenalty();
  int GetBonusCoin() const;
  // Adds fever points; true (and the gauge back to 0) when it reached fever_max.
  bool DestroyObjectProcess(int feverValue);
  void OnFeverDash();
  void SetEndOfPowerDash(bool value, bool forceQuit);
  // Clears the obstacles on the field (end of a power dash); moles are hit, pickups stay.
  void DestroyAllObtascle();
  void CheckAllCoinObject();
  void UpdateCurrentScore();
  // Counts a break by the player's attack (perfect or normal).
  void CountBreak(bool perfect);
  // Revive offer while any is left and the stage is not cleared; else the result.
  void CheckReplayBattle(bool isClear);
  void ForceQuitProcesse();
  // The finish line has reached the player.
  void ClearStageCallback();
  // Revive: the player blinks, the map moves again.
  void RestartProcess();
  // The game screen saw the move a tutorial event asked for.
  void EndTutorialEvent() { m_run.TutorialEventType = 0; }
  // Raises tutorial event `eventType` (a stage row's event): talk box, control highlight.
  void RaiseTutorialEvent(int eventType);
  // The screen shows the tutorial talk box (false without a screen).
  bool IsTalkBoxShown() const;
  void SetCheatDistance(float value) { m_run.currentDistance = value; }
  void OnGetEvent(ActorBase::ObjectType) {}
  void OnGetEnemyDestroyEvent(ActorBase::ObjectType, int) {}
  void OnAndroidEscape() {}
  // Reply of the revive offer: non-zero watches the advertisement, 0 declines.
  void OnReviveReply(int reply);

 protected:
  void OnDestroy() override;

 private:
  const stageRow* FindStageRow(float distance) const;
  Task coBattleStartProcess(std::function<void()> cb);
  Task coRespawnProcess();
  Task coReplayBattleProcess();
  Task coClearProcess();
  Task coStopTime(float timeValue);
  Task coRewardRetry();
  Task coCancelRetry();
  void StepDistance();
  void CheckDistanceMarker();
  void PlaceFinishLine();
  void StartDieProcess();
  // The crash, on the frame the player died: a shake and a flash; while
  // screen motion is off, the view's soft fade instead.
  void PlayDeathImpact();
  static BattleView* View();

  static constexpr std::array<Vec3, 3> lane_pos = {Vec3{-2.2f, 3.4f, 0}, Vec3{0, 3.4f, 0}, Vec3{2.2f, 3.4f, 0}};

  int m_currentStageIndex = 0;
  int maxEnemyCount = 3;  // running counter for spawned objects' names; never reset
  std::optional<uint64_t> m_nextSeed;
  bool m_running = false;
  RunState m_run;
  RandomGenerator m_random;
  PatternSpawner m_spawner;
  std::vector<Ref<ActorBase>> actorList;  // the player first; destroyed by TermiateBattle or DeleteActor
  std::vector<Ref<GameObject>> battleObjList;
  std::vector<const stageRow*> currentStageList;
  std::vector<const stage_balanceRow*> currentStageBalanceList;
  Ref<GameObject> mapObject;
  Ref<GameObject> bgTrailObj, bgEnvironmentObj;
  std::function<void()> cbInitEnd;
  TaskHandle coSpawnProcess, coBattleStart, coDie, coClear, coRetry;
  std::vector<TaskHandle> coHitStops;  // the hit stops still running may be several
  TimeHolds::Scoped m_speedHold;
  int m_speedPercent = 100;
};
