#pragma once

#include <string>

// The analytics service the game hands its named events to. The desktop
// build writes them to a local file (DesktopAnalyticsService); a device
// build puts the platform's own service here (PlatformServices::SetAnalytics).
// Calls are fire-and-forget, main thread only.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // True when events can be recorded (the dependency check asks this).
  virtual bool Available() const = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& param, int value) = 0;
};
