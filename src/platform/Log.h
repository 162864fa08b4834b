#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

// Engine log to stderr. Warnings and errors always show; information lines
// only with --log (SetForced). SetEnabled(false), as the boot routine does,
// mutes information lines only. Main thread only.
class Log {
 public:
  enum class Level { Info, Warn, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  template <class... Parts>
  static void Info(const Parts&... parts) {
    Write(Level::Info, Join(parts...));
  }
  template <class... Parts>
  static void Warn(const Parts&... parts) {
    Write(Level::Warn, Join(parts...));
  }
  template <class... Parts>
  static void Error(const Parts&... parts) {
    Write(Level::Error, Join(parts...));
  }
  // Logs only the first time `key` is seen in this process (a missing key
  // looked up every frame must not flood the log).
  template <class... Parts>
  static void Once(std::string_view key, const Parts&... parts) {
    if (FirstTime(key)) Write(Level::Warn, Join(parts...));
  }
  // The same, as an error.
  template <class... Parts>
  static void ErrorOnce(std::string_view key, const Parts&... parts) {
    if (FirstTime(key)) Write(Level::Error, Join(parts...));
  }

  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // Forced on by --log: SetEnabled(false) from the boot routine is then ignored.
  static void SetForced(bool forced);
  static bool IsForced();
  // Receives every line, enabled or not (tests assert on what was logged).
  static void SetSink(Sink sink);
  static void ForgetOnceKeys();

  template <class... Parts>
  static std::string Join(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
  }

 private:
  static void Write(Level level, const std::string& line);
  static bool FirstTime(std::string_view key);
};
