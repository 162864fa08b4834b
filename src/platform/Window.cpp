#include "platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

#include "platform/Log.h"

Window::~Window() { Close(); }

bool Window::Open(bool headless, const std::string& title) {
  m_headless = headless;
  int w = DesignWidth, h = DesignHeight;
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
  }
  // The software renderer is about four times faster when SDL does not back
  // the window surface with a second, accelerated renderer.
  if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!m_window) {
    Log::Error("cannot open window: ", SDL_GetError());
    return false;
  }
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

bool Window::SaveScreenshot(const std::string& path) {
  if (!m_renderer) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot ", path, " failed: ", SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void Window::ToggleFullscreen() {
  if (!m_window || m_headless) return;
  bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

float Window::TallScreenRatio(int width, int height) {
  constexpr float design = float(DesignHeight) / float(DesignWidth);
  float r = width > 0 ? float(height) / float(width) : design;
  return r > design ? r / design : 1.0f;
}
