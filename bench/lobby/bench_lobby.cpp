// The lobby on the real game, headless at 720x1280 in the software renderer:
// the game boots into the lobby, a stage row is tapped, the built-in player
// plays the run of stage 10101 and closes its result, and the lobby loads
// again behind the fade; then the stage list opens.
//   BM_LobbyStageListFrame   one rendered lobby frame with the whole stage
//                            list open                         goal 1.5 ms
// and, as counters of the same benchmark, the way there:
//   load_ms         busy time of the lobby's loading frames, from the frame it
//                   becomes the current screen to the one it is entered
//                                                              goal 50 ms
//   worst_frame_ms  the longest frame from the result's close until the fade
//                   has uncovered the lobby                    goal 20 ms
// Figures only; on a shared machine times swing with its load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchOptions.h"
#include "account/AccountManager.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "lobby/LobbyScreen.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "run/BattleManager.h"
#include "tools/AutoPlayer.h"
#include "ui/FadeLoading.h"
#include "ui/ScreenManager.h"
#include "ui/UIPopupManager.h"

namespace {

constexpr int Stage = 10101;
constexpr int MaxFrames = 60 * 60 * 6;  // the stage ends well within six minutes

std::unique_ptr<Engine> StartRun() {
  EngineOptions o = BenchOptions("lobby");
  std::filesystem::remove_all(o.dataDir);
  o.hasSeed = true;
  o.seed = 1;
  o.log = std::getenv("BENCH_LOG") != nullptr;
  LaunchOptions& launch = LaunchOptions::Get();
  launch = LaunchOptions{};
  launch.showScreen = "Lobby";
  auto engine = std::make_unique<Engine>(o);
  Game::InstallEarlySystems(*engine);
  if (!engine->Init()) return nullptr;
  Game::Install(*engine, launch);
  // A player whose account knows every stage (the lobby's gallery skips the
  // tutorial run that makes one): the whole list on every tab.
  std::string stages;
  for (int id : {10101, 10102, 10103, 10201, 10202, 10203, 10301, 10302, 10303, 10304, 20101})
    stages += (stages.empty() ? "" : ",") + std::string(R"({"stage_id":)") + std::to_string(id) + "}";
  Prefs::SetString(AccountManager::PrefUserData, R"({"user_data":{"stages":[)" + stages + "]}}");
  // The run's player only: it plays, answers the revive offer and closes the
  // result; nobody starts the next stage from the lobby.
  AutoPlayer::Install(*engine);
  BattleManager::Instance()->SetNextRunSeed(1);
  Game::Start();
  return engine;
}

// Steps until the lobby is the current screen and entered, at most until `limit`.
bool StepIntoLobby(Engine& engine, int& frame, int limit, bool& entered) {
  while (frame < limit && !(entered && FadeLoading::IsIdle())) engine.Step(), ++frame;
  return entered;
}

double StepMs(Engine& engine) {
  const auto t0 = std::chrono::steady_clock::now();
  engine.Step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LobbyStageListFrame(benchmark::State& state) {
  auto engine = StartRun();
  if (!engine) {
    state.SkipWithError("engine did not start");
    return;
  }
  bool entered = false;
  Log::SetSink([&entered](Log::Level, const std::string& line) {
    if (line.find("LobbyScreen: enter") != std::string::npos) entered = true;
  });
  int frame = 0;
  auto* first = StepIntoLobby(*engine, frame, 600, entered)
                    ? dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current())
                    : nullptr;
  if (!first) {
    Log::SetSink(nullptr);
    state.SkipWithError("the game did not boot into the lobby");
    return;
  }
  AccountManager::Instance()->Initialize();
  first->OnClickStage(Stage);
  UIPopupManager* popups = UIPopupManager::Instance();
  while (frame < MaxFrames && !popups->IsShow(PopupType::BattleResult)) engine->Step(), ++frame;
  while (frame < MaxFrames && popups->IsShow(PopupType::BattleResult)) engine->Step(), ++frame;
  if (frame >= MaxFrames) {
    Log::SetSink(nullptr);
    state.SkipWithError("the run did not reach its result");
    return;
  }
  entered = false;
  double loadMs = 0, worstMs = 0;
  int loadFrames = 0;
  LobbyScreen* lobby = nullptr;
  while (frame < MaxFrames && !(entered && FadeLoading::IsIdle())) {
    const bool loading = !entered && dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current());
    const double ms = StepMs(*engine);
    ++frame;
    worstMs = std::max(worstMs, ms);
    if (loading) loadMs += ms, ++loadFrames;
  }
  Log::SetSink(nullptr);
  lobby = dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current());
  if (!lobby || !entered) {
    state.SkipWithError("the lobby did not load");
    return;
  }
  lobby->GameStart();
  for (int i = 0; i < 120; ++i) engine->Step();  // the list's rows rasterised and settled
  for (auto _ : state) engine->Step();
  state.counters["load_ms"] = loadMs;
  state.counters["load_frames"] = loadFrames;
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["stage_rows"] = double(lobby->StageRows().size());
  engine->Shutdown();
}
BENCHMARK(BM_LobbyStageListFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
