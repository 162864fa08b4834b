#include "platform/web/BrowserSound.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, InstallSoundUnlock, (), {
  var events = ["pointerdown", "touchend", "mousedown", "keydown"];
  function unlock() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;  // the mixer has not opened yet: the next touch tries again
    if (ctx.state === "suspended") ctx.resume();
    if (ctx.state === "running")
      events.forEach(function(name) { window.removeEventListener(name, unlock, true); });
  }
  events.forEach(function(name) { window.addEventListener(name, unlock, true); });
});
// clang-format on

void BrowserSound::Install() { InstallSoundUnlock(); }
