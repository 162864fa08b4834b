#include "platform/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/Controllers.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/KeyBindings.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/TemplateRegistry.h"
#include "platform/Time.h"
#include "platform/TimeHolds.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureCache.h"

Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
  s_current = this;
  Time::Reset();
  TimeHolds::Reset();
  Input::Reset();
  KeyBindings::ResetCapture();
  m_scene = std::make_unique<Scene>();
  m_scene->MakeActive();
}

Engine::~Engine() {
  Shutdown();
  if (s_current == this) s_current = nullptr;
}

bool Engine::Init() {
  Log::SetForced(m_options.log);
  if (m_options.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (m_options.fixedStep) {
      // Audio on the frame clock (AudioSystem): SDL's disk driver mixes as
      // fast as it is let, into nothing, with no wait between buffers (the
      // audio system holds the device while the mix is ahead).
      SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
      SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
      SDL_setenv("SDL_DISKAUDIODELAY", "0", 0);
    } else {
      // Silent and in real time.
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // The software renderer straight into the window surface: about 4x
    // faster and far smaller than going through a framebuffer texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The offscreen window never has focus, and SDL drops controller input
    // of an unfocused program.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error("SDL cannot start: ", SDL_GetError());
    return false;
  }
  m_sdlStarted = true;
  // The disk driver of the frame clock announces itself as critical; it is
  // chosen on purpose here.
  if (m_options.headless && m_options.fixedStep) SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
  // Headless runs open only SDL's virtual controllers (tests), never what is
  // plugged into the machine.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    m_controllers = std::make_unique<Controllers>(/*virtualOnly=*/m_options.headless);
  else
    Log::Warn("game controllers are unavailable: ", SDL_GetError());
  IMG_Init(IMG_INIT_PNG);

  if (m_options.packageDir.empty()) m_options.packageDir = Files::ExecutableDir();
  // With --data-dir everything the game keeps stays in that one folder.
  if (m_options.cacheDir.empty())
    m_options.cacheDir = m_options.dataDir.empty() ? Files::DefaultCacheDir() : Files::Join(m_options.dataDir, "cache");
  if (m_options.dataDir.empty()) m_options.dataDir = Files::AdoptEarlierDataDir(m_options.readOnly);
  Prefs::SetReadOnly(m_options.readOnly);
  if (m_options.dataDir.empty() || (!m_options.readOnly && !Files::MakeDirs(m_options.dataDir))) {
    Log::Error("cannot create the data folder '", m_options.dataDir,
               "' (set XDG_DATA_HOME or HOME, or give --data-dir DIR)");
    return false;
  }
  Files::SetPackageDir(m_options.packageDir);
  Files::SetDataDir(m_options.dataDir);
  Files::SetCacheDir(m_options.cacheDir);
  Prefs::Load(m_options.dataDir);
  if (!m_options.readOnly) Files::RemoveStaleTemporaries(m_options.dataDir, {"window.json"});
  Random::Seed(m_options.hasSeed ? m_options.seed
                                 : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

  if (!m_options.frameLog.empty()) {
    m_frameLog.reset(std::fopen(m_options.frameLog.c_str(), "w"));
    if (!m_frameLog) {
      Log::Error("cannot write the frame log '", m_options.frameLog, "': ", std::strerror(errno));
      return false;
    }
  }
  if (!m_window.Open(m_options.headless, m_options.title, Files::Join(m_options.dataDir, "window.json"))) return false;
  TemplateRegistry::Get().RegisterLinked();
  m_lastCounter = SDL_GetPerformanceCounter();
  return true;
}

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  m_systems.push_back(std::move(system));
  return m_systems.back().get();
}

Vec2 Engine::PointerAt(int x, int y) const {
  // Mouse and touch come in window coordinates; the picture (and all the
  // game measures) is in the renderer's pixels, more of them on a high-DPI
  // screen (a phone's browser).
  float sx = 1, sy = 1;
  int w = 0, h = 0;
  if (m_window.sdlWindow()) SDL_GetWindowSize(m_window.sdlWindow(), &w, &h);
  if (w > 0 && h > 0 && m_window.width() > 0 && m_window.height() > 0) {
    sx = float(m_window.width()) / float(w);
    sy = float(m_window.height()) / float(h);
  }
  return {float(x) * sx, float(m_window.height()) - float(y) * sy};
}

void Engine::PollEvents() {
  Input::BeginFrame();
  if (onFrameInput) onFrameInput(m_frame);
  for (auto& hook : m_frameInput) hook(m_frame);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A key or button being chosen in the settings is the player's answer, not a game input.
    if (KeyBindings::OnCaptureEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        m_quit = true;
        break;
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        // Ctrl+Q quits at any time, as desktop programs do; the back key
        // (Escape) stays the game's own.
        if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
          m_quit = true;
          break;
        }
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          m_window.ToggleFullscreen();
          Device::ApplyCursorConfinement();
          break;
        }
        Key k;
        if (KeyBindings::Find(e.key.keysym.sym, k) || KeyBindings::BuiltInKey(e.key.keysym.sym, k)) Input::PressKey(k);
        break;
      }
      case SDL_KEYUP: {
        Key k;
        if (KeyBindings::Find(e.key.keysym.sym, k) || KeyBindings::BuiltInKey(e.key.keysym.sym, k)) Input::ReleaseKey(k);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::PointerDown(PointerAt(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::PointerUp(PointerAt(e.button.x, e.button.y));
        break;
      case SDL_TEXTINPUT:
        Input::TypeText(e.text.text);
        break;
      case SDL_MOUSEWHEEL:
        Input::Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
        break;
      case SDL_MOUSEMOTION:
        Input::PointerMove(PointerAt(e.motion.x, e.motion.y));
        break;
      case SDL_WINDOWEVENT:
        // Exposed, resized, shown, focus: what is on screen must be drawn again.
        m_redrawRequested = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_window.OnResized(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
          m_window.OnPlacementChanged();
        if (!m_options.headless) {
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetSuspended(true);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            SetSuspended(false);
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        m_redrawRequested = true;
        break;
      default:
        break;
    }
    if (m_controllers) m_controllers->OnEvent(e);
    for (auto& s : m_systems) s->OnEvent(e);
  }
}

void Engine::SetSuspended(bool suspended) {
  if (m_suspended == suspended) return;
  m_suspended = suspended;
  // Like a phone app going to the background: keep what was stored.
  if (suspended) Prefs::SaveIfChanged(/*now=*/true);
  // Focus comes back to a paused run, not one that went on meanwhile.
  if (suspended) Input::RequestPause();
  // Game time stands still meanwhile, and whatever else holds the time
  // scale (a pause, an advertisement) still holds it when focus returns.
  if (suspended)
    TimeHolds::Take(TimeHold::FocusLoss, 0);
  else
    TimeHolds::Release(TimeHold::FocusLoss);
  for (auto& s : m_systems) s->OnFocusChanged(!suspended);
}

bool Engine::Step() {
  if (m_quit) return false;
  if (m_suspended) {
    // Nothing runs or draws until an event (focus back, quit) arrives; the
    // timeout only bounds how long the frame input hooks go unasked.
    WaitForEvents(250);
    PollEvents();
    m_lastCounter = SDL_GetPerformanceCounter();
    return !m_quit;
  }
  double dt;
  uint64_t now = SDL_GetPerformanceCounter();
  if (m_options.fixedStep || m_options.steadyStep || m_frame == 0) {
    dt = FixedStep;
  } else {
    dt = double(now - m_lastCounter) / double(SDL_GetPerformanceFrequency());
    dt = std::clamp(dt, 0.0, 0.25);  // a stall (debugger, window drag) is not a leap in game time
  }
  m_lastCounter = now;

  MarkFrameStart();
  Time::BeginFrame(m_frame, dt);
  TaskScheduler& tasks = m_scene->tasks();
  tasks.BeginFrame(m_frame + 1, Time::timeAsDouble(), Time::unscaledTimeAsDouble());

  PollEvents();
  for (auto& s : m_systems) s->OnInput();
  MarkPhase(FramePhase::Input);
  for (auto& s : m_systems) s->OnPhysics(Time::deltaTime());
  MarkPhase(FramePhase::Physics);
  m_scene->RunUpdates();
  MarkPhase(FramePhase::Update);
  tasks.RunTaskPhase();
  MarkPhase(FramePhase::Tasks);
  m_scene->RunLateUpdates();
  Input::UpdatesRan();
  MarkPhase(FramePhase::LateUpdate);

  m_drewFrame = false;
  if (!m_options.noRender && FrameNeedsDrawing()) {
    m_window.BeginDraw();
    for (auto& s : m_systems) s->OnRender();
    TakeScreenshots();
    MarkPhase(FramePhase::Draw);
    m_window.Present();
    MarkPhase(FramePhase::Present);
    m_drewFrame = true;
  } else {
    MarkPhase(FramePhase::Draw);
    MarkPhase(FramePhase::Present);
  }

  tasks.RunEndOfFrame();
  m_scene->FlushDestroys();
  MarkPhase(FramePhase::EndOfFrame);
  // Stored preferences reach the disk in the frame they change, so a crash
  // or a killed process never loses saved progress.
  Prefs::SaveIfChanged();
  MarkPhase(FramePhase::Save);

  if (m_frameLog) LogFrame(now);
  ++m_frame;
  if (LimitReached()) m_quit = true;

  if (!m_options.fixedStep) Pace(now);
  return !m_quit;
}

bool Engine::FrameNeedsDrawing() {
  if (m_options.fixedStep || m_options.steadyStep) return true;
  const bool asked = m_redrawRequested || Input::anyThisFrame() || ScreenshotDue();
  // Every system is asked when any is, so each keeps what it compares against current.
  PictureChange change = PictureChange::None;
  if (asked || m_redraw.ShouldLook(m_frame))
    for (auto& s : m_systems) change = std::max(change, s->NeedsRedraw());
  if (asked) change = PictureChange::Changed;
  m_redrawRequested = false;
  return m_redraw.Decide(change, Time::unscaledTimeAsDouble());
}

namespace {
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}
}  // namespace

void Engine::MarkFrameStart() {
  if (!m_frameLog) return;
  m_frameCpuStart = ThreadCpuMs();
  m_frameArtStart = TextureCache::rasterCount();
  m_frameTextStart = TextLayout::renderCount();
}

void Engine::MarkPhase(FramePhase phase) {
  if (m_frameLog) m_phaseEnd[size_t(phase)] = SDL_GetPerformanceCounter();
}

void Engine::LogFrame(uint64_t frameStart) {
  const double toMs = 1000.0 / double(SDL_GetPerformanceFrequency());
  const double ms = double(SDL_GetPerformanceCounter() - frameStart) * toMs;
  std::fprintf(m_frameLog.get(), "%llu %.2f\n", static_cast<unsigned long long>(m_frame), ms);
  if (ms < SlowFrameMs) return;
  // Where a slow frame went: the phases in frame order (--log shows it).
  static constexpr const char* Names[] = {"input", "physics", "update", "tasks", "late update",
                                          "draw",  "present", "end",    "save"};
  static_assert(std::size(Names) == size_t(FramePhase::Count));
  std::string line;
  uint64_t from = frameStart;
  for (size_t i = 0; i < size_t(FramePhase::Count); ++i) {
    char part[48];
    std::snprintf(part, sizeof part, "%s%s %.2f", i ? ", " : "", Names[i], double(m_phaseEnd[i] - from) * toMs);
    line += part;
    from = m_phaseEnd[i];
  }
  // Thread CPU time well below the wall time: the frame waited for the
  // processor (a busy machine), not for its own work.
  const double cpuMs = ThreadCpuMs() - m_frameCpuStart;
  const int art = TextureCache::rasterCount(), texts = TextLayout::renderCount();
  char head[160];
  std::snprintf(head, sizeof head, "%.2f ms, %.2f ms of CPU, %d art and %d texts made", ms, cpuMs,
                art - m_frameArtStart, texts - m_frameTextStart);
  Log::Info("slow frame ", m_frame, ": ", head, " (", line, ")");
}

void Engine::FailRun(const std::string& why) {
  if (!why.empty()) Log::Error(why);
  m_failed = true;
  m_quit = true;
}

bool Engine::LimitReached() const {
  if (m_options.maxFrames >= 0 && int64_t(m_frame) >= m_options.maxFrames) return true;
  if (m_options.maxSeconds >= 0 && Time::timeAsDouble() + 1e-9 >= m_options.maxSeconds) return true;
  return false;
}

bool Engine::ShotDue(const EngineOptions::Screenshot& shot) const {
  return !shot.done && (shot.atSeconds ? Time::timeAsDouble() + 1e-9 >= shot.at : double(m_frame) >= shot.at);
}

bool Engine::ScreenshotDue() const {
  return std::any_of(m_options.screenshots.begin(), m_options.screenshots.end(),
                     [this](const auto& shot) { return ShotDue(shot); });
}

void Engine::TakeScreenshots() {
  for (auto& shot : m_options.screenshots) {
    if (!ShotDue(shot)) continue;
    shot.done = true;
    std::string error;
    if (m_window.SaveScreenshot(shot.path, error))
      Log::Info("screenshot ", shot.path, " (frame ", m_frame, ", ", Time::timeAsDouble(), " s of game time)");
    else
      FailRun("screenshot " + shot.path + " was not written: " + error);
  }
  // A headless run with screenshots and no other limit has nobody to close
  // it: it ends after the last picture.
  if (m_options.headless && m_options.maxFrames < 0 && m_options.maxSeconds < 0 && !m_options.screenshots.empty() &&
      std::all_of(m_options.screenshots.begin(), m_options.screenshots.end(), [](const auto& s) { return s.done; }))
    m_quit = true;
}

int Engine::RunResult() {
  CheckScreenshotsReached();
  return m_failed ? 1 : m_exitCode;
}

void Engine::CheckScreenshotsReached() {
  for (const auto& shot : m_options.screenshots) {
    if (shot.done) continue;
    char when[64];
    std::snprintf(when, sizeof when, shot.atSeconds ? "%gs" : "frame %g", shot.at);
    char end[96];
    std::snprintf(end, sizeof end, "frame %llu, %.2f s of game time", static_cast<unsigned long long>(m_frame),
                  Time::timeAsDouble());
    FailRun("screenshot " + shot.path + " at " + when + " was never reached: the run ended at " + end);
  }
}

void Engine::Shutdown() {
  if (m_shutDown) return;
  m_shutDown = true;
  for (auto& s : m_systems) s->OnShutdown();
  if (m_scene) m_scene->Clear();
  m_systems.clear();
  m_frameLog.reset();
  if (m_sdlStarted) Prefs::SaveIfChanged(/*now=*/true);
  m_window.Close();
  m_controllers.reset();
  if (m_sdlStarted) {
    IMG_Quit();
    SDL_Quit();
    m_sdlStarted = false;
  }
}
