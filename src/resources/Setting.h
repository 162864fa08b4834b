#pragma once

#include <string>

// Build settings, one process-wide instance.
class Setting {
 public:
  static Setting& instance() {
    static Setting setting;
    return setting;
  }

  // The shipped configuration reads only the bundles in the package.
  bool NotUseServerBundle = true;
  // Content-server address; empty in the shipped configuration.
  std::string CdnUrl;
  // Rewarded advertisement units of the advertising account: the revive
  // and the reward doubling. The desktop house-ad provider takes any name.
  std::string AdUnitIngameRetry = "house/ingame_retry";
  std::string AdUnitIngame2x = "house/ingame_2x";
};
