#include "services/AnalyticsManager.h"

#include "platform/Log.h"

void AnalyticsManager::Log(const std::string& key) { ::Log::Info("analytics: ", key); }

void AnalyticsManager::Log(const std::string& key, const std::string& param, int value) {
  ::Log::Info("analytics: ", key, " ", param, "=", value);
}
