// Parses the command line, starts the engine and hands it to the game (app/Game).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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

namespace {

const char* Usage =
    "usage: game [options]\n"
    "  --headless             offscreen video and silent audio\n"
    "  --fixed-step           every frame is 1/60 s of game time\n"
    "  --frames N             quit after N frames\n"
    "  --seconds S            quit after S seconds of game time\n"
    "  --screenshot T:FILE    PNG of frame T (or time T when written like 2.5s)\n"
    "  --data-dir DIR         preferences, caches and analytics\n"
    "  --package DIR          content folder (default: beside the executable)\n"
    "  --seed N               random seed\n"
    "  --log                  keep log output on\n"
    "  --print-pref KEY       print one stored preference and exit\n"
    "  --validate             check all content and exit\n"
    "  --lang CODE            language for this run (ko en de hi ru br tw it fr es jp tr)\n"
    "  --stage N              start a run of stage N after boot\n"
    "  --autoplay             a built-in player steers\n"
    "  --no-render            run every frame but draw nothing (fast simulation)\n"
    "  --record FILE          write the run's seed and every player input with its frame\n"
    "  --replay FILE          play a --record file back (its stage and seed, fixed step)\n"
    "  --script FILE          timed input for scripted flows\n"
    "  --ads MODE             house advertisements: fill (default), nofill, close-early\n"
    "  --show-popup TYPE      developer gallery: open a popup after boot\n"
    "  --show-map N           developer gallery: a scrolling map\n"
    "  --show-costume ID      developer gallery: an animating costume\n"
    "  --show-screen NAME     developer gallery: a screen after boot (Title, Ending, ...)\n"
    "  --show-field PAGE      developer gallery: a run's art and effects (pages 1-5)\n";

bool ParseInt(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool ParseDouble(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "game: %s\n%s", message.c_str(), Usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  EngineOptions opt;
  LaunchOptions& launch = LaunchOptions::Get();
  std::string printPref;
  bool wantPrintPref = false;

  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    long long n = 0;
    double d = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--fixed-step") {
      opt.fixedStep = true;
    } else if (a == "--log") {
      opt.log = true;
    } else if (a == "--validate") {
      launch.validate = true;
    } else if (a == "--autoplay") {
      launch.autoplay = true;
    } else if (a == "--no-render") {
      opt.noRender = true;
    } else if (a == "--record") {
      if (!value(v)) return Fail("--record needs a file");
      launch.record = v;
    } else if (a == "--replay") {
      if (!value(v)) return Fail("--replay needs a file");
      launch.replay = v;
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, n) || n < 0) return Fail("--frames needs a whole number");
      opt.maxFrames = n;
    } else if (a == "--seconds") {
      if (!value(v) || !ParseDouble(v, d) || d < 0) return Fail("--seconds needs a number of seconds");
      opt.maxSeconds = d;
    } else if (a == "--seed") {
      if (!value(v) || !ParseInt(v, n)) return Fail("--seed needs a whole number");
      opt.hasSeed = true;
      opt.seed = uint64_t(n);
    } else if (a == "--data-dir") {
      if (!value(v)) return Fail("--data-dir needs a folder");
      opt.dataDir = v;
    } else if (a == "--package") {
      if (!value(v)) return Fail("--package needs a folder");
      opt.packageDir = v;
    } else if (a == "--print-pref") {
      if (!value(v)) return Fail("--print-pref needs a key");
      printPref = v;
      wantPrintPref = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return Fail("--screenshot needs T:FILE");
      size_t colon = v.find(':');
      if (colon == std::string_view::npos || colon + 1 >= v.size()) return Fail("--screenshot needs T:FILE");
      EngineOptions::Screenshot shot;
      std::string_view t = v.substr(0, colon);
      if (!t.empty() && t.back() == 's') {
        shot.atSeconds = true;
        t.remove_suffix(1);
      }
      if (!ParseDouble(t, shot.at) || shot.at < 0) return Fail("--screenshot: bad time '" + std::string(t) + "'");
      shot.path = v.substr(colon + 1);
      opt.screenshots.push_back(shot);
    } else if (a == "--lang") {
      if (!value(v)) return Fail("--lang needs a language code");
      launch.lang = v;
    } else if (a == "--stage") {
      if (!value(v) || !ParseInt(v, n)) return Fail("--stage needs a stage number");
      launch.stage = int(n);
    } else if (a == "--script") {
      if (!value(v)) return Fail("--script needs a file");
      launch.script = v;
    } else if (a == "--ads") {
      if (!value(v) || !HouseAdService::ParseMode(std::string(v)))
        return Fail("--ads needs fill, nofill or close-early");
      launch.ads = v;
    } else if (a == "--show-popup") {
      if (!value(v)) return Fail("--show-popup needs a popup type");
      launch.showPopup = v;
    } else if (a == "--show-map") {
      if (!value(v) || !ParseInt(v, n)) return Fail("--show-map needs a map number");
      launch.showMap = int(n);
    } else if (a == "--show-costume") {
      if (!value(v) || !ParseInt(v, n)) return Fail("--show-costume needs a costume id");
      launch.showCostume = int(n);
    } else if (a == "--show-screen") {
      if (!value(v)) return Fail("--show-screen needs a screen name (Intro, Title, Lobby, Game, Ending)");
      launch.showScreen = v;
    } else if (a == "--show-field") {
      if (!value(v) || !ParseInt(v, n)) return Fail("--show-field needs a page number");
      launch.showField = int(n);
    } else {
      return Fail("unknown option '" + std::string(a) + "'");
    }
  }

  if (wantPrintPref) {
    // Reads the stored file only: no window, no boot.
    if (opt.dataDir.empty()) return Fail("--print-pref needs --data-dir");
    Prefs::Load(opt.dataDir);
    std::string text;
    if (!Prefs::Describe(printPref, text)) {
      std::fprintf(stderr, "game: no stored preference '%s'\n", printPref.c_str());
      return 1;
    }
    std::printf("%s\n", text.c_str());
    return 0;
  }

  // Read before the engine starts, so a bad script fails fast with its line.
  InputScript script;
  if (!launch.script.empty()) {
    std::string error;
    if (!script.Load(launch.script, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 2;
    }
  }
  if (opt.noRender && !opt.screenshots.empty()) return Fail("--screenshot cannot work with --no-render");
  // A record names its stage and seeds and is played at the fixed step it was made at.
  RunRecord replay;
  if (!launch.replay.empty()) {
    std::string error;
    if (!replay.Load(launch.replay, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return 2;
    }
    if (launch.autoplay) std::fprintf(stderr, "game: --autoplay is ignored with --replay (the record holds its inputs)\n");
    launch.autoplay = false;
    launch.stage = replay.stage;
    opt.fixedStep = true;
    if (replay.hasEngineSeed) {
      opt.hasSeed = true;
      opt.seed = replay.engineSeed;
    }
  }

  if (launch.validate) opt.headless = true;
  Engine engine(opt);
  Game::InstallEarlySystems(engine);
  if (!engine.Init()) return 1;
  if (!Game::Install(engine, launch)) return 1;
  if (launch.validate) return Game::Validate();
  if (!launch.script.empty()) script.Install(engine);
  RunRecorder* recorder = nullptr;
  if (!launch.replay.empty()) RunReplayer::Install(engine, replay);
  // After the script, so that all feed the same frames: the menus' player, then the run's.
  if (launch.autoplay) {
    AutoMenuPlayer::Install(engine);
    AutoPlayer::Install(engine);
  }
  if (!launch.record.empty()) recorder = RunRecorder::Install(engine, launch.record);

  Game::Start();
  int rc = engine.Run();
  if (recorder && !recorder->Finish()) rc = rc ? rc : 1;
  engine.Shutdown();
  return rc;
}
