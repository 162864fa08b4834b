/*
 * Turns each event into one JSON object and appends it as a line to a file in the data folder.
 * Both LogEvent overloads begin with Line, which stamps time and name, and end in Write, where a
 * failure is logged and not reported to the caller.
 */
#include "services/DesktopAnalyticsService.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {
nlohmann::ordered_json Line(const std::string& name) {
  nlohmann::ordered_json j;
  // Milliseconds are enough to order events and keep the lines short.
  j["t"] = std::round(Time::unscaledTimeAsDouble() * 1000.0) / 1000.0;
  j["event"] = name;
  return j;
}
}  // namespace

std::string DesktopAnalyticsService::FilePath() { return Files::Join(Files::DataDir(), FileName); }

bool DesktopAnalyticsService::Available() const { return !Files::DataDir().empty(); }

void DesktopAnalyticsService::LogEvent(const std::string& name) {
  nlohmann::ordered_json j = Line(name);
  // Explicit nulls keep the same four keys on a line without a parameter.
  j["param"] = nullptr;
  j["value"] = nullptr;
  Write(j.dump());
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::string& param, int value) {
  nlohmann::ordered_json j = Line(name);
  j["param"] = param;
  j["value"] = value;
  Write(j.dump());
}

void DesktopAnalyticsService::Write(const std::string& line) {
  // Without a data folder the `||` skips AppendLine, so this text is the reason logged.
  std::string why = "no data folder";
  if (!Available() || !Files::AppendLine(FilePath(), line, MaxFileBytes, &why))
    Log::Once("analytics.write", "analytics: could not write ", FilePath(), " (", why, ")");
}
