#include "platform/render/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/WorkerThreads.h"

namespace fs = std::filesystem;

namespace {
struct Write {
  std::string name;
  SDL_Surface* surface = nullptr;  // owned
  size_t bytes = 0;  // its share of State::queuedBytes
};

struct State {
  std::atomic<bool> enabled{true};
  std::atomic<int> loads{0}, stores{0}, damaged{0};
  std::atomic<uint64_t> tempSerial{0};
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Write> queue;
  size_t queuedBytes = 0, peakQueuedBytes = 0;  // pixels of `queue` and of the writer's current one
  std::string folder;           // of the queued writes
  std::vector<std::string> problems;  // for the main thread's log
  bool busy = false, stop = false;
  std::thread writer;
  ~State() {
    // Exit without Drain: what is still queued is simply not kept.
    {
      std::lock_guard lock(mutex);
      stop = true;
      for (Write& w : queue) SDL_FreeSurface(w.surface);
      queue.clear();
      queuedBytes = 0;
    }
    wake.notify_all();
    if (writer.joinable()) writer.join();
  }
};
State& S() {
  static State s;
  return s;
}

std::string FileName(uint64_t hash, size_t size, int side) {
  char name[80];
  std::snprintf(name, sizeof name, "%016llx-%zu-%d.png", static_cast<unsigned long long>(hash), size, side);
  return name;
}

// Writes one file: a PNG under a temporary name of this process, renamed
// over the final name, so a reader sees a whole file or none. Not flushed
// to disk: a file that a crash leaves short fails to decode and is made again.
void WriteOne(const std::string& folder, const Write& w, std::string& problem) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string path = Files::Join(folder, w.name);
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(S().tempSerial++);
  if (IMG_SavePNG(w.surface, tmp.c_str()) != 0) {
    problem = "cannot write " + tmp + ": " + IMG_GetError();
    fs::remove(tmp, ec);
    return;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    problem = "cannot replace " + path;
    fs::remove(tmp, ec);
    return;
  }
  ++S().stores;
}

void WriterLoop() {
  State& s = S();
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
    if (s.queue.empty()) break;
    Write w = std::move(s.queue.front());
    s.queue.pop_front();
    s.busy = true;
    const std::string folder = s.folder;
    lock.unlock();
    std::string problem;
    WriteOne(folder, w, problem);
    const size_t bytes = w.bytes;
    SDL_FreeSurface(w.surface);
    w.surface = nullptr;
    lock.lock();
    s.queuedBytes -= bytes;
    s.busy = false;
    if (!problem.empty()) s.problems.push_back(std::move(problem));
    if (s.queue.empty()) s.idle.notify_all();
  }
  s.idle.notify_all();
}

void LogProblems() {
  std::vector<std::string> problems;
  {
    std::lock_guard lock(S().mutex);
    problems.swap(S().problems);
  }
  for (const std::string& p : problems) Log::Once("raster cache " + p, p);
}
}  // namespace

bool RasterDiskCache::Enabled() {
  if (!S().enabled || Files::CacheDir().empty()) return false;
  Engine* e = Engine::Current();
  return !(e && e->options().readOnly);
}

void RasterDiskCache::SetEnabled(bool enabled) { S().enabled = enabled; }

std::string RasterDiskCache::Folder() { return Enabled() ? Files::Join(Files::CacheDir(), FolderName) : std::string(); }

uint64_t RasterDiskCache::Hash(std::string_view bytes) {
  // A new rasteriser may draw the same SVG otherwise: its version is part of the key.
  const SDL_version* v = IMG_Linked_Version();
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&](uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  };
  mix(v->major);
  mix(v->minor);
  mix(v->patch);
  for (char c : bytes) mix(uint8_t(c));
  return h;
}

SDL_Surface* RasterDiskCache::Load(uint64_t hash, size_t size, int side, float naturalW, float naturalH) {
  const std::string folder = Folder();
  if (folder.empty() || side <= 0 || naturalW <= 0 || naturalH <= 0) return nullptr;
  const std::string path = Files::Join(folder, FileName(hash, size, side));
  std::string bytes;
  if (!Files::ReadFile(path, bytes, MaxFileBytes)) return nullptr;
  std::error_code ec;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  // The rasteriser gives the longest side exactly and rounds the other.
  const float shortSide = float(side) * std::min(naturalW, naturalH) / std::max(naturalW, naturalH);
  const bool wide = naturalW >= naturalH;
  bool whole = decoded && (wide ? decoded->w : decoded->h) == side &&
               std::abs(float(wide ? decoded->h : decoded->w) - shortSide) <= 1.0f;
  SDL_Surface* argb = whole ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (!argb) {
    ++S().damaged;
    fs::remove(path, ec);
    return nullptr;
  }
  // Recently used files are the last that Trim drops.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  ++S().loads;
  return argb;
}

void RasterDiskCache::Store(uint64_t hash, size_t size, int side, const SDL_Surface* argb, bool here) {
  const std::string folder = Folder();
  if (folder.empty() || !argb) return;
  State& s = S();
  const size_t bytes = size_t(argb->pitch) * size_t(argb->h);
  if (WorkerThreads::Available() == 0) here = true;
  if (!here) {
    // A full queue: this one is written now rather than held as one more
    // copy. Room is taken before the copy is made, so callers on several
    // threads cannot pass the bound together.
    std::lock_guard lock(s.mutex);
    here = s.queuedBytes + bytes > MaxQueuedBytes;
    if (!here) {
      s.queuedBytes += bytes;
      s.peakQueuedBytes = std::max(s.peakQueuedBytes, s.queuedBytes);
    }
  }
  if (here) {
    std::string problem;
    WriteOne(folder, Write{FileName(hash, size, side), const_cast<SDL_Surface*>(argb)}, problem);
    if (!problem.empty()) {
      std::lock_guard lock(s.mutex);
      s.problems.push_back(std::move(problem));
    }
    return;
  }
  SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(argb));
  std::lock_guard lock(s.mutex);
  if (!copy || s.stop) {
    s.queuedBytes -= bytes;
    SDL_FreeSurface(copy);
    return;
  }
  s.folder = folder;
  s.queue.push_back(Write{FileName(hash, size, side), copy, bytes});
  if (!s.writer.joinable()) s.writer = std::thread(WriterLoop);
  s.wake.notify_one();
}

void RasterDiskCache::Flush() { LogProblems(); }

void RasterDiskCache::Drain() {
  State& s = S();
  std::string folder;
  {
    std::unique_lock lock(s.mutex);
    s.idle.wait(lock, [&] { return !s.writer.joinable() || (s.queue.empty() && !s.busy); });
    folder = s.folder;
  }
  LogProblems();
  if (folder.empty()) folder = Folder();
  if (!folder.empty()) Trim(folder, MaxBytes);
}

int RasterDiskCache::loadCount() { return S().loads; }
int RasterDiskCache::storeCount() { return S().stores; }
int RasterDiskCache::damagedCount() { return S().damaged; }
size_t RasterDiskCache::peakQueuedBytes() {
  std::lock_guard lock(S().mutex);
  return S().peakQueuedBytes;
}

uint64_t RasterDiskCache::Trim(const std::string& dir, uint64_t maxBytes) {
  struct Entry {
    fs::path path;
    fs::file_time_type time;
    uint64_t bytes;
  };
  std::vector<Entry> files;
  uint64_t total = 0, removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const std::string name = it->path().filename().string();
    const uint64_t bytes = it->file_size(ec);
    const auto time = it->last_write_time(ec);
    if (ec) continue;
    // A write killed before its rename; one of another running game is younger than this.
    if (name.find(".png.tmp-") != std::string::npos) {
      if (now - time > std::chrono::minutes(10) && fs::remove(it->path(), ec)) removed += bytes;
      continue;
    }
    if (!name.ends_with(".png")) continue;
    files.push_back({it->path(), time, bytes});
    total += bytes;
  }
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  for (const Entry& f : files) {
    if (total <= maxBytes) break;
    if (fs::remove(f.path, ec)) {
      total -= f.bytes;
      removed += f.bytes;
    }
  }
  return removed;
}
