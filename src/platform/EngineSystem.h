#pragma once

union SDL_Event;

// How the picture a system draws differs from the one it last reported on.
// Ambient: only motion that loops for ever by itself (a looping skeleton).
enum class PictureChange { None, Ambient, Changed };

// An engine service that takes part in the frame (rendering, physics, UI
// events, audio). Hooks run in this order each frame, for all systems in the
// order they were added:
//   OnEvent (each OS event) -> OnInput -> OnPhysics -> [updates, tasks,
//   late updates] -> OnRender -> [end-of-frame tasks, destroys]
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnEvent(const SDL_Event&) {}
  virtual void OnInput() {}
  // `deltaTime`: scaled seconds of this frame (0 while paused).
  virtual void OnPhysics(float /*deltaTime*/) {}
  // Draws into the window's renderer; the window clears before and presents after.
  virtual void OnRender() {}
  // Real-time frames, just before the render phase: whether this system's
  // picture would differ from the one it reported on last frame. The engine
  // skips the render phase (and presenting) of a frame nothing changed.
  virtual PictureChange NeedsRedraw() { return PictureChange::None; }
  virtual void OnShutdown() {}
  // The window lost (false) or regained (true) focus, or was minimised or
  // restored: the game is suspended meanwhile, and audio should go quiet.
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
};
