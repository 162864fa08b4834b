/*
 * Opens the SDL window and renderer, frames each draw, and carries the window's geometry from one
 * run to the next. Open reads the placement file through LoadPlacement, which collects the
 * displays from SDL and leaves the judgement to ParsePlacement, a function of its arguments alone.
 * While the window lives, OnPlacementChanged keeps m_placement up to date, and Close writes it
 * back before anything is destroyed. A headless window has no placement file, so it neither reads
 * nor writes one.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/JsonRead.h"
#include "platform/Log.h"

Window::~Window() { Close(); }

bool Window::Open(bool headless, const std::string& title, const std::string& placementFile) {
  m_headless = headless;
  m_placementFile = headless ? std::string() : placementFile;
  int w = DesignWidth, h = DesignHeight;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (!headless) {
    flags |= SDL_WINDOW_RESIZABLE;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      // Keep the design proportions, fitting 90% of the desktop height.
      float scale = std::min({1.0f, usable.h * 0.9f / DesignHeight, usable.w * 0.9f / DesignWidth});
      // The scale never exceeds 1, so a large desktop gets the design size. On a usable area of
      // 1920 x 1040 the height decides: 1040 * 0.9 / 1280 is about 0.731, which gives about 526 x
      // 936.
      w = int(DesignWidth * scale);
      h = int(DesignHeight * scale);
    }
    Placement saved;
    if (LoadPlacement(w, h, saved)) {
      m_placement = saved;
      w = saved.w;
      h = saved.h;
      // A centred placement has no usable x and y, so the SDL_WINDOWPOS_CENTERED values set above
      // stay in force.
      if (!saved.centred) {
        x = saved.x;
        y = saved.y;
      }
      if (saved.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
  }
  // The software renderer is about four times faster when SDL does not back
  // the window surface with a second, accelerated renderer.
  if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  m_window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
  if (!m_window) {
    Log::Error("cannot open window: ", SDL_GetError());
    return false;
  }
  // The geometry to keep starts as the one opened with, so a run that never
  // moves the window (or spends it all in full screen) still keeps one.
  OnPlacementChanged();
  Uint32 rflags = headless ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  m_renderer = SDL_CreateRenderer(m_window, -1, rflags);
  // Without an accelerated renderer a real window falls back to software. A headless one has
  // already asked for software, so a second try would be the same request.
  if (!m_renderer && !headless) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    Log::Error("cannot create renderer: ", SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
  return true;
}

void Window::Close() {
  // Saving asks SDL for the live window's geometry, so it comes before the destruction. The
  // pointers are cleared at the end, which makes a second Close, such as the destructor's after an
  // explicit one, do nothing.
  if (m_window) SavePlacement();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  m_renderer = nullptr;
  m_window = nullptr;
}

void Window::BeginDraw() {
  if (!m_renderer) return;
  // The output size is in pixels and can differ from the window size on a high-DPI display, so it
  // is read again for each frame. The target goes back to the window before the clear, which would
  // otherwise fill whatever texture was last drawn to.
  SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
  SDL_SetRenderTarget(m_renderer, nullptr);
  if (!clearOnBeginDraw) return;
  SDL_SetRenderDrawColor(m_renderer, Uint8(clearColor.r * 255), Uint8(clearColor.g * 255), Uint8(clearColor.b * 255),
                         255);
  SDL_RenderClear(m_renderer);
}

void Window::Present() {
  if (m_renderer) SDL_RenderPresent(m_renderer);
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) {
  if (!m_renderer) {
    error = "no renderer";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  // The file is written only when the pixels were read. SDL_image reports through SDL's own error
  // text, so one SDL_GetError serves both steps.
  bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(s);
  return ok;
}

void Window::ToggleFullscreen() {
  if (!m_window || m_headless) return;
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full-screen bit, so this is true in either
  // full-screen mode.
  bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  OnPlacementChanged();
}

void Window::OnPlacementChanged() {
  if (!m_window || m_headless) return;
  m_placement.fullscreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Full screen keeps the windowed geometry to return to (and to open at).
  if (m_placement.fullscreen) return;
  SDL_GetWindowPosition(m_window, &m_placement.x, &m_placement.y);
  SDL_GetWindowSize(m_window, &m_placement.w, &m_placement.h);
  m_placement.known = true;
}

bool Window::LoadPlacement(int defaultW, int defaultH, Placement& out) const {
  std::string text;
  if (m_placementFile.empty() || !Files::ReadFile(m_placementFile, text, 64 * 1024)) return false;
  Desktop desktop;
  desktop.defaultW = defaultW;
  desktop.defaultH = defaultH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
  desktop.usable = {usable.x, usable.y, usable.w, usable.h};
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) desktop.displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  std::vector<std::string> warnings;
  bool ok = ParsePlacement(text, m_placementFile, desktop, out, warnings);
  for (const std::string& w : warnings) Log::Warn(w);
  return ok;
}

namespace {

// A whole number of any size, saturated to 64 bits; false for anything else.
bool Whole(const JsonRead::json& v, int64_t& out) {
  // Unsigned numbers come first because is_number_integer is true for them too. The cap is applied
  // before the cast, as a value above INT64_MAX would otherwise turn negative. A number written as
  // 3.0 is a float and is refused.
  if (v.is_number_unsigned()) {
    out = int64_t(std::min<uint64_t>(v.get<uint64_t>(), uint64_t(INT64_MAX)));
    return true;
  }
  if (!v.is_number_integer()) return false;
  out = v.get<int64_t>();
  return true;
}

// Squared distance from (x, y) to the nearest point of `a`.
double DistanceSquared(const Window::Area& a, double x, double y) {
  // Along each axis the distance is 0 within the area, otherwise the gap to the nearer edge: for
  // an area from 0 to 1920, x = 2000 gives 80.
  double dx = std::max({double(a.x) - x, 0.0, x - (double(a.x) + a.w)});
  double dy = std::max({double(a.y) - y, 0.0, y - (double(a.y) + a.h)});
  return dx * dx + dy * dy;
}

}  // namespace

bool Window::ParsePlacement(std::string_view text, const std::string& file, const Desktop& desktop, Placement& out,
                            std::vector<std::string>& warnings) {
  JsonRead::json doc;
  std::string error;
  if (!JsonRead::Parse(text, file, doc, error)) {
    warnings.push_back(error + "; opening at the default place and size");
    return false;
  }
  if (!doc.is_object()) {
    warnings.push_back(file + ": expected an object {x, y, w, h, fullscreen}; opening at the default place and size");
    return false;
  }
  auto warn = [&](const std::string& field, const std::string& what) {
    warnings.push_back(file + ": " + field + ": " + what);
  };
  // The result is built here and copied to `out` only on success, so a refused text leaves the
  // caller's value untouched.
  Placement p;
  p.known = true;

  // An absent field is passed over in silence and leaves the window out of full screen; only a
  // present one of the wrong type earns a warning.
  const JsonRead::json& fullscreen = JsonRead::Member(doc, "fullscreen");
  if (fullscreen.is_boolean())
    p.fullscreen = fullscreen.get<bool>();
  else if (doc.contains("fullscreen"))
    warn("fullscreen", "expected true or false; ignored");

  // The size: both or neither. One larger than the usable area is shrunk to
  // it; one below the minimum is not restored.
  int64_t w = 0, h = 0;
  bool restoreSize = false;
  if (!Whole(JsonRead::Member(doc, "w"), w)) {
    warn("w", "expected a whole number; opening at the default size");
  } else if (!Whole(JsonRead::Member(doc, "h"), h)) {
    warn("h", "expected a whole number; opening at the default size");
  } else if (w < MinWidth || h < MinHeight) {
    warn(w < MinWidth ? "w" : "h", std::to_string(w) + " x " + std::to_string(h) + " is below the smallest size " +
                                       std::to_string(MinWidth) + " x " + std::to_string(MinHeight) +
                                       "; opening at the default size");
  } else {
    restoreSize = true;
    if (w > desktop.usable.w || h > desktop.usable.h)
      warn(w > desktop.usable.w ? "w" : "h", std::to_string(w) + " x " + std::to_string(h) +
                                                 " is larger than the desktop; using " +
                                                 std::to_string(std::min<int64_t>(w, desktop.usable.w)) + " x " +
                                                 std::to_string(std::min<int64_t>(h, desktop.usable.h)));
  }
  if (!restoreSize) {
    w = desktop.defaultW;
    h = desktop.defaultH;
  }
  // The default size passes through here too. The inner max keeps the upper bound at 1 or more,
  // since std::clamp needs its bounds in order, and the result fits an int.
  p.w = int(std::clamp<int64_t>(w, 1, std::max(1, desktop.usable.w)));
  p.h = int(std::clamp<int64_t>(h, 1, std::max(1, desktop.usable.h)));

  // The position: kept while the window's centre is on a display, else
  // moved onto the nearest one; without a readable x and y, centred.
  int64_t x = 0, y = 0;
  const char* badPlace = !Whole(JsonRead::Member(doc, "x"), x)   ? "x"
                         : !Whole(JsonRead::Member(doc, "y"), y) ? "y"
                                                                 : nullptr;
  if (badPlace || desktop.displays.empty()) {
    if (badPlace) warn(badPlace, "expected a whole number; opening centred");
    p.centred = true;
    out = p;
    return true;
  }
  // Computed in double because x and y may be anywhere in the 64-bit range, where adding half the
  // size as an integer could overflow.
  double cx = double(x) + p.w / 2.0, cy = double(y) + p.h / 2.0;
  const Area* nearest = &desktop.displays.front();
  for (const Area& d : desktop.displays)
    if (DistanceSquared(d, cx, cy) < DistanceSquared(*nearest, cx, cy)) nearest = &d;
  bool onDisplay = cx >= nearest->x && cx < double(nearest->x) + nearest->w && cy >= nearest->y &&
                   cy < double(nearest->y) + nearest->h;
  if (!onDisplay) {
    // Moves the window just far enough to lie within the display. On one of 1920 x 1080 at (0, 0),
    // a 500 x 900 window saved at (3000, 100) goes to (1420, 100). If the window is larger than
    // the display, the max makes both bounds equal and its left or top edge is aligned.
    int64_t nx =
        std::clamp<int64_t>(x, nearest->x, std::max<int64_t>(nearest->x, int64_t(nearest->x) + nearest->w - p.w));
    int64_t ny =
        std::clamp<int64_t>(y, nearest->y, std::max<int64_t>(nearest->y, int64_t(nearest->y) + nearest->h - p.h));
    warn(x != nx ? "x" : "y", "(" + std::to_string(x) + ", " + std::to_string(y) + ") is off every display; using (" +
                                  std::to_string(nx) + ", " + std::to_string(ny) + ")");
    x = nx;
    y = ny;
  }
  p.x = int(x);
  p.y = int(y);
  out = p;
  return true;
}

void Window::SavePlacement() {
  if (m_placementFile.empty()) return;
  // Takes a last reading, so a move not yet reported is kept as well. In full screen only the flag
  // changes and the earlier windowed geometry is written; if none was ever known, the file is left
  // as it is.
  OnPlacementChanged();
  if (!m_placement.known) return;
  nlohmann::ordered_json doc = {{"x", m_placement.x},
                                {"y", m_placement.y},
                                {"w", m_placement.w},
                                {"h", m_placement.h},
                                {"fullscreen", m_placement.fullscreen}};
  Files::WriteFileAtomic(m_placementFile, doc.dump());
}

float Window::TallScreenRatio(int width, int height) {
  constexpr float design = float(DesignHeight) / float(DesignWidth);
  // A width of 0 counts as the design shape and gives 1. For 1080 x 2400, 2.222 over the design's
  // 1.778 gives 1.25.
  float r = width > 0 ? float(height) / float(width) : design;
  return r > design ? r / design : 1.0f;
}
