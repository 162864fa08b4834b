#pragma once

#include <filesystem>
#include <string>

#include "platform/Engine.h"

// A headless, fixed-step engine on the built package, with its own data
// folder under the system's temp folder: what every benchmark runs on.
inline EngineOptions BenchOptions(const std::string& name) {
  EngineOptions o;
  o.headless = true;
  o.fixedStep = true;
  o.packageDir = GAME_PACKAGE_DIR;
  o.dataDir = (std::filesystem::temp_directory_path() / ("game-bench-" + name)).string();
  return o;
}
