// libFuzzer target: the window.json placement reader against a fixed
// desktop of two displays. Whatever the file holds, reading it never throws
// or crashes and every warning names the file; a placement it restores fits
// the desktop, and written back the way the window writes it, reads back
// the same with nothing to warn about.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace {
// Every display is at least as large as the usable area, so a size that
// fits the usable area fits whichever display the window is moved onto.
Window::Desktop TwoDisplays() {
  Window::Desktop d;
  d.displays = {{0, 0, 1920, 1080}, {1920, -200, 2560, 1440}};
  d.usable = {0, 0, 1920, 1040};
  return d;
}

bool NamesTheFile(const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings)
    if (w.rfind("window.json", 0) != 0) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Window::Desktop desktop = TwoDisplays();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Window::Placement p;
  std::vector<std::string> warnings;
  const bool ok = Window::ParsePlacement(text, "window.json", desktop, p, warnings);
  if (!NamesTheFile(warnings)) std::abort();
  if (!ok) return 0;
  if (!p.known || p.w < 1 || p.w > desktop.usable.w || p.h < 1 || p.h > desktop.usable.h) std::abort();
  if (p.centred) return 0;

  const nlohmann::ordered_json doc = {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}, {"fullscreen", p.fullscreen}};
  Window::Placement again;
  warnings.clear();
  if (!Window::ParsePlacement(doc.dump(), "window.json", desktop, again, warnings) || again != p || !warnings.empty())
    std::abort();
  return 0;
}
