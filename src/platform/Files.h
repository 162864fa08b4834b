#pragma once

#include <initializer_list>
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
  // Downloaded content the game can fetch again.
  static const std::string& CacheDir();
  static void SetCacheDir(std::string dir);
  // "$XDG_DATA_HOME/digdash" (default "~/.local/share/digdash") and
  // "$XDG_CACHE_HOME/digdash" (default "~/.cache/digdash"); "" when neither
  // the variable nor HOME names an absolute folder.
  static std::string DefaultDataDir();
  static std::string DefaultCacheDir();
  // DefaultDataDir, after moving there the folder earlier versions used
  // (SDL's "~/.local/share/DigDash/DigDash") when only that one exists, so
  // a player keeps the stored progress. `readOnly`: the earlier folder is
  // returned as it is, nothing moves.
  static std::string AdoptEarlierDataDir(bool readOnly);

  // Joins with one '/'.
  static std::string Join(std::string_view a, std::string_view b);
  // Reads a regular file of at most `maxBytes` bytes into `out`. Devices,
  // FIFOs, directories and larger files are refused without reading them;
  // false with the reason in `why` ("no such file", "not a regular file",
  // "larger than N bytes", ...).
  static bool ReadFile(const std::string& path, std::string& out, size_t maxBytes, std::string* why = nullptr);
  // Caps by kind of file, far above what the game ships.
  static constexpr size_t MaxContentBytes = size_t(16) << 20;  // templates, skeletons, state machines, atlases, lists
  static constexpr size_t MaxPrefsBytes = size_t(4) << 20;
  static constexpr size_t MaxScriptBytes = size_t(4) << 20;
  static constexpr size_t MaxSoundBytes = size_t(64) << 20;
  static bool Exists(const std::string& path);
  // The folder of the running executable, links resolved, with a trailing
  // '/' ("." when the system cannot tell): the content's default place.
  static std::string ExecutableDir();
  // A folder the game can take its content from: it has Resources/ or
  // StreamingAssets/ (the built-in resources, the bundles).
  static bool IsContentFolder(const std::string& dir);
  static bool MakeDirs(const std::string& dir);
  // Writes a temp file of a unique name beside `path` ("<path>.tmp-XXXXXX",
  // locked while written), flushes it to disk, renames it over `path` and
  // flushes the folder, so a crash leaves either the old or the new content,
  // and concurrent writers never mix theirs. A failure is logged, or, with
  // `why` (a caller off the main thread, which must not log), described there.
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* why = nullptr);
  // Removes the temp files that killed WriteFileAtomic calls left in `dir`
  // for the files `names` there: regular files named "<name>.tmp-XXXXXX"
  // that no running writer holds. Links, folders and any other name are left
  // alone. Returns how many went.
  static int RemoveStaleTemporaries(const std::string& dir, std::initializer_list<std::string_view> names);
  // Appends `bytes` in one write (O_APPEND, so a line never interleaves
  // with another writer's); creates the file when absent. Anything at `path`
  // that is not a regular file of its own (a FIFO, device, folder, link) is
  // refused at once without writing: false with the reason in `why`.
  static bool AppendFile(const std::string& path, std::string_view bytes, std::string* why = nullptr);
  // AppendFile of `line` and a newline, for a file of one record a line:
  // a partial last line (a crash in the middle of an append) is ended
  // first, and a file that the line would take past `maxBytes` becomes
  // "<path>.1" (replacing the one before) before a new one starts.
  static bool AppendLine(const std::string& path, std::string_view line, size_t maxBytes, std::string* why = nullptr);
  // Moves `path` aside to "<path>.damaged-<n>"; returns the new name or "".
  static std::string MoveAside(const std::string& path);
};
