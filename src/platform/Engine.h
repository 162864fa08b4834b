#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/RedrawDecision.h"
#include "platform/Scene.h"
#include "platform/Window.h"

class Controllers;

struct EngineOptions {
  bool headless = false;
  bool fixedStep = false;  // every frame is exactly 1/60 s of game time
  // Every frame 1/60 s of game time, still paced to real time: a run played
  // in a window and recorded replays frame for frame at fixed step.
  bool steadyStep = false;
  int64_t maxFrames = -1;  // --frames: quit after this many frames
  double maxSeconds = -1;  // --seconds: quit after this much game time
  std::string dataDir;     // preferences and saves; default: $XDG_DATA_HOME/digdash
  std::string cacheDir;    // downloaded content; default: $XDG_CACHE_HOME/digdash
  std::string packageDir;  // content; default: the folder of the executable
  bool hasSeed = false;
  uint64_t seed = 0;
  bool log = false;       // --log: information lines too
  bool readOnly = false;  // nothing in the data folder is created or written (--validate)
  bool noRender = false;  // --no-render: every frame runs, nothing is drawn or presented
  // --frame-log: one line a frame, "FRAME BUSY_MS" (the frame's work in
  // milliseconds of real time, without the wait for the next frame).
  std::string frameLog;
  struct Screenshot {
    bool atSeconds = false;  // "2.5s" is game time, "60" a frame number
    double at = 0;
    std::string path;
    bool done = false;
  };
  std::vector<Screenshot> screenshots;
  std::string title = "Dig Dash";
};

// Owns the scene, the window and the engine systems, and runs the frame:
//   events -> input -> physics -> Update -> tasks (next frame / seconds) ->
//   LateUpdate -> render (+ screenshots) -> end-of-frame tasks -> destroys.
// One engine at a time; tests create one per test.
class Engine {
 public:
  static constexpr double FixedStep = 1.0 / 60.0;

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return s_current; }

  // Starts SDL, the window, preferences and the random seed. False (logged)
  // when the video system cannot start.
  bool Init();
  // Runs frames until quit is requested or a frame/time limit is reached,
  // then `finish` (when given) with the run's result: 0, or 1 when the run
  // failed (FailRun, or a screenshot never reached); returns what `finish`
  // returned. In a browser page the frames are the page's animation frames:
  // Run returns to the browser at once and `finish` runs after the last
  // frame, so what it uses must outlive the caller's stack.
  int Run(std::function<int(int)> finish = {});
  // The run's result once the frames ended (see Run).
  int RunResult();
  // One frame. False once the engine should stop.
  bool Step();
  // Ends the run loop after this frame; Run() then returns `exitCode`.
  void RequestQuit(int exitCode = 0) {
    m_quit = true;
    if (exitCode != 0) m_exitCode = exitCode;
  }
  bool quitRequested() const { return m_quit; }
  // Something the command line asked for did not happen (a picture, a
  // gallery view, the content): `why` is logged as an error (unless empty,
  // meaning it was logged already) and the run ends after this frame with
  // exit code 1.
  void FailRun(const std::string& why);
  bool failed() const { return m_failed; }
  void Shutdown();

  Scene& scene() { return *m_scene; }
  Window& window() { return m_window; }
  const EngineOptions& options() const { return m_options; }
  uint64_t frame() const { return m_frame; }
  // True while a real window is unfocused or minimised: frames only poll
  // events, and game time stands still.
  bool suspended() const { return m_suspended; }
  // The window's focus events call it (not headless, where the offscreen
  // window's focus means nothing): while suspended the focus-loss hold
  // keeps the time scale at 0, the systems hear OnFocusChanged, and losing
  // focus raises Input::pauseRequested.
  void SetSuspended(bool suspended);

  // Systems run their hooks in the order they were added.
  EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    for (const auto& s : m_systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // Real-time frames are drawn only when something on screen changed (see
  // FrameNeedsDrawing); this asks for the current frame to be drawn, from
  // any phase before the render phase. Main thread.
  void RequestRedraw() { m_redrawRequested = true; }
  // Whether the current frame is drawn, decided in its render phase: with
  // --fixed-step (or steady step) every frame is; in real time as
  // RedrawDecision says, from input, window events, a due screenshot, a
  // RequestRedraw and the changes the systems report (NeedsRedraw).
  bool FrameNeedsDrawing();
  // A real-time screen where nothing but endless loops moved for a while
  // (RedrawDecision); never with --fixed-step.
  bool atRest() const { return m_redraw.atRest(); }
  // Called at the start of every frame's input phase (scripted input).
  std::function<void(uint64_t frame)> onFrameInput;
  // More of the same, called after onFrameInput in the order added (the
  // built-in player, a replayed record); all before the OS events.
  void AddFrameInput(std::function<void(uint64_t frame)> hook) { m_frameInput.push_back(std::move(hook)); }

 private:
  void PollEvents();
  // A pointer event's window position in renderer pixels, origin bottom left.
  Vec2 PointerAt(int x, int y) const;
  void TakeScreenshots();
  bool ShotDue(const EngineOptions::Screenshot& shot) const;
  bool ScreenshotDue() const;
  bool LimitReached() const;
  void Pace(uint64_t frameStart);
  // Sleeps until an event arrives or `ms` pass (a suspended window).
  void WaitForEvents(int ms);
  void CheckScreenshotsReached();
  void LogFrame(uint64_t frameStart);
  // The frame's phases, timed while the frame log is on.
  enum class FramePhase { Input, Physics, Update, Tasks, LateUpdate, Draw, Present, EndOfFrame, Save, Count };
  void MarkFrameStart();
  void MarkPhase(FramePhase phase);
  // A logged frame at least this long also logs its phases (an information line).
  static constexpr double SlowFrameMs = 12.0;

  static inline Engine* s_current = nullptr;
  EngineOptions m_options;
  std::unique_ptr<Scene> m_scene;
  Window m_window;
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  std::unique_ptr<Controllers> m_controllers;  // none when SDL has no controller support
  uint64_t m_frame = 0;
  uint64_t m_lastCounter = 0;
  double m_nextFrameAt = 0;  // seconds on the performance counter; real-time pacing
  bool m_sdlStarted = false;
  bool m_quit = false;
  bool m_failed = false;
  bool m_suspended = false;
  bool m_shutDown = false;
  bool m_redrawRequested = false;
  RedrawDecision m_redraw;
  bool m_drewFrame = true;  // the last frame's render phase ran
  int m_exitCode = 0;
  std::vector<std::function<void(uint64_t)>> m_frameInput;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_frameLog{nullptr, std::fclose};
  uint64_t m_phaseEnd[size_t(FramePhase::Count)] = {};  // performance counter at each phase's end
  double m_frameCpuStart = 0;                           // this thread's CPU milliseconds at the frame's start
  int m_frameArtStart = 0, m_frameTextStart = 0;        // art and texts made before the frame
};
