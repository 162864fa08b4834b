#include "platform/Log.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace {
bool g_enabled = true;
bool g_forced = false;
Log::Sink g_sink;
std::unordered_set<std::string>& OnceKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}
}  // namespace

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::IsEnabled() { return g_enabled || g_forced; }
void Log::SetForced(bool forced) { g_forced = forced; }
bool Log::IsForced() { return g_forced; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }
void Log::ForgetOnceKeys() { OnceKeys().clear(); }

bool Log::FirstTime(std::string_view key) { return OnceKeys().emplace(key).second; }

void Log::Write(Level level, const std::string& line) {
  if (g_sink) g_sink(level, line);
  // Warnings and errors always reach stderr: something went wrong and the
  // player or the test must see it. Information is for --log; the boot
  // routine's switch (SetEnabled(false)) mutes information lines only.
  if (level == Level::Info && !(g_forced && IsEnabled())) return;
  const char* tag = level == Level::Info ? "info" : level == Level::Warn ? "warn" : "error";
  std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
}
