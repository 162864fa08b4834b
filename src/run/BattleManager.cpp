#include "run/BattleManager.h"

#include "run/Actor.h"
#include "run/EnemyActor.h"
#include "run/MapController.h"

const RunState* BattleManager::CurrentRun() { return singleton && singleton->m_running ? &singleton->m_run : nullptr; }

void BattleManager::BeginRun(MapController* map, Actor* player) {
  m_run = RunState{};
  m_run.map = map;
  m_run.player = player;
  m_running = true;
}

void BattleManager::EndRun() {
  m_running = false;
  m_run = RunState{};
}

bool BattleManager::IsEndingStage() const { return false; }
void BattleManager::InitializeBattle(std::function<void()>) {}
void BattleManager::TermiateBattle() { EndRun(); }
Vec3 BattleManager::GetLanePos(int index) { return lane_pos[size_t(index < 0 ? 0 : index > 2 ? 2 : index)]; }
void BattleManager::SetMapSpeed(float) {}
void BattleManager::SetDistanceSpeed(float) {}
EnemyActor* BattleManager::SpawnEnemy(int, int, float) { return nullptr; }
void BattleManager::DeleteActor(ActorBase*) {}
void BattleManager::DeleteBattleObj(GameObject*) {}
void BattleManager::StopTime(float) {}
void BattleManager::CameraShake(float) {}
void BattleManager::PlayCoinSound() {}
void BattleManager::OnGetGoods(ActorBase::ObjectType) {}
void BattleManager::OnGetGoodsFinish(ActorBase::ObjectType, const heroRow*, const itemRow*) {}
void BattleManager::AddGold(int) {}
void BattleManager::AddBox(int) {}
int BattleManager::GetBonusCoin() const { return 0; }
bool BattleManager::DestroyObjectProcess(int) { return false; }
void BattleManager::OnFeverDash() {}
void BattleManager::SetEndOfPowerDash(bool, bool) {}
void BattleManager::DestroyAllObtascle() {}
void BattleManager::CheckAllCoinObject() {}
void BattleManager::UpdateCurrentScore() {}
void BattleManager::CountBreak(bool) {}
void BattleManager::CheckReplayBattle(bool) {}
void BattleManager::ForceQuitProcesse() {}
void BattleManager::ClearStageCallback() {}
void BattleManager::RestartProcess() {}
void BattleManager::RaiseTutorialEvent(int) {}
void BattleManager::OnReviveReply(int) {}
void BattleManager::OnDestroy() {}
