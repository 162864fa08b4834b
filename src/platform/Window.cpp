#include "platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Files.h"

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
      w = int(DesignWidth * scale);
      h = int(DesignHeight * scale);
    }
    Placement saved;
    if (LoadPlacement(saved)) {
      m_placement = saved;
      w = saved.w;
      h = saved.h;
      x = saved.x;
      y = saved.y;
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
  if (m_window) SavePlacement();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  m_renderer = nullptr;
  m_window = nullptr;
}

void Window::BeginDraw() {
  if (!m_renderer) return;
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
  bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(s);
  return ok;
}

void Window::ToggleFullscreen() {
  if (!m_window || m_headless) return;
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

bool Window::LoadPlacement(Placement& out) const {
  std::string text;
  if (m_placementFile.empty() || !Files::ReadFile(m_placementFile, text, 64 * 1024)) return false;
  std::optional<Placement> parsed = ParsePlacement(text);
  if (!parsed) {
    Log::Warn("window placement ", m_placementFile, " is not {x, y, w, h}; opening at the default size");
    return false;
  }
  Placement p = *parsed;
  // A size that no longer fits, or a place on a display that is gone, is
  // not restored: the window opens centred at the default size instead.
  SDL_Rect usable;
  if (p.w < MinWidth || p.h < MinHeight || SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
  SDL_Point centre = {p.x + p.w / 2, p.y + p.h / 2};
  bool onDisplay = false;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n && !onDisplay; ++i) {
    SDL_Rect bounds;
    onDisplay = SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds);
  }
  if (!onDisplay) {
    p.x = p.y = int(SDL_WINDOWPOS_CENTERED);
  }
  p.w = std::min(p.w, usable.w);
  p.h = std::min(p.h, usable.h);
  p.known = true;
  out = p;
  return true;
}

std::optional<Window::Placement> Window::ParsePlacement(const std::string& text) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  auto number = [&doc](const char* key, int& v) {
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_number_integer()) return false;
    v = doc[key].get<int>();
    return true;
  };
  Placement p;
  if (!number("x", p.x) || !number("y", p.y) || !number("w", p.w) || !number("h", p.h)) return std::nullopt;
  // Anything but a boolean (a hand edit, another version) opens windowed.
  auto full = doc.find("fullscreen");
  p.fullscreen = full != doc.end() && full->is_boolean() && full->get<bool>();
  return p;
}

void Window::SavePlacement() {
  if (m_placementFile.empty()) return;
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
  float r = width > 0 ? float(height) / float(width) : design;
  return r > design ? r / design : 1.0f;
}
