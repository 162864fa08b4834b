/*
 * Turns browser history steps into SDL back key events. The page script counts popstate events,
 * and Feed takes that count and queues a key down, then a key up on its next call.
 */
#include "platform/web/BrowserBackKey.h"

#include <SDL.h>
#include <emscripten.h>

// clang-format off
EM_JS(void, InstallBackListener, (), {
  Module.backPresses = 0;
  history.pushState({ digdash: true }, "");
  window.addEventListener("popstate", function() {
    Module.backPresses++;
    history.pushState({ digdash: true }, "");
  });
});
EM_JS(int, TakeBackPresses, (), {
  var n = Module.backPresses || 0;
  Module.backPresses = 0;
  return n;
});
// clang-format on

namespace {
bool g_down = false;

void PushKey(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
}
}  // namespace

void BrowserBackKey::Install() { InstallBackListener(); }

void BrowserBackKey::Feed() {
  if (g_down) {
    PushKey(SDL_KEYUP);
    g_down = false;
    return;
  }
  // Taking the count zeroes it, so three presses between frames give one key down.
  if (TakeBackPresses() > 0) {
    PushKey(SDL_KEYDOWN);
    g_down = true;
  }
}
