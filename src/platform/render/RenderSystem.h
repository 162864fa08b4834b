#pragma once

#include <cstdint>
#include <vector>

#include "platform/EngineSystem.h"

class Engine;
class Renderer;
class Camera;

// Draws the scene each frame in the render phase: for each enabled camera
// (by depth) it clears to the camera's background, then draws the renderers
// on layers the camera sees, sorted by sorting layer, order in layer and
// hierarchy order; then the screen-space renderers (UI canvases) once.
// Without any camera the world is not drawn (the screen-space pass still is).
class RenderSystem : public EngineSystem {
 public:
  // Adds the render system to `engine` (before or after Init). Returns it.
  static RenderSystem* Install(Engine& engine);
  static RenderSystem* Instance() { return s_instance; }

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // True when the frame about to be drawn would differ from the last one
  // this was asked about: a renderer's drawn state, an object's transform,
  // a camera, the output size, or art arrived from the worker.
  PictureChange NeedsRedraw() override;
  void OnRender() override;
  void OnShutdown() override;

  // Renderers drawn last frame, in draw order (tests).
  const std::vector<Renderer*>& lastDrawOrder() const { return m_drawn; }

 private:
  // Hash of everything the next OnRender draws; false when a renderer
  // cannot tell (the picture then counts as changed).
  bool Signature(uint64_t& out, uint64_t& ambient);
  Engine& m_engine;
  std::vector<Renderer*> m_world;
  std::vector<Renderer*> m_screen;
  std::vector<Renderer*> m_drawn;
  uint64_t m_lastSignature = 0, m_lastAmbient = 0, m_lastAdopted = 0;
  bool m_haveSignature = false;
  static inline RenderSystem* s_instance = nullptr;
};
