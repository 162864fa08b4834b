#pragma once

#include <string>

#include "RunFixture.h"
#include "data/TableManager.h"
#include "platform/TimeHolds.h"
#include "platform/physics/PhysicsLayers.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "run/EnemyActor.h"
#include "run/MapController.h"

// A run's world: the headless engine with physics and the run's template
// types (RunFixture), a fresh table registry holding every shipped run table
// plus whatever rows a test adds (AddRows before Groups), and helpers that
// start a run and step it. There is no game screen: the run's calls to it
// are skipped, as in any run without one.
class BattleFixture : public RunFixture {
 protected:
  void SetUp() override {
    TableManager::DestroyInstanceForTests();
    RunFixture::SetUp();
    PhysicsLayers::DefineGameLayers();
    TableManager* t = TableManager::Instance();
    LoadTable("heroFile", t->heroList);
    LoadTable("itemFile", t->itemList);
    LoadTable("game_itemFile", t->game_itemList);
    LoadTable("stageFile", t->stageList);
    LoadTable("stage_balanceFile", t->stage_balanceList);
    LoadTable("patternFile", t->patternList);
    LoadTable("stage_rewardFile", t->stage_rewardList);
    LoadTable("costume_nameFile", t->costume_nameList);
    LoadTable("soundFile", t->soundList);
  }
  void TearDown() override {
    TimeHolds::Reset();
    RunFixture::TearDown();
    TableManager::DestroyInstanceForTests();
  }

  // Rows in the table's own dialect, added to (or replacing rows of) `list`.
  template <class List>
  static void AddRows(List& list, const std::string& text) {
    ASSERT_FALSE(list.SetRow(text).has_value()) << text;
  }
  // Builds the group indexes; call once, after the last AddRows.
  static void Groups() { TableManager::Instance()->InitializeGroup(); }

  BattleManager* battle() { return BattleManager::Instance(); }
  Actor* player() { return battle()->Player(); }

  // Starts a run of `stage` with seed `seed` and steps past the start sequence.
  void StartRun(int stage, uint64_t seed = 1, bool skipStart = true) {
    battle()->SetCurrentStageIndex(stage);
    battle()->SetNextRunSeed(seed);
    battle()->InitializeBattle([this] { ++runLive; });
    if (skipStart) Step(int(BattleManager::BattleStartDelay * 60) + 2);
  }

  // The first live enemy named by hero id, or null.
  EnemyActor* FindEnemy(int heroId) {
    for (const auto& ref : battle()->Actors())
      if (auto* e = dynamic_cast<EnemyActor*>(ref.Get()))
        if (e->HeroData() && e->HeroData()->id == heroId) return e;
    return nullptr;
  }

  int runLive = 0;
};
