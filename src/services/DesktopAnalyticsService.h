#pragma once

#include <string>

#include "services/IAnalyticsService.h"

// Analytics on desktop: every event becomes one JSON line appended to
// "analytics.jsonl" in the data folder, and nothing leaves the machine:
//
//   {"t":1.250,"event":"intro_start","param":null,"value":null}
//   {"t":84.117,"event":"stage_clear","param":"id","value":3}
//
// "t" is the unscaled time since start in seconds (with --fixed-step the
// same on every run). A line that cannot be written is logged and dropped.
class DesktopAnalyticsService : public IAnalyticsService {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  // "analytics.jsonl" in the current data folder.
  static std::string FilePath();

  bool Available() const override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& param, int value) override;

 private:
  void Write(const std::string& line);
};
