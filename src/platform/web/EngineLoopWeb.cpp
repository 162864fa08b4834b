// The frame loop in a browser page: the browser calls one frame per
// animation frame (its own pacing, at the display's rate); a loop that
// blocked would freeze the page. Before each frame the browser's back
// button becomes the back key.
#include <SDL.h>
#include <emscripten.h>

#include "platform/Engine.h"
#include "platform/web/BrowserBackKey.h"

namespace {
struct PageRun {
  Engine* engine = nullptr;
  std::function<int(int)> finish;
};

void Frame(void* arg) {
  auto* run = static_cast<PageRun*>(arg);
  BrowserBackKey::Feed();
  if (run->engine->Step()) return;
  emscripten_cancel_main_loop();
  const int result = run->engine->RunResult();
  if (run->finish) run->finish(result);
}
}  // namespace

int Engine::Run(std::function<int(int)> finish) {
  // Outlives this call: the browser calls Frame after it returned.
  static PageRun run;
  run = {this, std::move(finish)};
  BrowserBackKey::Install();
  // 0: at the browser's animation frames; true: this call does not return.
  emscripten_set_main_loop_arg(&Frame, &run, 0, true);
  return 0;
}

// The browser's animation frames pace the loop.
void Engine::Pace(uint64_t) {}

// Nothing can arrive while a frame runs: events come between frames.
void Engine::WaitForEvents(int) {}
