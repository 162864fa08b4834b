// Resident memory of the game, headless at 720x1280 in the software
// renderer, fixed step (figures only; goal 80 MB at every screen, flat over
// a long run):
//   per screen   peak RSS of a launch of the executable that shows one
//                screen (--show-screen, 600 frames) or a rendered,
//                autoplayed run (--stage), each from a fresh data folder,
//                first and second launch (the second decodes kept rasters)
//   long run     RSS after each minute of game time of one session of
//                rendered, autoplayed runs (result, lobby, the next run),
//                BENCH_MINUTES long (default 20), with the texture cache's
//                count and pixels (BENCH_LONG_ONLY=1: this part only)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/render/TextureCache.h"
#include "run/BattleManager.h"
#include "tools/AutoPlayer.h"
#include "ui/ScreenManager.h"

extern char** environ;

namespace {
constexpr int Stage = 10101;

// Peak RSS in MB of one run of the executable with `args`; -1 if it failed.
double PeakOfLaunch(const std::vector<std::string>& args) {
  std::vector<std::string> all = {std::string(GAME_PACKAGE_DIR) + "/game"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(usage.ru_maxrss) / 1024.0;  // kB
}

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
  return -1;
}

// Starts a new peak (VmHWM) from the current RSS.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void PerScreen() {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"intro", {"--frames", "600"}},
      {"title", {"--show-screen", "Title", "--frames", "600"}},
      {"lobby", {"--show-screen", "Lobby", "--frames", "600"}},
      {"ending", {"--show-screen", "Ending", "--frames", "600"}},
      {"run 10101", {"--stage", "10101", "--autoplay", "--frames", "3600"}},
  };
  std::printf("peak RSS per screen (MB)      first launch  second launch\n");
  for (const Case& c : cases) {
    const auto dir = std::filesystem::temp_directory_path() / ("game-bench-memory-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<std::string> args = {"--headless", "--fixed-step", "--seed", "1", "--data-dir", dir.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const double first = PeakOfLaunch(args), second = PeakOfLaunch(args);
    std::printf("  %-26s %12.1f %14.1f\n", c.name, first, second);
    std::filesystem::remove_all(dir);
  }
}

void LongRun() {
  const char* env = std::getenv("BENCH_MINUTES");
  const int minutes = env ? std::max(1, std::atoi(env)) : 20;
  const long framesPerMinute = 60 * 60;
  std::printf("RSS over %d minutes of rendered runs of stage %d in one session (run, result, lobby, run, ...)\n",
              minutes, Stage);
  std::printf("  minute  runs  RSS MB  peak in the minute  textures  texture MB\n");
  EngineOptions o = BenchOptions("memory");
  o.hasSeed = true;
  o.seed = 1;
  LaunchOptions& launch = LaunchOptions::Get();
  launch = LaunchOptions{};
  launch.stage = Stage;
  launch.autoplay = true;
  Engine engine(o);
  Game::InstallEarlySystems(engine);
  if (!engine.Init()) return;
  Game::Install(engine, launch);
  AutoPlayer::Install(engine);
  BattleManager::Instance()->SetNextRunSeed(1);
  Game::Start();
  ResetPeak();
  int runs = 1;
  bool asked = false;
  for (long frame = 1; frame <= minutes * framesPerMinute && !engine.quitRequested(); ++frame) {
    engine.Step();
    BattleManager* bm = BattleManager::Instance();
    ScreenManager* screens = ScreenManager::Instance();
    // Once the first run is live the session goes on past its end: to the
    // lobby, from where the next run starts.
    if (launch.stage != 0 && bm->IsRunning()) launch.stage = 0;
    const bool inLobby = screens->current() && screens->current() == screens->Get(ScreenState::Lobby);
    if (inLobby && !asked) {
      bm->SetCurrentStageIndex(Stage);
      bm->SetNextRunSeed(uint64_t(++runs));
      screens->Set(ScreenState::Game);
      asked = true;
    }
    if (!inLobby) asked = false;
    if (frame % framesPerMinute == 0) {
      std::printf("  %6ld  %4d  %6.1f  %18.1f  %8zu  %10.1f\n", frame / framesPerMinute, runs, StatusMb("VmRSS"),
                  StatusMb("VmHWM"), TextureCache::textureCount(), double(TextureCache::textureBytes()) / (1 << 20));
      ResetPeak();
    }
    std::fflush(stdout);
  }
}
}  // namespace

int main() {
  if (!std::getenv("BENCH_LONG_ONLY")) PerScreen();
  LongRun();
  return 0;
}
