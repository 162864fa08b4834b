/*
 * Turns the command line into settings for the engine and the game. One table, Options, drives
 * both parsing and help: a row holds an option's name, whether it takes a value, and the function
 * that checks and stores it. Parse splits an argument into name and value, finds the row, calls
 * its function and notes the name; options that exclude each other are looked for after the last
 * argument. A failure comes back as one line of text, and the settings may then be partly written,
 * so they are fit for use only when the result is Run.
 */
#include "core/LaunchOptions.h"

#include <unistd.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/net/HttpClient.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* GameVersion = "0.1.0";

// Holds references, so an option's function writes straight into the structs passed to Parse.
struct Target {
  EngineOptions& engine;
  LaunchOptions& launch;
};

// Checks and stores one option's value ("" for a switch). Returns "" when
// the value is good, else the reason, which follows "--name VALUE: ".
using Apply = std::string (*)(Target&, std::string_view value);

// A null `value` is what tells Parse that the option is a switch, so --headless=1 is refused.
// `apply` may be null only for --help and --version, which Parse answers before it would call the
// function.
struct Option {
  const char* name;   // "--frames"
  const char* value;  // the value's name in help ("N"), nullptr for a switch
  const char* help;   // one line, shown by --help and in the README's flag table
  Apply apply;
};

// Longest plain run the limits accept: a year of game time or frames at 60
// a second. Past that a number is a typo, not a plan.
constexpr double MaxSeconds = 365.0 * 24 * 3600;
constexpr long long MaxFrames = 365LL * 24 * 3600 * 60;

// The text counts as a number only when from_chars consumes all of it, so "12x", "+5" and "" are
// refused as not whole. Twenty nines are consumed to the end but overflow, which gives the range
// message instead.
std::string WholeNumber(std::string_view v, long long min, long long max, long long& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || ec == std::errc::invalid_argument || p != v.data() + v.size()) return "not a whole number";
  // from_chars leaves `out` unchanged on overflow, so the error code has to be tested as well as
  // the value.
  if (ec == std::errc::result_out_of_range || out < min || out > max)
    return "must be from " + std::to_string(min) + " to " + std::to_string(max);
  return {};
}

// Non-negative, finite seconds ("nan" and "inf" are numbers to from_chars).
std::string Seconds(std::string_view v, double& out) {
  // Writes to `out` before the range is tested: "-1" is refused but has already been stored. A
  // caller must go by the returned text, not by the value.
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || ec == std::errc::invalid_argument || p != v.data() + v.size() || !std::isfinite(out))
    return "not a finite number";
  if (ec == std::errc::result_out_of_range || out < 0 || out > MaxSeconds)
    return "must be from 0 to " + std::to_string(static_cast<long long>(MaxSeconds));
  return {};
}

// A folder the game can make or use: an existing folder, or a new one whose
// nearest existing parent is a writable folder. Nothing is created here.
std::string CreatableFolder(std::string_view v) {
  if (v.empty()) return "needs a folder name";
  std::error_code ec;
  // Makes a relative name absolute first. The parent of plain "saves" would otherwise be empty,
  // and the search below would have nowhere to start.
  fs::path p = fs::absolute(fs::path(v), ec);
  if (ec) return ec.message();
  if (fs::exists(p, ec)) return fs::is_directory(p, ec) ? "" : "exists and is not a folder";
  // Climbs to the nearest folder that exists. For /data/a/b with only /data present it passes
  // /data/a and stops at /data, whose permissions then decide.
  fs::path parent = p.parent_path();
  while (!parent.empty() && !fs::exists(parent, ec)) parent = parent.parent_path();
  if (parent.empty() || !fs::is_directory(parent, ec))
    return "cannot be created: " + parent.string() + " is not a folder";
  // Making an entry in a folder takes write permission on it and also search permission, hence
  // both flags.
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return "cannot be created: " + parent.string() + " is not writable";
  return {};
}

// A file the game can create or replace: its folder exists and is writable.
std::string WritableFile(std::string_view v) {
  if (v.empty()) return "needs a file";
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(v), ec);
  if (ec) return ec.message();
  if (fs::is_directory(p, ec)) return "is a folder";
  // Only the direct parent counts here, unlike in CreatableFolder: for logs/a/f.txt the folder
  // logs/a must exist already, because it would not be created.
  fs::path parent = p.parent_path();
  if (!fs::is_directory(parent, ec)) return "cannot be written: " + parent.string() + " is not a folder";
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return "cannot be written: " + parent.string() + " is not writable";
  return {};
}

std::string ContentFolder(std::string_view v) {
  if (v.empty()) return "needs a folder name";
  std::error_code ec;
  fs::path p(v);
  if (!fs::is_directory(p, ec)) return "is not a folder";
  if (!Files::IsContentFolder(std::string(v)))
    return "is not a content folder (it has neither Resources/ nor StreamingAssets/)";
  return {};
}

std::string Screenshot(Target& t, std::string_view v) {
  // Splits at the first colon, so FILE may contain colons itself. "120:a.png" means frame 120 and
  // "2.5s:a.png" means 2.5 seconds of game time; a missing colon or an empty FILE is refused.
  size_t colon = v.find(':');
  if (colon == std::string_view::npos || colon + 1 >= v.size()) return "needs T:FILE (a frame or 2.5s, a PNG file)";
  EngineOptions::Screenshot shot;
  std::string_view time = v.substr(0, colon);
  if (!time.empty() && time.back() == 's') {
    shot.atSeconds = true;
    time.remove_suffix(1);
  }
  if (std::string why = Seconds(time, shot.at); !why.empty()) return "time '" + std::string(time) + "' is " + why;
  // `at` is a floating-point number for both kinds, so the frame form needs its own test:
  // "2.5:a.png" fails because 2.5 differs from its floor, 2.
  if (!shot.atSeconds && shot.at != std::floor(shot.at)) return "a frame number is whole (write 2.5s for game time)";
  // Whether FILE can be written shows when it is taken (its folder may be
  // the data folder, made at start): a failure then ends the run with 1.
  shot.path = v.substr(colon + 1);
  // Appended rather than assigned, which is what makes the option repeatable.
  t.engine.screenshots.push_back(shot);
  return {};
}

// `store` runs only for an accepted number, so a refused one leaves the setting as it was. Where
// `store` casts to int, `max` has to fit an int, as 99 and INT32_MAX do.
template <class F>
std::string IntoInt(std::string_view v, long long min, long long max, F store) {
  long long n = 0;
  std::string why = WholeNumber(v, min, max, n);
  if (why.empty()) store(n);
  return why;
}

// The help prints the rows in this order. A name may appear only once, since Find stops at the
// first match and a second row would never be reached.
const Option Options[] = {
    {"--help", nullptr, "print this help and exit", nullptr},
    {"--version", nullptr, "print the version and exit", nullptr},
    {"--headless", nullptr, "offscreen video and silent audio; everything else real",
     [](Target& t, std::string_view) {
       t.engine.headless = true;
       return std::string();
     }},
    {"--fixed-step", nullptr,
     "every frame is 1/60 s of game time, as fast as it goes (else real time at 60 frames a second)",
     [](Target& t, std::string_view) {
       t.engine.fixedStep = true;
       return std::string();
     }},
    {"--frames", "N", "quit after N frames",
     [](Target& t, std::string_view v) {
       return IntoInt(v, 0, MaxFrames, [&](long long n) { t.engine.maxFrames = n; });
     }},
    {"--seconds", "S", "quit after S seconds of game time",
     [](Target& t, std::string_view v) { return Seconds(v, t.engine.maxSeconds); }},
    {"--screenshot", "T:FILE",
     "PNG of frame T, or of game time T written 2.5s (repeatable); ends a headless run that has no other limit",
     Screenshot},
    {"--data-dir", "DIR", "preferences and saves, and downloaded content in DIR/cache (default: the folders below)",
     [](Target& t, std::string_view v) {
       std::string why = CreatableFolder(v);
       if (why.empty()) t.engine.dataDir = v;
       return why;
     }},
    {"--package", "DIR", "content folder (default: beside the executable)",
     [](Target& t, std::string_view v) {
       std::string why = ContentFolder(v);
       if (why.empty()) t.engine.packageDir = v;
       return why;
     }},
    {"--seed", "N", "the random seed (a whole number)",
     [](Target& t, std::string_view v) {
       long long n = 0;
       unsigned long long u = 0;
       auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), u);
       // The unsigned read covers 0 to 18446744073709551615. "-1" fails it, passes the signed read
       // below and wraps to 18446744073709551615, so negative seeds work too; only text that both
       // reads refuse is an error.
       if (!v.empty() && ec == std::errc() && p == v.data() + v.size()) {
         t.engine.seed = u;
       } else if (std::string why = WholeNumber(v, INT64_MIN, INT64_MAX, n); why.empty()) {
         t.engine.seed = uint64_t(n);
       } else {
         return why;
       }
       // Needed beside the value because 0 is a valid seed and cannot stand for "not given".
       t.engine.hasSeed = true;
       return std::string();
     }},
    {"--log", nullptr, "information lines too (warnings and errors always show)",
     [](Target& t, std::string_view) {
       t.engine.log = true;
       return std::string();
     }},
    {"--print-pref", "KEY", "print one stored preference and exit (reads the data folder, changes nothing)",
     [](Target& t, std::string_view v) {
       if (v.empty()) return std::string("needs a key");
       t.launch.printPref = true;
       t.launch.printPrefKey = v;
       return std::string();
     }},
    {"--validate", nullptr,
     "check all content through the boot path, print a summary and exit (1 on any error; writes nothing)",
     [](Target& t, std::string_view) {
       t.launch.validate = true;
       return std::string();
     }},
    {"--lang", "CODE",
     "language for this run: ko en de hi ru br tw it fr es jp tr, or an ISO code (ja, zh-TW, pt-BR, ...)",
     [](Target& t, std::string_view v) {
       std::string code = LaunchOptions::GameLanguageCode(std::string(v));
       if (code.empty()) return std::string("is not one of the twelve languages (ko en de hi ru br tw it fr es jp tr)");
       // Stores the game's own code, not the text as typed: "ja" is kept as "jp".
       t.launch.lang = code;
       return std::string();
     }},
    {"--stage", "N",
     "start a run of stage N after boot (a stage of the stage table); the game quits when the run is over",
     [](Target& t, std::string_view v) {
       return IntoInt(v, 1, INT32_MAX, [&](long long n) { t.launch.stage = int(n); });
     }},
    {"--autoplay", nullptr,
     "built-in players: in a run it plays from what it sees on the field, taps the highlighted tutorial control, "
     "answers the revive offer and closes the result (with --script only those prompts); it answers every message box "
     "by its rule (consent yes, review no, ...; --log shows each); in the menus it skips the story, presses start, "
     "and in the lobby finishes the lobby tutorial, upgrades the house and buys and wears costumes when it can afford "
     "them, and starts the next uncleared stage",
     [](Target& t, std::string_view) {
       t.launch.autoplay = true;
       return std::string();
     }},
    {"--no-render", nullptr, "run every frame but draw nothing (fast simulation)",
     [](Target& t, std::string_view) {
       t.engine.noRender = true;
       return std::string();
     }},
    {"--frame-log", "FILE",
     "one line a frame, FRAME BUSY_MS: its number and its work in milliseconds, without the wait for the next (with --log, a frame of 12 ms or more also logs its phases, CPU time and the art and texts it made)",
     [](Target& t, std::string_view v) {
       std::string why = WritableFile(v);
       if (why.empty()) t.engine.frameLog = v;
       return why;
     }},
    {"--record", "FILE", "write the run's seed and every player input with its frame",
     [](Target& t, std::string_view v) {
       if (v.empty()) return std::string("needs a file");
       t.launch.record = v;
       t.engine.steadyStep = true;
       return std::string();
     }},
    {"--replay", "FILE", "play a --record file back (its stage and seed, fixed step)",
     [](Target& t, std::string_view v) {
       if (v.empty()) return std::string("needs a file");
       t.launch.replay = v;
       return std::string();
     }},
    {"--ads", "MODE", "house advertisements: fill (default), nofill, close-early",
     [](Target& t, std::string_view v) {
       if (v != "fill" && v != "nofill" && v != "close-early") return std::string("needs fill, nofill or close-early");
       t.launch.ads = v;
       return std::string();
     }},
    {"--content-server", "URL",
     "content server for bundle updates, kept as the preference OSKER_CDN_URL (\"\" turns it off); https, or http to loopback",
     [](Target& t, std::string_view v) {
       // An empty URL is a valid value and skips the check. hasContentServer then tells it apart
       // from the option not being given at all.
       if (!v.empty()) {
         if (auto why = HttpClient::RefuseUrl(std::string(v) + "/android")) return "cannot be used: " + *why;
       }
       t.launch.contentServer = v;
       t.launch.hasContentServer = true;
       return std::string();
     }},
    {"--script", "FILE", "timed input for scripted flows (see src/platform/InputScript.h)",
     [](Target& t, std::string_view v) {
       // The script's own reader names the file and what is wrong with it.
       if (v.empty()) return std::string("needs a file");
       t.launch.script = v;
       return std::string();
     }},
    {"--show-popup", "TYPE", "developer gallery: open a popup after boot (MsgBox, Setting, ...)",
     [](Target& t, std::string_view v) {
       if (v.empty()) return std::string("needs a popup type");
       t.launch.showPopup = v;
       return std::string();
     }},
    {"--show-map", "N", "developer gallery: a scrolling map",
     [](Target& t, std::string_view v) { return IntoInt(v, 1, 99, [&](long long n) { t.launch.showMap = int(n); }); }},
    {"--show-costume", "ID", "developer gallery: an animating costume",
     [](Target& t, std::string_view v) {
       return IntoInt(v, 1, INT32_MAX, [&](long long n) { t.launch.showCostume = int(n); });
     }},
    {"--show-screen", "NAME", "developer gallery: a screen after boot (Title, Ending, ...)",
     [](Target& t, std::string_view v) {
       if (v.empty()) return std::string("needs a screen name (Intro, Title, Lobby, Game, Ending)");
       t.launch.showScreen = v;
       return std::string();
     }},
    {"--show-field", "PAGE", "developer gallery: a run's art and effects (pages 1-5)",
     [](Target& t, std::string_view v) {
       return IntoInt(v, 1, 99, [&](long long n) { t.launch.showField = int(n); });
     }},
    {"--show-house", "LEVELS", "developer gallery: the lobby's house, its five parts at these levels (e.g. 2,0,5,1,3)",
     [](Target& t, std::string_view v) {
       std::vector<int> levels;
       // Takes one piece per comma: "2,0,5,1,3" gives 2, 0, 5, 1 and 3, and the loop ends at the
       // piece with no comma after it. An empty piece is an error, so "2,,5" is refused at level
       // 2.
       while (true) {
         size_t comma = v.find(',');
         std::string_view piece = v.substr(0, comma);
         long long n = 0;
         if (std::string why = WholeNumber(piece, 0, 99, n); !why.empty())
           return "level " + std::to_string(levels.size() + 1) + " '" + std::string(piece) + "' is " + why;
         levels.push_back(int(n));
         if (comma == std::string_view::npos) break;
         v.remove_prefix(comma + 1);
       }
       // The count is tested only after every piece has been read, so a bad number is reported
       // before a wrong number of levels.
       if (levels.size() != 5) return std::string("needs five levels, one per part, separated by commas");
       t.launch.showHouse = levels;
       return std::string();
     }},
    {"--dev", nullptr,
     "developer tools in this run: the settings popup shows its developer button, and F12 opens the cheat popup",
     [](Target& t, std::string_view) {
       t.launch.dev = true;
       return std::string();
     }},
    {"--char-tool", nullptr,
     "character tool: every costume and animation of the player character (Up/Down costume, Left/Right animation, "
     "+/- or the wheel zoom)",
     [](Target& t, std::string_view) {
       t.launch.charTool = true;
       return std::string();
     }},
};

// Pairs of options that cannot both happen: the first one on the command
// line that meets its partner is refused with the reason.
constexpr std::string_view Galleries[] = {"--show-popup", "--show-map", "--show-costume", "--show-screen",
                                          "--show-field", "--show-house", "--char-tool"};
// Used against --validate and --print-pref only. The galleries are paired with a shorter list
// below, without --script and --screenshot, so those two can be combined with a gallery.
constexpr std::string_view RunAsks[] = {"--stage", "--replay", "--record", "--autoplay", "--script", "--screenshot"};

// Does not own its text. The entries must refer to string literals or static arrays, because they
// are returned from the function that builds them.
struct Exclusion {
  std::string_view a, b;
  const char* why;
};

// Builds 80 pairs: 5 written out, 20 among the seven galleries, 28 between galleries and run
// options, 26 for the two options that only check or print, and 1 between those two. A pair is
// listed in one direction only, since CheckPairs tests for both names regardless of order.
std::vector<Exclusion> Exclusions() {
  std::vector<Exclusion> out = {
      {"--replay", "--stage", "the record names its stage"},
      {"--replay", "--seed", "the record holds its seeds"},
      {"--replay", "--script", "the record holds the run's inputs"},
      {"--replay", "--autoplay", "the record holds the run's inputs"},
      {"--screenshot", "--no-render", "nothing is drawn to take a picture of"},
  };
  // `j` starts after `i`, so a pair comes up once and never with itself. The exception below
  // relies on --show-map standing before --show-costume in Galleries; swapped, the two would be
  // refused together.
  for (size_t i = 0; i < std::size(Galleries); ++i)
    for (size_t j = i + 1; j < std::size(Galleries); ++j)
      // The map gallery's character wears the costume the costume gallery names.
      if (!(Galleries[i] == "--show-map" && Galleries[j] == "--show-costume"))
        out.push_back({Galleries[i], Galleries[j], "one developer gallery at a time"});
  for (std::string_view g : Galleries)
    for (std::string_view r : {"--stage", "--replay", "--record", "--autoplay"})
      out.push_back({g, r, "a developer gallery plays no run"});
  for (std::string_view q : {"--validate", "--print-pref"}) {
    const char* why = q == "--validate" ? "--validate checks the content and exits without running the game"
                                        : "--print-pref prints a stored preference and exits without running the game";
    for (std::string_view r : RunAsks) out.push_back({q, r, why});
    for (std::string_view g : Galleries) out.push_back({q, g, why});
  }
  out.push_back({"--validate", "--print-pref", "each of them exits without running the game"});
  return out;
}

// "" when no two of `given` exclude each other, else the one-line reason.
std::string CheckPairs(const std::vector<std::string_view>& given) {
  auto has = [&](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
  // With several clashes, the order of the list decides which is reported: --validate --stage 1
  // --replay f names --replay and --stage, because that pair comes first.
  for (const Exclusion& e : Exclusions())
    if (has(e.a) && has(e.b)) return std::string(e.a) + " cannot go with " + std::string(e.b) + ": " + e.why;
  return {};
}

// Matches the whole name with exact case; a shortened "--frame" is not found and ends as an
// unknown option.
const Option* Find(std::string_view name) {
  for (const Option& o : Options)
    if (name == o.name) return &o;
  return nullptr;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Accepts a game code or an ISO language with an optional region, in either case and with "_" or
// "-". "PT_br" becomes "pt-br" and gives "br"; a language outside the twelve gives an empty
// string.
std::string LaunchOptions::GameLanguageCode(const std::string& code) {
  static constexpr std::string_view GameCodes[] = {"ko", "en", "de", "hi", "ru", "br",
                                                   "tw", "it", "fr", "es", "jp", "tr"};
  // ISO 639-1 languages of the twelve, and the game code each maps to.
  static constexpr struct {
    std::string_view iso, game;
  } Iso[] = {{"ko", "ko"}, {"en", "en"}, {"de", "de"}, {"hi", "hi"}, {"ru", "ru"}, {"pt", "br"},
             {"zh", "tw"}, {"it", "it"}, {"fr", "fr"}, {"es", "es"}, {"ja", "jp"}, {"tr", "tr"}};
  std::string lower = Lower(code);
  for (char& c : lower)
    if (c == '_') c = '-';
  // The game's own codes are tried first because "br", "tw" and "jp" are not among the ISO entries
  // below and would otherwise be refused.
  for (std::string_view g : GameCodes)
    if (lower == g) return std::string(g);
  std::string_view lang = std::string_view(lower).substr(0, lower.find('-'));
  // What follows the first dash, or empty without one. "zh-Hant-HK" leaves "hant-hk", which passes
  // the test below; "zh-CN" leaves "cn" and is refused; plain "zh" leaves nothing and goes on to
  // "tw".
  std::string_view rest = lower.size() > lang.size() ? std::string_view(lower).substr(lang.size() + 1) : "";
  // The game ships traditional Chinese only: simplified Chinese is not it.
  if (lang == "zh" && !rest.empty() && rest != "tw" && rest != "hk" && rest != "mo" && rest.rfind("hant", 0) != 0)
    return {};
  // The region plays no part from here on, so "pt-PT" gives "br" just as "pt-BR" does.
  for (const auto& m : Iso)
    if (lang == m.iso) return std::string(m.game);
  return {};
}

LaunchOptions::ParseResult LaunchOptions::Parse(int argc, const char* const* argv, EngineOptions& engine,
                                                LaunchOptions& launch, std::string& text) {
  Target target{engine, launch};
  std::vector<std::string_view> given;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg;
    std::string_view value;
    bool inlineValue = false;
    // Only the first "=" separates, so --data-dir=a=b has the value "a=b". The "--" test keeps a
    // stray "a=b" whole for the error message.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    if (name == "-h") name = "--help";
    const Option* option = Find(name);
    if (!option) {
      text = arg.rfind("-", 0) == 0 ? "unknown option '" + std::string(name) + "'"
                                    : "unexpected argument '" + std::string(arg) + "'";
      return ParseResult::Error;
    }
    // Tests inlineValue rather than the value's text, so even "--headless=" with nothing after the
    // sign is refused.
    if (!option->value && inlineValue) {
      text = std::string(name) + " takes no value";
      return ParseResult::Error;
    }
    if (option->value && !inlineValue) {
      if (i + 1 >= argc) {
        text = std::string(name) + " needs " + option->value;
        return ParseResult::Error;
      }
      // Takes the next argument whatever it looks like. That lets --seed -5 work, and it makes
      // --frames --headless fail with "--headless" as a bad number.
      value = argv[++i];
    }
    // Has to come before the call of `apply`, which is null for this row and for --version. Both
    // return at once: later arguments are not looked at and excluded pairs are not checked, but an
    // error in an earlier argument still wins.
    if (name == "--help") {
      text = Help();
      return ParseResult::Exit;
    }
    if (name == "--version") {
      text = std::string("Dig Dash ") + Version() + "\n";
      return ParseResult::Exit;
    }
    if (std::string why = option->apply(target, value); !why.empty()) {
      text = std::string(name) + (option->value ? " '" + std::string(value) + "'" : "") + ": " + why;
      return ParseResult::Error;
    }
    // Keeps the table's spelling, so "--stage=3" and "--stage 3" both count as "--stage" when
    // pairs are compared. The view stays valid because the table is static.
    given.push_back(option->name);
  }
  // Checked once all names are known, so the result does not depend on which option of a pair came
  // first.
  if (std::string why = CheckPairs(given); !why.empty()) {
    text = why;
    return ParseResult::Error;
  }
  // The test for empty is needed because both names are empty, and so equal, when neither option
  // is given.
  if (!launch.replay.empty() && launch.replay == launch.record) {
    text = "--record '" + launch.record + "' is the file --replay plays: recording would overwrite it";
    return ParseResult::Error;
  }
  return ParseResult::Run;
}

std::string LaunchOptions::Help() {
  std::string out = "usage: game [options]   (--name value or --name=value)\n\n";
  for (const Option& o : Options) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Pads the left column to 24 characters, or to two spaces past a longer entry. "
    // --content-server URL" has 22 characters and so just fills the column.
    left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
    out += left + o.help + "\n";
  }
  out +=
      "\nFolders: preferences and saves in $XDG_DATA_HOME/digdash (default ~/.local/share/digdash),\n"
      "downloaded content in $XDG_CACHE_HOME/digdash (default ~/.cache/digdash); --data-dir DIR holds both.\n"
      "Keys: left/right or A/D change lanes, down/S/space attack, Escape is the back key,\n"
      "F11 or Alt+Enter toggles full screen, Ctrl+Q quits; with --dev, F12 opens the cheat popup.\n";
  return out;
}

const char* LaunchOptions::Version() { return GameVersion; }

// True when built-in or recorded input drives the game and neither a frame nor a time limit is
// set. Negative means no limit, so --frames 0 counts as one.
bool LaunchOptions::Unattended(const EngineOptions& engine, const LaunchOptions& launch) {
  return (launch.autoplay || !launch.script.empty() || !launch.replay.empty()) && engine.maxFrames < 0 &&
         engine.maxSeconds < 0;
}

std::string LaunchOptions::RunsUntilStoppedNotice(const EngineOptions& engine, const LaunchOptions& launch) {
  // Each of these conditions gives the process an end or an input of its own, and one is enough to
  // drop the notice. --autoplay is not among them, so a headless --autoplay without --stage still
  // gets it.
  if (!engine.headless || engine.maxFrames >= 0 || engine.maxSeconds >= 0 || !engine.screenshots.empty() ||
      !launch.script.empty() || launch.validate || launch.printPref || launch.stage != 0 || !launch.replay.empty())
    return {};  // a run (--stage, --replay) ends the game when it is over
  return "headless, with no --frames, --seconds or --screenshot: runs in real time until stopped (Ctrl+C)";
}
