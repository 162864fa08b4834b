// The account's save and load on a full record (every stage group with
// progress, every mission chain, bought costumes, built house): what a save
// point costs the frame (the record serialised, stored, and the preferences
// handed to their writer thread; goal 0.2 ms) and what a launch's
// LocalLoadData costs (parse, rebuild of the derived lists, its save; goal
// 1 ms). Figures only.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchOptions.h"
#include "account/AccountManager.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

template <class List>
void LoadTable(const std::string& file, List& list) {
  std::string text;
  if (!Files::ReadFile(std::string(GAME_SOURCE_DIR) + "/assets/Bundles/Tables/" + file + ".txt", text,
                       Files::MaxContentBytes) ||
      list.SetRow(text).has_value())
    std::abort();
}

// One engine with the progression tables and a full record, for the whole process.
AccountManager* FullAccount() {
  static std::unique_ptr<Engine> engine;
  if (!engine) {
    Log::SetEnabled(false);  // information lines (the load logs the record it reads)
    engine = std::make_unique<Engine>(BenchOptions("account"));
    if (!engine->Init()) std::abort();
    TableManager* t = TableManager::Instance();
    LoadTable("stageFile", t->stageList);
    LoadTable("missionFile", t->missionList);
    LoadTable("housingFile", t->housingList);
    t->InitializeGroup();
    AccountManager::SetUp();
    AccountManager* a = AccountManager::Instance();
    a->Initialize();
    for (const ServerUserData::Stage& s : a->UserData().user_data.stages) {
      a->SetStageDistance(s.stage_id, 100'000 + s.stage_id);
      a->SetStageScore(s.stage_id, 9'000'000 + s.stage_id);
    }
    for (int id = 1; id <= 40; ++id) a->AddItem(1000 + id);
    for (int part = 1; part <= AccountManager::HousePartCount; ++part) a->SetHouseLevel(part, part);
    for (const char* token : {"coin", "gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6"})
      a->AddToken(token, 123'456'789);
    a->LocalSaveData();
    Prefs::Save();
  }
  return AccountManager::Instance();
}

void BM_LocalSaveData(benchmark::State& state) {
  AccountManager* a = FullAccount();
  for (auto _ : state) {
    a->AddCoin(1);  // a real change, so the preferences have something to hand off
    a->LocalSaveData();
    benchmark::DoNotOptimize(Prefs::SaveIfChanged());
  }
  Prefs::WaitForWrites();
  state.counters["record_bytes"] = double(a->UserData().ToJson().size());
}
BENCHMARK(BM_LocalSaveData)->Unit(benchmark::kMicrosecond);

// For comparison: the same save point waiting for the disk (both files
// written and flushed), as every frame that saved did before the writer thread.
void BM_LocalSaveDataWaitingForDisk(benchmark::State& state) {
  AccountManager* a = FullAccount();
  for (auto _ : state) {
    a->AddCoin(1);
    a->LocalSaveData();
    benchmark::DoNotOptimize(Prefs::Save());
  }
}
BENCHMARK(BM_LocalSaveDataWaitingForDisk)->Unit(benchmark::kMicrosecond);

void BM_ToJson(benchmark::State& state) {
  AccountManager* a = FullAccount();
  for (auto _ : state) benchmark::DoNotOptimize(a->UserData().ToJson());
}
BENCHMARK(BM_ToJson)->Unit(benchmark::kMicrosecond);

void BM_LocalLoadData(benchmark::State& state) {
  AccountManager* a = FullAccount();
  for (auto _ : state) a->LocalLoadData();
  Prefs::WaitForWrites();
}
BENCHMARK(BM_LocalLoadData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
