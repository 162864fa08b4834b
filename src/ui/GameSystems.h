#pragma once

class Engine;

// Hooks the render system and the interface event system into the engine,
// registers every template component type, makes the UI root and the
// loading overlays, and (with --show-popup) the developer popup gallery.
// Called by main once, right after Engine::Init and before the boot routine.
class GameSystems {
 public:
  static void Install(Engine& engine);
};
