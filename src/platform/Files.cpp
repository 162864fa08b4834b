/*
 * Locates the program's folders and moves whole files between disk and strings. Three process-wide
 * strings hold the folders for content, saves and downloads; they start as "." and change only
 * through their setters, since the Default functions compute a path from the environment and store
 * nothing. Reads check kind and size on the open descriptor before taking memory, while atomic
 * writes build a temporary file in the target's own folder first. Failures come back as false or
 * an empty string, and only the atomic writer and the folder move also log them.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
std::string g_packageDir = ".";
std::string g_dataDir = ".";
std::string g_cacheDir = ".";

// The XDG base directory rule: the variable when it is an absolute path,
// else HOME + the fallback.
std::string XdgDir(const char* variable, const char* fallback, const char* name = "digdash") {
  // An empty or relative value counts as unset, so XDG_DATA_HOME=data falls through to HOME.
  const char* set = std::getenv(variable);
  if (set && set[0] == '/') return Files::Join(set, name);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return Files::Join(Files::Join(home, fallback), name);
  return {};
}
}  // namespace

const std::string& Files::PackageDir() { return g_packageDir; }
const std::string& Files::DataDir() { return g_dataDir; }
void Files::SetPackageDir(std::string dir) { g_packageDir = std::move(dir); }
void Files::SetDataDir(std::string dir) { g_dataDir = std::move(dir); }
const std::string& Files::CacheDir() { return g_cacheDir; }
void Files::SetCacheDir(std::string dir) { g_cacheDir = std::move(dir); }
std::string Files::DefaultDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

std::string Files::AdoptEarlierDataDir(bool readOnly) {
  std::string dir = DefaultDataDir();
  // Where SDL's per-user folder put the data before ("DigDash/DigDash").
  std::string earlier = XdgDir("XDG_DATA_HOME", ".local/share", "DigDash/DigDash");
  std::error_code ec;
  // Moving needs both names known, nothing at the new place and a folder at the old one. After a
  // successful move the new folder exists, so later starts return here.
  if (dir.empty() || earlier.empty() || fs::exists(dir, ec) || !fs::is_directory(earlier, ec)) return dir;
  if (readOnly) return earlier;
  // A rename within one filesystem takes the whole folder in one step; when it fails, the old
  // folder stays in use for this run.
  fs::rename(earlier, dir, ec);
  if (ec) {
    Log::Warn("the data folder stays at ", earlier, ": it cannot move to ", dir, " (", ec.message(), ")");
    return earlier;
  }
  fs::remove(fs::path(earlier).parent_path(), ec);  // "DigDash/", when nothing else is in it
  Log::Warn("the data folder moved from ", earlier, " to ", dir);
  return dir;
}
std::string Files::DefaultCacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

std::string Files::Join(std::string_view a, std::string_view b) {
  // An empty `a` gives `b` unchanged, leading slash included. Otherwise slashes at the front of
  // `b` are dropped, so "/x/" and "/y" give "/x/y" and an absolute `b` never replaces `a`.
  if (a.empty()) return std::string(b);
  std::string r(a);
  if (r.back() != '/') r += '/';
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  r += b;
  return r;
}

bool Files::ReadFile(const std::string& path, std::string& out, size_t maxBytes, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno));
  struct stat st {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the name
  // is replaced in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  // Must come before the buffer below, which is sized from st_size.
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string bytes(size_t(st.st_size), '\0');
  size_t done = 0;
  // One byte past the size seen, to notice a file that grows while read.
  char extra = 0;
  // One read may return less than asked, so this goes on to end of file. Once `done` reaches the
  // buffer's size, the one-byte probe either meets the end or proves that the file grew.
  for (;;) {
    char* to = done < bytes.size() ? bytes.data() + done : &extra;
    size_t room = done < bytes.size() ? bytes.size() - done : 1;
    ssize_t n = ::read(fd, to, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept because close may overwrite errno.
      int e = errno;
      ::close(fd);
      return fail(std::strerror(e));
    }
    if (n == 0) break;
    if (done >= bytes.size()) {
      if (bytes.size() >= maxBytes) {
        ::close(fd);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
      }
      // The probed byte lands at index `done`, then the buffer gets room for more: 100 full bytes
      // become 101, then 101 * 2 + 4096 = 4298, or maxBytes if that is less.
      bytes.push_back(extra);
      bytes.resize(std::min(maxBytes, bytes.size() * 2 + 4096));
      done += size_t(n);
      continue;
    }
    done += size_t(n);
  }
  ::close(fd);
  // Cuts off unused growth room, or the tail of a file that shrank meanwhile. `out` is touched
  // only on success.
  bytes.resize(done);
  out = std::move(bytes);
  return true;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::MakeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The final state decides, not the error code: a folder that was already there is a success, a
  // plain file of that name is not.
  return fs::is_directory(dir, ec);
}

bool Files::AppendFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ssize_t n = ::write(fd, bytes.data(), bytes.size());
  bool ok = n == ssize_t(bytes.size());
  // close comes first in the expression so that the descriptor is released after a failed write
  // too.
  return ::close(fd) == 0 && ok;
}

namespace {
// Retries a system call that a signal interrupted.
template <class F>
auto NoEintr(F call) {
  decltype(call()) r;
  do r = call();
  while (r < 0 && errno == EINTR);
  return r;
}

std::string ErrnoText() { return std::strerror(errno); }
}  // namespace

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  // A temporary name of its own per write (mkstemp), so two writers of one
  // file never share a temporary: the last rename wins whole.
  std::string tmp = path + ".tmp-XXXXXX";
  // mkostemp writes the unique letters into `tmp` itself, so later steps use the real name. Being
  // beside the target keeps the rename within one folder.
  int fd = NoEintr([&] { return ::mkostemp(tmp.data(), O_CLOEXEC); });
  if (fd < 0) {
    Log::Error("cannot write ", path, ": ", ErrnoText());
    return false;
  }
  auto fail = [&](const char* what) {
    // Taken before close and unlink, which may change errno.
    std::string why = ErrnoText();
    ::close(fd);
    ::unlink(tmp.c_str());
    Log::Error(what, " ", path, ": ", why);
    return false;
  };
  // mkostemp creates the file readable by its owner alone; this sets the usual mode whatever the
  // umask.
  if (::fchmod(fd, 0644) != 0) return fail("cannot write");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = NoEintr([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    // Zero counts as failure too, otherwise the loop could spin without progress.
    if (n <= 0) return fail("short write to");
    done += size_t(n);
  }
  // Must precede the rename, or a crash could leave the final name on content that never reached
  // the disk.
  if (NoEintr([&] { return ::fsync(fd); }) != 0) return fail("cannot flush");
  // close() is not retried: on Linux the descriptor is gone even on EINTR.
  if (::close(fd) != 0 && errno != EINTR) {
    Log::Error("cannot write ", path, ": ", ErrnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("cannot replace ", path, ": ", ErrnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is on disk too.
  std::string dir = fs::path(path).parent_path().string();
  int dfd = NoEintr([&] { return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  // Best effort: the new content is already in place, so a failure here does not change the
  // result.
  if (dfd >= 0) {
    NoEintr([&] { return ::fsync(dfd); });
    ::close(dfd);
  }
  return true;
}

std::string Files::MoveAside(const std::string& path) {
  // Takes the first free number, so with "-1" present the file becomes "-2" and older copies are
  // kept. A failed rename ends the search, and so does running out at 999.
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    if (Exists(aside)) continue;
    std::error_code ec;
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
  }
  return {};
}
