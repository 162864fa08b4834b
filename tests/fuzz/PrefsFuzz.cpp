// libFuzzer target: a stored preferences file. Whatever it holds, loading
// never crashes, and what loaded saves to a file that loads to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    Log::SetEnabled(false);
    std::string d = (std::filesystem::temp_directory_path() / ("fuzz-prefs-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(d);
    return d;
  }();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
  {
    std::ofstream out(dir + "/prefs.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Prefs::Load(dir);
  // Every kept value survives a save and a load unchanged.
  Prefs::SetString("fuzz.marker", "x");
  if (!Prefs::Save()) std::abort();
  std::string first;
  Files::ReadFile(Prefs::FilePath(), first, Files::MaxPrefsBytes);
  Prefs::Load(dir);
  if (!Prefs::HasKey("fuzz.marker")) std::abort();
  if (!Prefs::Save()) std::abort();
  std::string second;
  Files::ReadFile(Prefs::FilePath(), second, Files::MaxPrefsBytes);
  if (first != second) std::abort();
  return 0;
}
