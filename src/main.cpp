// Parses the command line, starts the engine and hands it to the game (app/Game).
#include <cstdio>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/InputScript.h"
#include "platform/Prefs.h"
#include "services/HouseAdService.h"
#include "tools/AutoMenuPlayer.h"
#include "tools/AutoPlayer.h"
#include "tools/RunRecord.h"
#include "tools/RunRecorder.h"
#include "tools/RunReplayer.h"
#include "tools/UnansweredBoxWatch.h"

namespace {

// Reads the stored file only: no window, no boot, nothing created, renamed
// or written, even when the file is damaged.
int PrintPref(const EngineOptions& opt, const std::string& key) {
  std::string dir = opt.dataDir.empty() ? Files::AdoptEarlierDataDir(/*readOnly=*/true) : opt.dataDir;
  Prefs::SetReadOnly(true);
  Prefs::Load(dir);
  std::string text;
  if (!Prefs::Describe(key, text)) {
    std::fprintf(stderr, "game: no stored preference '%s' in %s\n", key.c_str(), Prefs::FilePath().c_str());
    return 1;
  }
  std::printf("%s\n", text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  EngineOptions opt;
  LaunchOptions& launch = LaunchOptions::Get();
  std::string text;
  switch (LaunchOptions::Parse(argc, argv, opt, launch, text)) {
    case LaunchOptions::ParseResult::Exit:
      std::fputs(text.c_str(), stdout);
      return 0;
    case LaunchOptions::ParseResult::Error:
      std::fprintf(stderr, "game: %s\nTry 'game --help' for the options.\n", text.c_str());
      return 2;
    case LaunchOptions::ParseResult::Run:
      break;
  }
  if (launch.printPref) return PrintPref(opt, launch.printPrefKey);

  // Read before the engine starts, so a bad script fails fast with its line.
  // What the frames use is static: in a browser page they run after main
  // has returned (Engine::Run).
  static InputScript script;
  if (!launch.script.empty()) {
    std::string error;
    if (!script.Load(launch.script, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 2;
    }
  }
  // A record names its stage and seeds and is played at the fixed step it was made at.
  static RunRecord replay;
  if (!launch.replay.empty()) {
    std::string error;
    if (!replay.Load(launch.replay, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 2;
    }
    launch.stage = replay.stage;
    opt.fixedStep = true;
    if (replay.hasEngineSeed) {
      opt.hasSeed = true;
      opt.seed = replay.engineSeed;
    }
  }

  // The content's default place is beside the executable, wherever the folder
  // was unpacked; without it say so before anything starts or is written.
  if (opt.packageDir.empty()) {
    opt.packageDir = Files::ExecutableDir();
    if (!Files::IsContentFolder(opt.packageDir)) {
      std::fprintf(stderr,
                   "game: no game content in '%s' (Resources/ and StreamingAssets/ belong beside the executable; "
                   "give --package DIR for another folder)\n",
                   opt.packageDir.c_str());
      return 1;
    }
  }

  if (launch.validate) {
    opt.headless = true;
    opt.readOnly = true;
  }
  static std::unique_ptr<Engine> running;
  running = std::make_unique<Engine>(opt);
  Engine& engine = *running;
  // Whatever way main returns, the engine ends before the program's other
  // statics do. (A browser page leaves main without returning: its frames
  // go on and the finish below ends the engine.)
  struct EndEngine {
    ~EndEngine() { running.reset(); }
  } endEngine;
  Game::InstallEarlySystems(engine);
  if (!engine.Init()) return 1;
  // After Init: from here Ctrl+C (SIGINT) ends the run cleanly, as it says.
  if (std::string notice = LaunchOptions::RunsUntilStoppedNotice(opt, launch); !notice.empty())
    std::fprintf(stderr, "game: %s\n", notice.c_str());
  // Stored before the resource manager starts, which reads it; kept for later launches.
  if (launch.hasContentServer) Prefs::SetString("OSKER_CDN_URL", launch.contentServer);
  if (!Game::Install(engine, launch)) return 1;
  if (launch.validate) return Game::Validate();
  if (!launch.script.empty()) script.Install(engine);
  RunRecorder* recorder = nullptr;
  std::shared_ptr<RunReplayer> replayer;
  if (!launch.replay.empty()) replayer = RunReplayer::Install(engine, replay, launch.replay);
  // After the script, so that all feed the same frames: the menus' player, then the run's
  // (with a script the script plays the field; the run's player answers the prompts).
  if (launch.autoplay) {
    AutoMenuPlayer::Install(engine);
    AutoPlayer::Install(engine, launch.script.empty());
  }
  if (!launch.record.empty()) recorder = RunRecorder::Install(engine, launch.record);
  if (LaunchOptions::Unattended(opt, launch)) UnansweredBoxWatch::Install(engine);

  Game::Start();
  return engine.Run([replayer, recorder](int rc) {
    if (replayer) rc = replayer->Finish(rc);
    if (recorder && !recorder->Finish()) rc = rc ? rc : 1;
    running->Shutdown();
    return rc;
  });
}
