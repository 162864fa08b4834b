/*
 * Forwards each event unchanged to whichever analytics service PlatformServices holds, looked up
 * again on every call.
 */
#include "services/AnalyticsManager.h"

#include "services/IAnalyticsService.h"
#include "services/PlatformServices.h"

void AnalyticsManager::Log(const std::string& key) { PlatformServices::Analytics().LogEvent(key); }

void AnalyticsManager::Log(const std::string& key, const std::string& param, int value) {
  PlatformServices::Analytics().LogEvent(key, param, value);
}
