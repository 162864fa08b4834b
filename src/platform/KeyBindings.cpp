/*
 * Translates SDL keys and controller buttons into the game's keys, from the player's choices in
 * Prefs and from fixed built-in tables. Lookups of choices read Prefs every time, so a stored
 * change counts at once. A new choice is made by a capture: Capture arms it, OnCaptureEvent takes
 * events while it is armed, Choose stores or refuses the press, and Finish leaves one result for
 * TakeCaptureResult to collect.
 */
#include "platform/KeyBindings.h"

#include <SDL.h>
#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {
// The capture that ended, until TakeCaptureResult hands it over.
bool s_hasResult = false;
KeyBindings::CaptureResult s_result;

// By Control: the key a chosen key or button presses, the built-in keys the
// control already has (choosing one of those is no clash) and its first
// built-in key and button, shown while nothing is chosen.
const struct {
  const char* name;
  Key key;
  // Choose compares against all three entries, so a control with fewer built-in keys repeats one
  // to fill the row.
  Key own[3];
  const char* defaultKey;
  const char* defaultButton;
} Controls[] = {
    {"Left", Key::Left, {Key::Left, Key::A, Key::Left}, "Left", "dpleft"},
    {"Right", Key::Right, {Key::Right, Key::D, Key::Right}, "Right", "dpright"},
    {"Attack", Key::Down, {Key::Down, Key::S, Key::Space}, "Down", "a"},
    {"Back", Key::Escape, {Key::Escape, Key::Escape, Key::Escape}, "Escape", "b"},
};
// Control values index this table directly, so its rows must follow the enum's order; the assert
// checks only their number.
static_assert(std::size(Controls) == size_t(Control::Count));

const struct {
  SDL_GameControllerButton button;
  Key key;
} ButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},   {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_A, Key::Space},          {SDL_CONTROLLER_BUTTON_X, Key::Space},
    {SDL_CONTROLLER_BUTTON_B, Key::Escape},         {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
};

// What the controller's buttons are called on their faces.
const struct {
  const char* sdl;
  const char* shown;
} ButtonFaces[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "L3"},
    {"rightstick", "R3"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"misc1", "Share"},
    {"paddle1", "P1"},
    {"paddle2", "P2"},
    {"paddle3", "P3"},
    {"paddle4", "P4"},
    {"touchpad", "Touchpad"},
};

// Separate prefixes let a control have a chosen key and a chosen button side by side, as
// "KeyBinding.Left" and "ButtonBinding.Left".
const char* Prefix(BindingKind kind) { return kind == BindingKind::Key ? "KeyBinding." : "ButtonBinding."; }

// SDL's code for a stored name; `unknown` when SDL does not know it.
int Parse(BindingKind kind, const std::string& name) {
  return kind == BindingKind::Key ? int(SDL_GetKeyFromName(name.c_str()))
                                  : int(SDL_GameControllerGetButtonFromString(name.c_str()));
}
// The two kinds need different markers: SDL's unknown key is 0, but 0 is a real button (A), so the
// invalid button is -1.
int Unknown(BindingKind kind) {
  return kind == BindingKind::Key ? int(SDLK_UNKNOWN) : int(SDL_CONTROLLER_BUTTON_INVALID);
}

// The control whose stored choice is `code`; Control::Count for none.
Control Holder(BindingKind kind, int code) {
  for (size_t i = 0; i < size_t(Control::Count); ++i) {
    const std::string pref = KeyBindings::PrefKey(kind, Control(i));
    if (!Prefs::HasKey(pref)) continue;
    const std::string name = Prefs::GetString(pref);
    const int bound = Parse(kind, name);
    // An unreadable name must be skipped before the comparison, or it would match an event whose
    // own code is unknown.
    if (bound == Unknown(kind)) {
      Log::ErrorOnce(pref + "=" + name, "preference ", pref, ": '", name, "' is not a name this input knows");
      continue;
    }
    if (bound == code) return Control(i);
  }
  return Control::Count;
}

bool FindBound(BindingKind kind, int code, Key& out) {
  const Control c = Holder(kind, code);
  if (c == Control::Count) return false;
  // The result is the control's main key, not the one pressed: with "J" chosen for Attack, J
  // yields Key::Down.
  out = Controls[size_t(c)].key;
  return true;
}
}  // namespace

// Looks at stored choices alone. On false `out` is untouched and the caller can turn to
// BuiltInKey.
bool KeyBindings::Find(int32_t keycode, Key& out) { return FindBound(BindingKind::Key, keycode, out); }

bool KeyBindings::FindButton(int button, Key& out) { return FindBound(BindingKind::Button, button, out); }

bool KeyBindings::BuiltInKey(int32_t keycode, Key& out) {
  switch (keycode) {
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_a:
      out = Key::A;
      return true;
    case SDLK_d:
      out = Key::D;
      return true;
    case SDLK_s:
      out = Key::S;
      return true;
    case SDLK_w:
      out = Key::W;
      return true;
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_RETURN:
      out = Key::Enter;
      return true;
    case SDLK_ESCAPE:
    // SDL reports Android's back button as AC_BACK, so it acts as Escape.
    case SDLK_AC_BACK:
      out = Key::Escape;
      return true;
    case SDLK_F11:
      out = Key::F11;
      return true;
    case SDLK_F12:
      out = Key::F12;
      return true;
    case SDLK_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // the plus sign's key without Shift
    case SDLK_KP_PLUS:
      out = Key::Plus;
      return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      out = Key::Minus;
      return true;
    default:
      return false;
  }
}

bool KeyBindings::BuiltInButton(int button, Key& out) {
  for (const auto& b : ButtonKeys)
    if (b.button == button) {
      out = b.key;
      return true;
    }
  return false;
}

const char* KeyBindings::ControlName(Control c) { return c < Control::Count ? Controls[size_t(c)].name : ""; }

std::string KeyBindings::PrefKey(BindingKind kind, Control c) { return std::string(Prefix(kind)) + ControlName(c); }

std::string KeyBindings::InUse(BindingKind kind, Control c) {
  if (c >= Control::Count) return {};
  const std::string pref = PrefKey(kind, c);
  if (Prefs::HasKey(pref)) {
    const std::string name = Prefs::GetString(pref);
    // A name SDL cannot read falls through to the built-in default, in step with Holder, which
    // ignores such a choice as well.
    if (Parse(kind, name) != Unknown(kind)) return name;
  }
  return kind == BindingKind::Key ? Controls[size_t(c)].defaultKey : Controls[size_t(c)].defaultButton;
}

std::string KeyBindings::DisplayName(BindingKind kind, const std::string& sdlName) {
  if (kind == BindingKind::Button) {
    for (const auto& f : ButtonFaces)
      if (sdlName == f.sdl) return f.shown;
    return sdlName;
  }
  // SDL's own spelling, which is what SDL_GetKeyFromName reads back.
  const SDL_Keycode code = SDL_GetKeyFromName(sdlName.c_str());
  // Reading the name and writing it back settles its case, so "left" is shown as "Left"; a name
  // SDL does not know is shown as stored.
  return code == SDLK_UNKNOWN ? sdlName : std::string(SDL_GetKeyName(code));
}

void KeyBindings::ResetToDefaults() {
  for (BindingKind kind : {BindingKind::Key, BindingKind::Button})
    for (size_t i = 0; i < size_t(Control::Count); ++i) Prefs::DeleteKey(PrefKey(kind, Control(i)));
}

void KeyBindings::Capture(BindingKind kind, Control control) {
  if (control >= Control::Count) {
    Log::Error("a key capture was asked for no control");
    return;
  }
  s_capturing = true;
  s_kind = kind;
  s_control = control;
  // A result nobody has taken is dropped here, so the next one taken belongs to this capture.
  s_hasResult = false;
}

void KeyBindings::CancelCapture() {
  // Without a capture running there is nothing to cancel, and going on would overwrite a finished
  // result still waiting to be taken.
  if (!s_capturing) return;
  CaptureResult r;
  r.outcome = CaptureResult::Outcome::Cancelled;
  Finish(std::move(r));
}

bool KeyBindings::TakeCaptureResult(CaptureResult& out) {
  if (!s_hasResult) return false;
  out = s_result;
  s_hasResult = false;
  return true;
}

void KeyBindings::ResetCapture() {
  // Unlike CancelCapture this leaves no result behind, so no Cancelled outcome is reported.
  s_capturing = false;
  s_hasResult = false;
}

void KeyBindings::Finish(CaptureResult result) {
  // Kind and control come from the running capture, so callers fill in only the outcome and its
  // details.
  result.kind = s_kind;
  result.control = s_control;
  s_result = std::move(result);
  s_hasResult = true;
  s_capturing = false;
}

void KeyBindings::Choose(int code, const std::string& name) {
  CaptureResult r;
  r.name = name;
  const auto& own = Controls[size_t(s_control)].own;
  Key builtIn;
  const bool hasBuiltIn = s_kind == BindingKind::Key ? BuiltInKey(code, builtIn) : BuiltInButton(code, builtIn);
  // While capturing for Attack, S passes because it is one of Attack's own keys. A is refused as a
  // key of Left, and Enter because no control owns it. Nothing has been stored at this point.
  if (hasBuiltIn && builtIn != own[0] && builtIn != own[1] && builtIn != own[2]) {
    // The game's own keys stay what they are, so menus and runs are never
    // left without a way to move, press or go back.
    r.outcome = CaptureResult::Outcome::Refused;
    r.usedFor = builtIn;
    Finish(std::move(r));
    return;
  }
  const std::string pref = PrefKey(s_kind, s_control);
  const Control holder = Holder(s_kind, code);
  // Pressing the key this control already holds is no swap; it is stored again and reported as
  // Chosen.
  if (holder != Control::Count && holder != s_control) {
    // The other control takes this one's old choice (or its built-in keys
    // alone), so one key never acts for two controls.
    const std::string other = PrefKey(s_kind, holder);
    // This must run before `pref` is overwritten below, as it hands over the old choice. With Left
    // on "J" and Right on "K", pressing K for Left gives Right "J" and Left "K". Had Left no
    // choice, Right's would be deleted.
    if (Prefs::HasKey(pref))
      Prefs::SetString(other, Prefs::GetString(pref));
    else
      Prefs::DeleteKey(other);
    r.outcome = CaptureResult::Outcome::Swapped;
    r.other = holder;
  } else {
    r.outcome = CaptureResult::Outcome::Chosen;
  }
  Prefs::SetString(pref, name);
  Log::Info("preference ", pref, " = ", name);
  Finish(std::move(r));
}

// True means the capture used up the event. Releases and other event types return false even while
// a capture runs.
bool KeyBindings::OnCaptureEvent(const SDL_Event& e) {
  if (!s_capturing) return false;
  if (e.type == SDL_KEYDOWN) {
    const SDL_Keycode sym = e.key.keysym.sym;
    // Full screen and quit stay the window's; a held key's repeats are not a new press.
    if (sym == SDLK_F11 || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
    if (e.key.repeat) return true;
    // Escape cancels a capture of either kind, as B does below, so neither can be picked as a
    // choice, not even for Back, whose built-in key and button they are.
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
      CancelCapture();
      return true;
    }
    const char* name = SDL_GetKeyName(sym);
    // A key pressed during a button capture, or one SDL has no name for, is swallowed and the
    // capture goes on waiting. The name is needed because it is what gets stored.
    if (s_kind == BindingKind::Key && sym != SDLK_UNKNOWN && name && *name) Choose(int(sym), name);
    return true;
  }
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    const int button = e.cbutton.button;
    if (button == SDL_CONTROLLER_BUTTON_B) {
      CancelCapture();
      return true;
    }
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
    if (s_kind == BindingKind::Button && name && *name) Choose(button, name);
    return true;
  }
  return false;
}
