// The boot-time table load on the shipped package: the catalogue read, the
// tables bundle opened, all eighteen tables parsed and grouped. Figures only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchOptions.h"
#include "data/TableManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "resources/ResourceManager.h"

namespace {

Engine& SharedEngine() {
  static Engine* engine = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineOptions o = BenchOptions("tables");
    auto* e = new Engine(o);  // lives for the process, like the game's
    if (!e->Init()) std::abort();
    Log::SetEnabled(false);
    return e;
  }();
  return *engine;
}

// Runs TableManager::Initialize to its end on a fresh registry; returns success.
bool LoadTables(Engine& engine, GameObject* owner) {
  TableManager::DestroyInstanceForTests();
  bool done = false, ok = false;
  owner->StartTask(TableManager::Instance()->Initialize([&](bool result) {
    ok = result;
    done = true;
  }));
  for (int i = 0; i < 600 && !done; ++i) engine.Step();
  return ok;
}

// Everything from a cold catalogue: a new asset manager (list read, bundle
// opened) and a new registry per iteration.
void BM_BootTableLoad(benchmark::State& state) {
  Engine& engine = SharedEngine();
  GameObject* owner = GameObject::Create("bench");
  size_t rows = 0;
  for (auto _ : state) {
    if (ResourceManager::IsInstanceExists()) GameObject::DestroyImmediate(ResourceManager::Instance()->gameObject());
    const auto start = std::chrono::steady_clock::now();
    ResourceManager::Instance();
    if (!LoadTables(engine, owner)) {
      state.SkipWithError("the table load failed (is the shipped content in the package?)");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    rows = 0;
    for (const LoadSheetData& d : TableManager::Instance()->tableList()) rows += d.tableList->RowCount();
  }
  state.counters["rows"] = double(rows);
}

// The parse and group part alone: the bundle is already open.
void BM_TablesParseAndGroup(benchmark::State& state) {
  Engine& engine = SharedEngine();
  GameObject* owner = GameObject::Create("bench");
  ResourceManager::Instance();
  LoadTables(engine, owner);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!LoadTables(engine, owner)) {
      state.SkipWithError("the table load failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

BENCHMARK(BM_BootTableLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesParseAndGroup)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
