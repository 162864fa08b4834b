/*
 * Turns the server clock into microseconds since 1970 and converts that count to and from the
 * fixed 27-character UTC text. Parse checks its own answer by running it back through Format, so a
 * change to Format's shape has to be made in Parse as well.
 */
#include "ServerTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace ServerTime {

int64_t NowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Format(int64_t micros) {
  const time_t seconds = time_t(micros / 1000000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(micros % 1000000));
  return text;
}

int64_t Parse(const std::string& text) {
  int year, month, day, hour, minute, second, micros, used = 0;
  // %n stores the characters consumed and is not counted among the seven fields, so used stays 0
  // unless the closing Z matched.
  if (text.size() != 27 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%6dZ%n", &year, &month, &day, &hour, &minute, &second,
                  &micros, &used) != 7 ||
      used != 27)
    return -1;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
      micros < 0)
    return -1;
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  const int64_t seconds = int64_t(timegm(&utc));
  if (Format(seconds * 1000000 + micros) != text) return -1;  // 31 February and friends
  return seconds * 1000000 + micros;
}

}  // namespace ServerTime
