/*
 * Turns SDL controller events into key presses shared by all open pads. OnButton and OnAxis only
 * adjust a pad's hold counts; Publish then compares the counts of all pads with what it last sent
 * and passes the differences to Input. Any change to the counts or to the list of pads therefore
 * has to be followed by Publish.
 */
#include "platform/Controllers.h"

#include <SDL.h>
#include <algorithm>

#include "platform/KeyBindings.h"
#include "platform/Log.h"

static_assert(SDL_CONTROLLER_BUTTON_MAX <= 32, "Pad::buttonKey holds every controller button");

Controllers::Controllers(bool virtualOnly) : m_virtualOnly(virtualOnly) {}

// With the pads gone nothing is held, so Publish releases every key that is still pressed.
Controllers::~Controllers() {
  m_pads.clear();
  Publish();
}

void Controllers::OnEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);  // a device index here, an instance id below
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

void Controllers::Open(int deviceIndex) {
  if (m_virtualOnly && !SDL_JoystickIsVirtual(deviceIndex)) return;
  // SDL announces a controller present at start and again when its mapping
  // arrives; one handle each.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    Log::Warn("game controller ", deviceIndex, " cannot be opened: ", SDL_GetError());
    return;
  }
  Pad pad;
  // Later events name the pad by this instance id, not by the device index it was opened with.
  pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  pad.handle = {gc, SDL_GameControllerClose};
  const char* name = SDL_GameControllerName(gc);
  Log::Info("game controller connected: ", name ? name : "(unnamed)");
  m_pads.push_back(std::move(pad));
}

void Controllers::Close(int32_t id) {
  auto it = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
  if (it == m_pads.end()) return;
  m_pads.erase(it);
  // What it held is let go, not left pressed for ever.
  Publish();
  if (id == m_inUse) {
    m_inUse = -1;
    Log::Info("the game controller in use was unplugged");
    Input::RequestPause();
  }
}

Controllers::Pad* Controllers::Find(int32_t id) {
  for (Pad& p : m_pads)
    if (p.id == id) return &p;
  return nullptr;
}

void Controllers::OnButton(int32_t id, int button, bool down) {
  Pad* pad = Find(id);
  if (!pad || button < 0 || size_t(button) >= pad->buttonKey.size()) return;
  Key& pressed = pad->buttonKey[size_t(button)];
  if (down) {
    Key k;
    // A second press of a held button is ignored, or its key would be counted twice. The player's
    // binding is tried before the built-in one.
    if (pressed != Key::Count || !(KeyBindings::FindButton(button, k) || KeyBindings::BuiltInButton(button, k))) return;
    pressed = k;
    ++pad->holds[size_t(k)];
    m_inUse = id;
  } else {
    // A button that was unbound when pressed has nothing to release; lowering the unsigned count
    // from 0 would wrap it to 255.
    if (pressed == Key::Count) return;
    --pad->holds[size_t(pressed)];
    pressed = Key::Count;
  }
  Publish();
}

void Controllers::OnAxis(int32_t id, int axis, int value) {
  Pad* pad = Find(id);
  if (!pad || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) return;
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
  int& held = vertical ? pad->stickY : pad->stickX;
  // SDL's y axis is positive downwards.
  const Key negative = vertical ? Key::Up : Key::Left, positive = vertical ? Key::Down : Key::Right;
  const int pressAt = vertical ? StickVerticalPressAt : StickPressAt;
  // Between the two thresholds the old direction stays. On the x axis 17000 presses Right, 12000
  // keeps it and 7999 lets it go.
  int dir = held;
  if (value <= -pressAt)
    dir = -1;
  else if (value >= pressAt)
    dir = 1;
  else if (std::abs(value) < StickReleaseAt)
    dir = 0;
  if (dir == held) return;
  // A stick thrown from one side to the other in a single event drops the old key before it takes
  // the new one.
  if (held != 0) --pad->holds[size_t(held < 0 ? negative : positive)];
  if (dir != 0) {
    ++pad->holds[size_t(dir < 0 ? negative : positive)];
    m_inUse = id;
  }
  held = dir;
  Publish();
}

void Controllers::Publish() {
  for (size_t k = 0; k < size_t(Key::Count); ++k) {
    // A key stays down while anything holds it: with two buttons on one key, letting go of the
    // first leaves a count of 1 and sends no release.
    const bool held = std::any_of(m_pads.begin(), m_pads.end(), [k](const Pad& p) { return p.holds[k] > 0; });
    if (held == m_published[k]) continue;
    m_published[k] = held;
    if (held)
      Input::PressKey(Key(k), InputSource::Controller);
    else
      Input::ReleaseKey(Key(k), InputSource::Controller);
  }
}
