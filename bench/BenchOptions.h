#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Engine.h"

// A headless, fixed-step engine on the built package, with its own data
// folder under the system's temp folder (one per process: several checkouts
// may benchmark on one machine at once), removed when the process ends: what
// every benchmark runs on.
inline EngineOptions BenchOptions(const std::string& name) {
  struct Folders {
    std::vector<std::filesystem::path> made;
    ~Folders() {
      std::error_code ignored;
      for (const auto& folder : made) std::filesystem::remove_all(folder, ignored);
    }
  };
  static Folders folders;
  EngineOptions o;
  o.headless = true;
  o.fixedStep = true;
  o.packageDir = GAME_PACKAGE_DIR;
  o.dataDir =
      (std::filesystem::temp_directory_path() / ("game-bench-" + name + "-" + std::to_string(::getpid()))).string();
  folders.made.push_back(o.dataDir);
  return o;
}
