#pragma once

#include <string>

#include "core/MonoSingleton.h"

// Named analytics events with at most one integer parameter, handed straight
// to the analytics service; nothing is queued or filtered. Main thread only.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
 public:
  void Log(const std::string& key);
  void Log(const std::string& key, const std::string& param, int value);
};
