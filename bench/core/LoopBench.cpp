// Per-frame cost of the frame loop with 1,000 active objects, each with one
// updating component and one running frame task.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "platform/Time.h"

namespace {

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * Time::deltaTime(); }
};

Task Bob(Transform* t) {
  float y = 0;
  while (true) {
    y += 0.01f;
    t->SetLocalPosition({0, y});
    co_await NextFrame{};
  }
}

std::unique_ptr<Engine> MakeEngine(int objects) {
  EngineOptions o = BenchOptions("loop");
  auto engine = std::make_unique<Engine>(o);
  engine->Init();
  for (int i = 0; i < objects; ++i) {
    GameObject* go = GameObject::Create("obj");
    auto* s = go->AddComponent<Spinner>();
    s->StartTask(Bob(go->transform()));
  }
  engine->Step();
  return engine;
}

// The game-logic phases of a frame: updates, tasks, late updates, destroys.
void BM_LogicPhases(benchmark::State& state) {
  auto engine = MakeEngine(int(state.range(0)));
  Scene& scene = engine->scene();
  uint64_t frame = 10;
  for (auto _ : state) {
    Time::BeginFrame(frame, Engine::FixedStep);
    scene.tasks().BeginFrame(++frame, Time::timeAsDouble(), Time::unscaledTimeAsDouble());
    scene.RunUpdates();
    scene.tasks().RunTaskPhase();
    scene.RunLateUpdates();
    scene.tasks().RunEndOfFrame();
    scene.FlushDestroys();
  }
  state.SetLabel("per frame");
}
BENCHMARK(BM_LogicPhases)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole Step(), including clearing and presenting the headless window.
void BM_WholeStep(benchmark::State& state) {
  auto engine = MakeEngine(int(state.range(0)));
  for (auto _ : state) engine->Step();
  state.SetLabel("per frame, software window 720x1280");
}
BENCHMARK(BM_WholeStep)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
