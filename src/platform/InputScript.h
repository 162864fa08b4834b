#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

class Engine;

// Timed input for scripted runs (--script FILE). One step a line:
//
//   # comments and blank lines are skipped
//   30    tap 360 1000       # frame 30: touch down at design (360, 1000), lift next frame
//   2.5s  key escape         # at 2.5 s of game time: press, release next frame
//   40    down 100 200       # touch down and hold...
//   45    move 300 200       # ...drag...
//   50    up 300 200         # ...and lift
//   60    press left         # hold a key...
//   90    release left       # ...let it go
//   120   quit
//
// Times are frame numbers, or seconds of game time when written with "s".
// Positions are design pixels of the 720x1280 screen, origin top left (as
// in a screenshot); they are scaled to the window. Keys: left right up down
// a d s w space enter escape f11 f12 backspace plus minus.
class InputScript {
 public:
  enum class Action { Tap, Down, Move, Up, Key, Press, Release, Quit };
  struct Step {
    bool atSeconds = false;
    double at = 0;
    Action action = Action::Quit;
    Vec2 position;
    ::Key key = ::Key::Escape;
    int line = 0;
  };

  // False with `error` naming the file and line when the text is not a script.
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  bool Load(const std::string& path, std::string& error);
  // Feeds the steps to the engine's input phase, frame by frame.
  void Install(Engine& engine);

  const std::vector<Step>& steps() const { return m_steps; }
  // Feeds the steps due at `frame` (and releases last frame's taps); for
  // callers that count frames from their own origin (a replayed record).
  void Feed(Engine& engine, uint64_t frame);
  // The script's name of `key` ("left", "space"), as Parse reads it.
  static const char* KeyName(::Key key);

 private:
  std::vector<Step> m_steps;
  size_t m_next = 0;
  std::vector<::Key> m_releaseNext;
  bool m_liftNext = false;
  Vec2 m_liftAt;
};
