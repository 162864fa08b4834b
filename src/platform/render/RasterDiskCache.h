#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

// Rasterised SVG art kept between launches, so a later launch decodes a PNG
// instead of rasterising the SVG again: one file per (content, longest
// side) in "<cache folder>/raster", named "<hash>-<bytes>-<side>.png" where
// the hash covers the SVG's bytes and the rasteriser's version. Files are
// written whole under a temporary name and renamed into place; a file that
// does not decode to the size its name says is removed and made again. The
// folder is held under MaxBytes by dropping the least recently used files.
// A cache only: any failure means "rasterise", never a wrong picture.
//
// Load and Store may run on any thread; the writes go through one writer
// thread of this class, whose problems are logged on the main thread at the
// next Flush or Drain.
class RasterDiskCache {
 public:
  static constexpr uint64_t MaxBytes = uint64_t(96) << 20;
  static constexpr size_t MaxFileBytes = size_t(32) << 20;
  // Pixels of the copies waiting for the writer thread at most: a store
  // past it is written on the calling thread instead (a first launch
  // rasterises faster than PNGs are written, and the copies would pile up).
  static constexpr size_t MaxQueuedBytes = size_t(4) << 20;

  // The folder's name under the cache folder.
  static constexpr const char* FolderName = "raster";
  // Whether art is read and written at all: off when the engine is read-only
  // (it writes nothing), without a cache folder, or turned off here (tests
  // that count rasterisations). Main thread.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // A content hash of SVG `bytes` (FNV-1a 64, seeded with the rasteriser's version).
  static uint64_t Hash(std::string_view bytes);

  // The stored raster of (hash, size) at `side` pixels on its longest side
  // and `naturalW` x `naturalH`'s shape, ARGB8888 (the caller frees it), or
  // null: missing, or damaged (then removed, so the next Store replaces it).
  static SDL_Surface* Load(uint64_t hash, size_t size, int side, float naturalW, float naturalH);
  // Writes `argb` (the caller keeps it) for (hash, size, side): at once on
  // the calling thread when `here` (a worker that may take the time), else
  // a copy is queued for the writer thread (the main thread, mid-frame)
  // while the queue holds less than MaxQueuedBytes.
  static void Store(uint64_t hash, size_t size, int side, const SDL_Surface* argb, bool here);

  // Main thread: logs the writer's problems so far.
  static void Flush();
  // Main thread: waits for the queued writes, then holds the folder under
  // MaxBytes. At shutdown, and in tests that read what was written.
  static void Drain();

  // Counters since start (tests, benchmarks): files decoded, files written,
  // damaged files found.
  static int loadCount();
  static int storeCount();
  static int damagedCount();
  // The most pixel bytes that have waited for the writer at once since start.
  static size_t peakQueuedBytes();

  // The folder in use ("" when Enabled() is false).
  static std::string Folder();
  // Removes the oldest files of `dir` (by modification time, which Load
  // refreshes) until the rest take at most `maxBytes`; leftovers of killed
  // writes go too. Returns the bytes removed.
  static uint64_t Trim(const std::string& dir, uint64_t maxBytes);
};
