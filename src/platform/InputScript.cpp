/*
 * Turns a text script into timed steps and plays them through Input as keyboard and pointer
 * events. Parse fills the list, Install hooks Feed into the engine's input callback, and Feed
 * moves a cursor through the list as steps fall due. Tap and key steps span two Feed calls: the
 * first presses, the next releases, so Feed must be called once more after such a step.
 */
#include "platform/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace {

// A finite number within +-1e9 (from_chars also reads "nan" and "inf").
bool ParseNumber(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it cannot use, so the end pointer is compared too:
  // "12x" is refused instead of read as 12.
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out) && std::fabs(out) <= 1e9;
}

const struct {
  const char* name;
  Key key;
} Keys[] = {{"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},         {"down", Key::Down},
            {"a", Key::A},         {"d", Key::D},         {"s", Key::S},           {"w", Key::W},
            {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"f11", Key::F11},
            {"f12", Key::F12},     {"backspace", Key::Backspace}, {"plus", Key::Plus}, {"minus", Key::Minus}};

bool KeyByName(const std::string& name, Key& out) {
  for (const auto& k : Keys)
    if (name == k.name) {
      out = k.key;
      return true;
    }
  return false;
}

}  // namespace

const char* InputScript::KeyName(Key key) {
  for (const auto& k : Keys)
    if (k.key == key) return k.name;
  return "?";
}

bool InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
  // The old steps go before anything is read, so after a failure the list holds just the steps
  // above the bad line.
  m_steps.clear();
  m_next = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string when, verb;
    if (!(words >> when)) continue;
    auto fail = [&](const std::string& why) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    Step step;
    step.line = number;
    // "2.5s" becomes 2.5 with atSeconds set. A lone "s" leaves an empty string, which ParseNumber
    // refuses.
    if (when.back() == 's') {
      step.atSeconds = true;
      when.pop_back();
    }
    if (!ParseNumber(when, step.at) || step.at < 0) return fail("'" + when + "' is not a frame number or time");
    if (!(words >> verb)) return fail("a time needs an action");
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
      std::string xs, ys;
      double x = 0, y = 0;
      if (!(words >> xs >> ys) || !ParseNumber(xs, x) || !ParseNumber(ys, y))
        return fail(verb + " needs a design position: X Y");
      step.position = {float(x), float(y)};
      step.action = verb == "tap"    ? Action::Tap
                    : verb == "down" ? Action::Down
                    : verb == "move" ? Action::Move
                                     : Action::Up;
    } else if (verb == "key" || verb == "press" || verb == "release") {
      std::string name;
      if (!(words >> name) || !KeyByName(name, step.key)) return fail(verb + " needs a key name (left, escape, ...)");
      step.action = verb == "key" ? Action::Key : verb == "press" ? Action::Press : Action::Release;
    } else if (verb == "quit") {
      step.action = Action::Quit;
    } else {
      return fail("unknown action '" + verb + "'");
    }
    std::string extra;
    // Each action has read its own operands by now, so a leftover word, as in "quit now", fails
    // the line.
    if (words >> extra) return fail("unexpected '" + extra + "'");
    m_steps.push_back(step);
  }
  return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  std::string text;
  std::string why;
  if (!Files::ReadFile(path, text, Files::MaxScriptBytes, &why)) {
    error = path + ": cannot be read: " + why;
    return false;
  }
  return Parse(text, path, error);
}

void InputScript::Install(Engine& engine) {
  // The callback keeps a pointer to this script and a reference to the engine, so both must
  // outlive its last call.
  engine.onFrameInput = [this, &engine](uint64_t frame) { Feed(engine, frame); };
}

void InputScript::Feed(Engine& engine, uint64_t frame) {
  const Window& window = engine.window();
  auto toWindow = [&window](Vec2 design) {
    float sx = float(window.width()) / float(Window::DesignWidth);
    float sy = float(window.height()) / float(Window::DesignHeight);
    // Input counts y from the bottom, the script from the top. In a 360x640 window both scales are
    // 0.5, so design (360, 1000) becomes (180, 640 - 500) = (180, 140).
    return Vec2{design.x * sx, float(window.height()) - design.y * sy};
  };
  // What began last frame ends now: a tap lifts, a key tap is let go.
  for (Key k : m_releaseNext) Input::ReleaseKey(k);
  // Releases come before this frame's steps, so a key tapped on two frames running is let go first
  // and makes a new down edge the second time.
  m_releaseNext.clear();
  if (m_liftNext) {
    Input::PointerUp(m_liftAt);
    m_liftNext = false;
  }
  const double now = Time::timeAsDouble();
  while (m_next < m_steps.size()) {
    const Step& s = m_steps[m_next];
    // The small slack absorbs rounding in the clock: a step at 2.5 s still fires when the time
    // reads 2.4999999999.
    bool due = s.atSeconds ? now + 1e-9 >= s.at : double(frame) >= s.at;
    // Steps run in file order and are not sorted by time. A step for frame 30 written below one
    // for frame 60 waits, and both run at frame 60.
    if (!due) break;
    ++m_next;
    Vec2 p = toWindow(s.position);
    switch (s.action) {
      case Action::Tap:
        Input::PointerDown(p);
        m_liftNext = true;
        m_liftAt = p;
        break;
      case Action::Down:
        Input::PointerDown(p);
        break;
      case Action::Move:
        Input::PointerMove(p);
        break;
      case Action::Up:
        Input::PointerUp(p);
        break;
      case Action::Key:
        Input::PressKey(s.key);
        m_releaseNext.push_back(s.key);
        break;
      case Action::Press:
        Input::PressKey(s.key);
        break;
      case Action::Release:
        Input::ReleaseKey(s.key);
        break;
      case Action::Quit:
        engine.RequestQuit();
        break;
    }
  }
}
