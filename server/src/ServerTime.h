#pragma once

#include <cstdint>
#include <string>

// Time stamps as records carry them: "2026-12-31T18:59:01.123456Z" (UTC, microseconds).
namespace ServerTime {
int64_t NowMicros();
std::string Format(int64_t micros);
// -1 for anything that is not a time stamp of Format's shape.
int64_t Parse(const std::string& text);
}  // namespace ServerTime
