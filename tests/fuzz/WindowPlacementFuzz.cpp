// libFuzzer target: the window.json placement reader. Whatever the file
// holds, reading it never throws or crashes, and a placement it accepts,
// written back the way the window writes it, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/Window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Window::Placement> p = Window::ParsePlacement(text);
  if (!p) return 0;
  const nlohmann::ordered_json doc = {
      {"x", p->x}, {"y", p->y}, {"w", p->w}, {"h", p->h}, {"fullscreen", p->fullscreen}};
  const std::optional<Window::Placement> again = Window::ParsePlacement(doc.dump());
  if (!again || again->x != p->x || again->y != p->y || again->w != p->w || again->h != p->h ||
      again->fullscreen != p->fullscreen)
    std::abort();
  return 0;
}
