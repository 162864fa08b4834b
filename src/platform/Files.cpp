#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
std::string g_packageDir = ".";
std::string g_dataDir = ".";
}  // namespace

const std::string& Files::PackageDir() { return g_packageDir; }
const std::string& Files::DataDir() { return g_dataDir; }
void Files::SetPackageDir(std::string dir) { g_packageDir = std::move(dir); }
void Files::SetDataDir(std::string dir) { g_dataDir = std::move(dir); }

std::string Files::Join(std::string_view a, std::string_view b) {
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
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (uint64_t(st.st_size) > maxBytes) {
    ::close(fd);
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string bytes(size_t(st.st_size), '\0');
  size_t done = 0;
  // One byte past the size seen, to notice a file that grows while read.
  char extra = 0;
  for (;;) {
    char* to = done < bytes.size() ? bytes.data() + done : &extra;
    size_t room = done < bytes.size() ? bytes.size() - done : 1;
    ssize_t n = ::read(fd, to, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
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
      bytes.push_back(extra);
      bytes.resize(std::min(maxBytes, bytes.size() * 2 + 4096));
      done += size_t(n);
      continue;
    }
    done += size_t(n);
  }
  ::close(fd);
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
  return fs::is_directory(dir, ec);
}

bool Files::AppendFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ssize_t n = ::write(fd, bytes.data(), bytes.size());
  bool ok = n == ssize_t(bytes.size());
  return ::close(fd) == 0 && ok;
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write ", tmp);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      Log::Error("short write to ", tmp);
      return false;
    }
    done += size_t(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    Log::Error("cannot replace ", path);
    return false;
  }
  return true;
}

std::string Files::MoveAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    if (Exists(aside)) continue;
    std::error_code ec;
    fs::rename(path, aside, ec);
    return ec ? std::string() : aside;
  }
  return {};
}
