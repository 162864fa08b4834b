#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct SDL_Window;
struct SDL_Renderer;

// The game window and its renderer. The design size is 720x1280 (portrait);
// a real window is scaled to fit the desktop, a headless one is exactly the
// design size on SDL's offscreen driver with the software renderer.
class Window {
 public:
  static constexpr int DesignWidth = 720;
  static constexpr int DesignHeight = 1280;
  // The smallest remembered window size that is restored.
  static constexpr int MinWidth = 90;
  static constexpr int MinHeight = 160;

  // An area of the desktop, in screen coordinates.
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // A real window's geometry as kept in window.json: the last windowed (not
  // full-screen) size and position, and whether it was in full screen.
  struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
    bool centred = false;  // no position to restore: open centred
    bool fullscreen = false;
    bool known = false;
    bool operator==(const Placement&) const = default;
  };
  // What a restored placement must fit.
  struct Desktop {
    std::vector<Area> displays;                           // bounds of every display
    Area usable;                                          // usable area of the first display
    int defaultW = DesignWidth, defaultH = DesignHeight;  // the size opened at when none is restored
  };
  // Reads the text of a placement file; `file` names it in the warnings.
  // False when the text is not a JSON object. Otherwise every field is read
  // by its type: a field of the wrong type is ignored (the default size, or
  // a centred position, is used instead), a number out of range is clamped
  // (a size to the usable area, a position onto a display), each with one
  // line in `warnings`. Needs no window and no video.
  static bool ParsePlacement(std::string_view text, const std::string& file, const Desktop& desktop, Placement& out,
                             std::vector<std::string>& warnings);

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // `placementFile` (may be ""): where a real window's size, position and
  // full-screen state are kept between runs; read here, written by Close.
  bool Open(bool headless, const std::string& title, const std::string& placementFile = "");
  void Close();
  // Engine: the window moved, was resized or changed full screen.
  void OnPlacementChanged();

  // Clears to the background colour; the render systems then draw.
  void BeginDraw();
  void Present();
  // PNG of what is on screen now (after the render systems, before Present).
  // False with `error` set when the picture could not be read or written.
  bool SaveScreenshot(const std::string& path, std::string& error);
  void ToggleFullscreen();

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Screen height/width over the design's when the screen is taller than
  // the design, else 1: how much further a portrait view must reach.
  static float TallScreenRatio(int width, int height);
  float tallScreenRatio() const { return TallScreenRatio(m_width, m_height); }
  void OnResized(int w, int h) {
    m_width = w;
    m_height = h;
  }
  bool headless() const { return m_headless; }
  Color clearColor = {0.09f, 0.07f, 0.06f, 1};
  // BeginDraw clears to clearColor. The render system turns this off and
  // clears once itself with the first camera's colour: a second full-screen
  // clear is a measurable share of a software frame.
  bool clearOnBeginDraw = true;

  SDL_Window* sdlWindow() const { return m_window; }
  SDL_Renderer* sdlRenderer() const { return m_renderer; }

 private:
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  int m_width = DesignWidth;
  int m_height = DesignHeight;
  bool m_headless = false;
  // Reads m_placementFile against the current displays; false when there
  // is nothing to restore. `defaultW` x `defaultH` stands in for a size that
  // cannot be restored.
  bool LoadPlacement(int defaultW, int defaultH, Placement& out) const;
  void SavePlacement();
  std::string m_placementFile;
  Placement m_placement;
};
