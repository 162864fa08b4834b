// A run's frame costs, on the real game (tables, templates, run controller,
// game screen, built-in player), headless at 720x1280 in the software
// renderer:
//   BM_RunFrame200Logic     one frame with 200 live actors, logic and physics
//                           only (nothing drawn)               goal 0.5 ms
//   BM_RunFrameRendered     one frame of an autoplayed run, drawn   goal 4 ms
//   BM_RunFrame200Rendered  the 200-actor field, drawn (the whole field on
//                           screen)                            goal 2.0 ms
//   BM_RunFrameHudLabels    a busy autoplayed run, drawn, with the HUD's three
//                           item timers running and in-run labels always on
//                           screen                             goal 1.0 ms
//   BM_AutoplayStage        a whole autoplayed 3-minute stage, nothing drawn,
//                           fixed step: wall time                < 3 s
// On a shared machine times swing with its load; the instructions of a
// loop do not (see InstructionCount.h; Engine::Step's inclusive count in
// callgrind_annotate, divided by the iterations, is a frame's figure).
// BENCH_LOG=1 prints the game's information lines (what the run did).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchOptions.h"
#include "InstructionCount.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "run/BattleManager.h"
#include "run/GameLabelObject.h"
#include "screens/GameScreen.h"
#include "tools/AutoPlayer.h"
#include "ui/ScreenManager.h"

namespace {

constexpr int Stage = 10101;
constexpr int LongStage = 10203;  // 700 m: about three minutes of play
constexpr int FieldActors = 200;

// The game booted straight into an autoplayed run of `stage`.
std::unique_ptr<Engine> StartRun(const std::string& name, int stage, bool render) {
  EngineOptions o = BenchOptions(name);
  std::filesystem::remove_all(o.dataDir);  // a first launch every time: same account, same run
  o.hasSeed = true;
  o.seed = 1;
  o.noRender = !render;
  o.log = std::getenv("BENCH_LOG") != nullptr;
  LaunchOptions& launch = LaunchOptions::Get();
  launch = LaunchOptions{};
  launch.stage = stage;
  launch.autoplay = true;
  auto engine = std::make_unique<Engine>(o);
  Game::InstallEarlySystems(*engine);
  if (!engine->Init()) return nullptr;
  Game::Install(*engine, launch);
  AutoPlayer::Install(*engine);
  // The run's own seed, whatever drew from the global generator before it
  // (boot and loading frames vary with what ran earlier in this process).
  BattleManager::Instance()->SetNextRunSeed(1);
  Game::Start();
  return engine;
}

// Steps until the run is live (its start sequence over), at most `frames`.
bool WaitForRun(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) {
    engine.Step();
    BattleManager* bm = BattleManager::Instance();
    if (bm->IsRunning() && bm->CurrentDistance() > 1) return true;
  }
  return false;
}

// Tops the field up to FieldActors, spread over the screen's height in the
// three lanes; the map crawls so they stay on screen.
void FillField() {
  BattleManager* bm = BattleManager::Instance();
  static const int Heroes[] = {101, 111, 201, 121, 202, 211};
  int i = 0;
  while (int(bm->Actors().size()) < FieldActors + 1 && i < 4 * FieldActors) {
    bm->SpawnEnemy(i % 3, Heroes[i % 6], -float(i % 60) * 0.2f);
    ++i;
  }
}

void FieldFrames(benchmark::State& state, bool render) {
  auto engine = StartRun(render ? "run-field-drawn" : "run-field", Stage, render);
  if (!engine || !WaitForRun(*engine, 600)) {
    state.SkipWithError("the run did not start");
    return;
  }
  BattleManager::Instance()->SetDistanceSpeed(0.05f);
  FillField();
  engine->Step();
  double actors = 0;
  {
    InstructionCount count(render ? "RunFrame200Rendered" : "RunFrame200Logic");
    for (auto _ : state) {
      engine->Step();
      state.PauseTiming();
      count.Pause();
      actors += double(BattleManager::Instance()->Actors().size());
      FillField();
      count.Resume();
      state.ResumeTiming();
    }
  }
  state.counters["live_actors"] = actors / double(state.iterations());
  engine->Shutdown();
}

void BM_RunFrame200Logic(benchmark::State& state) { FieldFrames(state, false); }
BENCHMARK(BM_RunFrame200Logic)->Unit(benchmark::kMillisecond);

void BM_RunFrame200Rendered(benchmark::State& state) { FieldFrames(state, true); }
BENCHMARK(BM_RunFrame200Rendered)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_RunFrameRendered(benchmark::State& state) {
  auto engine = StartRun("run-drawn", Stage, true);
  if (!engine || !WaitForRun(*engine, 600)) {
    state.SkipWithError("the run did not start");
    return;
  }
  for (int i = 0; i < 600; ++i) engine->Step();  // ten seconds in: a busy field
  double actors = 0;
  {
    InstructionCount count("RunFrameRendered");
    for (auto _ : state) {
      engine->Step();
      actors += double(BattleManager::Instance()->Actors().size());
    }
  }
  state.counters["live_actors"] = actors / double(state.iterations());
  engine->Shutdown();
}
BENCHMARK(BM_RunFrameRendered)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_RunFrameHudLabels(benchmark::State& state) {
  auto engine = StartRun("run-hud", Stage, true);
  if (!engine || !WaitForRun(*engine, 600)) {
    state.SkipWithError("the run did not start");
    return;
  }
  for (int i = 0; i < 600; ++i) engine->Step();  // ten seconds in: a busy field
  GameScreen* screen = ScreenManager::Instance()->Get<GameScreen>();
  if (!screen) {
    state.SkipWithError("no game screen");
    return;
  }
  int64_t frame = 0;
  // The same frames every time (a load-dependent count would cover other
  // parts of the run); the first 240 are warm-up: label and timer art is
  // rasterised once, on first use.
  auto busyFrame = [&] {
    if (frame % 240 == 0) {  // timers kept running (a power dash would change the run's speed)
      screen->SetItemEffect(ActorBase::ObjectType::shield, true, false);
      screen->SetItemEffect(ActorBase::ObjectType::coin_up, true, false);
      screen->SetItemEffect(ActorBase::ObjectType::magnet, true, false);
    }
    if (std::getenv("BENCH_NO_LABELS") == nullptr && frame % 20 == 0) {  // about three labels alive at a time
      const float x = float(frame / 20 % 3) * 2.2f - 2.2f;
      GameLabelObject::Create({x, 2.4f, 0}, frame % 40 ? "PERFECT!!" : "HIT!!",
                              frame % 40 ? GameLabelObject::EffecType::yellow : GameLabelObject::EffecType::red, 80,
                              1.0f);
    }
    ++frame;
  };
  for (int i = 0; i < 240; ++i) {
    busyFrame();
    engine->Step();
  }
  {
    InstructionCount count("RunFrameHudLabels");
    for (auto _ : state) {
      state.PauseTiming();
      count.Pause();
      busyFrame();
      count.Resume();
      state.ResumeTiming();
      engine->Step();
    }
  }
  engine->Shutdown();
}
BENCHMARK(BM_RunFrameHudLabels)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_AutoplayStage(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = StartRun("run-stage", LongStage, false);
    if (!engine) {
      state.SkipWithError("the engine did not start");
      return;
    }
    int64_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    float distance = 0;
    bool cleared = false;
    while (frames < 4 * 60 * 60 && engine->Step()) {
      ++frames;
      BattleManager* bm = BattleManager::Instance();
      if (bm->IsRunning()) {
        distance = bm->MovedDistance();
        cleared = bm->IsClearStage();
      }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["frames"] = double(frames);
    state.counters["game_seconds"] = Time::timeAsDouble();
    state.counters["distance_m"] = distance;
    state.counters["cleared"] = cleared ? 1 : 0;
    state.counters["wall_s"] = wall;
    engine->Shutdown();
  }
}
BENCHMARK(BM_AutoplayStage)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
