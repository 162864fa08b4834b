#include "platform/Files.h"

#include <SDL.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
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
  const char* set = std::getenv(variable);
  if (set && set[0] == '/') return Files::Join(set, name);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return Files::Join(Files::Join(home, fallback), name);
  return {};
}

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

std::string Files::ExecutableDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : ".";
  SDL_free(base);
  return dir;
}

bool Files::IsContentFolder(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(fs::path(dir) / "Resources", ec) || fs::is_directory(fs::path(dir) / "StreamingAssets", ec);
}

bool Files::MakeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The final state decides, not the error code: a folder that was already there is a success, a
  // plain file of that name is not.
  return fs::is_directory(dir, ec);
}

namespace {
// Opens `path` to append to, creating it when absent; -1 with the reason in
// `why` when something other than a regular file of its own is there. The
// look before opening keeps a device from being opened at all; O_NOFOLLOW
// and O_NONBLOCK cover what changes in between (a FIFO would otherwise wait
// for a reader), and fstat what was opened.
int OpenToAppend(const std::string& path, int access, struct stat& st, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return -1;
  };
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail("not a regular file");
  int fd = NoEintr([&] {
    return ::open(path.c_str(), access | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0644);
  });
  if (fd < 0) return fail(errno == ELOOP || errno == ENXIO ? "not a regular file" : ErrnoText());
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  return fd;
}

bool WriteAndClose(int fd, std::string_view bytes, std::string* why) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = NoEintr([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    if (n <= 0) break;
    done += size_t(n);
  }
  if (done < bytes.size() && why) *why = "short write: " + ErrnoText();
  return ::close(fd) == 0 && done == bytes.size();
}
}  // namespace

bool Files::AppendFile(const std::string& path, std::string_view bytes, std::string* why) {
  struct stat st {};
  int fd = OpenToAppend(path, O_WRONLY, st, why);
  return fd >= 0 && WriteAndClose(fd, bytes, why);
}

bool Files::AppendLine(const std::string& path, std::string_view line, size_t maxBytes, std::string* why) {
  struct stat st {};
  int fd = OpenToAppend(path, O_RDWR, st, why);
  if (fd < 0) return false;
  if (st.st_size > 0 && uint64_t(st.st_size) + line.size() + 2 > maxBytes) {
    // A writer that still has the old file open adds at most its one line
    // there; the next open finds the new file.
    if (::rename(path.c_str(), (path + ".1").c_str()) == 0) {
      ::close(fd);
      fd = OpenToAppend(path, O_RDWR, st, why);
      if (fd < 0) return false;
    } else {
      Log::Once("rotate:" + path, "cannot move ", path, " to ", path, ".1 (", ErrnoText(), "); it keeps growing");
    }
  }
  std::string bytes;
  char last = '\n';
  if (st.st_size > 0 && NoEintr([&] { return ::pread(fd, &last, 1, st.st_size - 1); }) == 1 && last != '\n')
    bytes += '\n';
  bytes.append(line);
  bytes += '\n';
  return WriteAndClose(fd, bytes, why);
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* why) {
  auto report = [&](const std::string& line) {
    if (why)
      *why = line;
    else
      Log::Error(line);
  };
  // A temporary name of its own per write (mkstemp), so two writers of one
  // file never share a temporary: the last rename wins whole.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = NoEintr([&] { return ::mkostemp(tmp.data(), O_CLOEXEC); });
  if (fd < 0) {
    report("cannot write " + path + ": " + ErrnoText());
    return false;
  }
  // Held until the rename, so RemoveStaleTemporaries of another running
  // game leaves this one alone; a killed writer's lock goes with it.
  ::flock(fd, LOCK_EX | LOCK_NB);
  auto fail = [&](const char* what) {
    std::string error = ErrnoText();
    ::close(fd);
    ::unlink(tmp.c_str());
    report(std::string(what) + " " + path + ": " + error);
    return false;
  };
  // The data folder is the player's own (the preferences hold an access token).
  if (::fchmod(fd, 0600) != 0) return fail("cannot write");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = NoEintr([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    if (n <= 0) return fail("short write to");
    done += size_t(n);
  }
  if (NoEintr([&] { return ::fsync(fd); }) != 0) return fail("cannot flush");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  // After fsync the bytes are on disk; close() is not retried (on Linux the
  // descriptor is gone even on EINTR).
  ::close(fd);
  // The rename is durable only once the folder's entry is on disk too.
  std::string dir = fs::path(path).parent_path().string();
  int dfd = NoEintr([&] { return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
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

namespace {
// "<name>.tmp-XXXXXX" with the six letters or digits mkstemp puts there.
bool IsTemporaryOf(std::string_view file, std::string_view name) {
  constexpr std::string_view Infix = ".tmp-";
  if (file.size() != name.size() + Infix.size() + 6 || file.substr(0, name.size()) != name ||
      file.substr(name.size(), Infix.size()) != Infix)
    return false;
  for (char c : file.substr(name.size() + Infix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

int Files::RemoveStaleTemporaries(const std::string& dir, std::initializer_list<std::string_view> names) {
  int dfd = NoEintr([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (dfd < 0) return 0;
  DIR* listing = ::fdopendir(dfd);
  if (!listing) {
    ::close(dfd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view file = entry->d_name;
    bool ours = false;
    for (std::string_view name : names) ours = ours || IsTemporaryOf(file, name);
    struct stat st {};
    if (!ours || ::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = NoEintr(
        [&] { return ::openat(dfd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK); });
    if (fd < 0) continue;
    // A lock taken means no writer is alive behind the file; the same inode
    // still at the name means it is the file that was checked.
    struct stat opened {
    }, now{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::fstatat(dfd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && opened.st_ino == now.st_ino &&
        opened.st_dev == now.st_dev && ::unlinkat(dfd, entry->d_name, 0) == 0) {
      ++removed;
      Log::Info("removed ", Join(dir, file), ", left by a save that did not finish");
    }
    ::close(fd);
  }
  ::closedir(listing);
  return removed;
}
