// libFuzzer target: object templates with every component type the game
// registers. Damage must give "<file>: <key path>: <problem>", never a crash,
// deep recursion or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Game.h"
#include "platform/Template.h"
#include "platform/TemplateRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    if (!Game::RegisterTemplateTypes()) std::abort();
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const bool ok = Template::Parse(text, "x.json", error) != nullptr;
  if (ok != error.empty() || (!ok && error.rfind("x.json", 0) != 0)) std::abort();
  return 0;
}
