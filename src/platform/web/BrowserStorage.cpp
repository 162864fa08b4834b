#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, PersistHome, (), {
  if (Module.persistStorage) Module.persistStorage();
});
// clang-format on

void BrowserStorage::Persist() { PersistHome(); }
