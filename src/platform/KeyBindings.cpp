#include "platform/KeyBindings.h"

#include <SDL.h>
#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {
const struct {
  const char* name;
  Key key;
} Controls[] = {{"Left", Key::Left}, {"Right", Key::Right}, {"Attack", Key::Down}, {"Back", Key::Escape}};

// The control whose preference `prefix` + name holds a name that `parse`
// turns into `code`; `unknown` is what `parse` gives for a name it does not know.
template <class Parse>
bool FindBound(const char* prefix, int code, int unknown, Parse parse, Key& out) {
  for (const auto& c : Controls) {
    const std::string pref = std::string(prefix) + c.name;
    if (!Prefs::HasKey(pref)) continue;
    const std::string name = Prefs::GetString(pref);
    const int bound = parse(name.c_str());
    if (bound == unknown) {
      Log::ErrorOnce(pref + "=" + name, "preference ", pref, ": '", name, "' is not a name this input knows");
      continue;
    }
    if (bound == code) {
      out = c.key;
      return true;
    }
  }
  return false;
}
}  // namespace

bool KeyBindings::Find(int32_t keycode, Key& out) {
  return FindBound(
      "KeyBinding.", keycode, SDLK_UNKNOWN, [](const char* n) { return int(SDL_GetKeyFromName(n)); }, out);
}

bool KeyBindings::FindButton(int button, Key& out) {
  return FindBound(
      "ButtonBinding.", button, SDL_CONTROLLER_BUTTON_INVALID,
      [](const char* n) { return int(SDL_GameControllerGetButtonFromString(n)); }, out);
}
