#pragma once

#include <string>
#include <string_view>

// Files of the application package (read-only content beside the
// executable) and of the data folder (what the device keeps).
class Files {
 public:
  static const std::string& PackageDir();
  static const std::string& DataDir();
  static void SetPackageDir(std::string dir);
  static void SetDataDir(std::string dir);

  // Joins with one '/'.
  static std::string Join(std::string_view a, std::string_view b);
  static bool ReadFile(const std::string& path, std::string& out);
  static bool Exists(const std::string& path);
  static bool MakeDirs(const std::string& dir);
  // Writes a temp file beside `path`, flushes it to disk and renames it over
  // `path`, so a crash leaves either the old or the new content.
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
  // Appends `bytes` in one write (O_APPEND, so a line never interleaves
  // with another writer's); creates the file when absent.
  static bool AppendFile(const std::string& path, std::string_view bytes);
  // Moves `path` aside to "<path>.damaged-<n>"; returns the new name or "".
  static std::string MoveAside(const std::string& path);
};
