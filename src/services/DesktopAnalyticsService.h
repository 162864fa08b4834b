#pragma once

#include <cstddef>
#include <string>

#include "services/IAnalyticsService.h"

// Analytics on desktop: every event becomes one JSON line appended to
// "analytics.jsonl" in the data folder, and nothing leaves the machine:
//
//   {"t":1.250,"event":"intro_start","param":null,"value":null}
//   {"t":84.117,"event":"stage_clear","param":"id","value":3}
//
// "t" is the unscaled time since start in seconds (with --fixed-step the
// same on every run). A line that cannot be written (the name taken by a
// FIFO, device, folder or link) is logged and dropped. A partial last line
// that a crash left is ended before the next one, so each whole line stays
// one JSON object.
class DesktopAnalyticsService : public IAnalyticsService {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  // Past this size the file becomes "analytics.jsonl.1" (replacing the one
  // before) and a new one starts, so the log never grows without end.
  static constexpr size_t MaxFileBytes = size_t(4) << 20;

  // "analytics.jsonl" in the current data folder.
  static std::string FilePath();

  bool Available() const override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& param, int value) override;

 private:
  void Write(const std::string& line);
};
