#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Raw DEFLATE streams (RFC 1951: no zlib or gzip header), as the content
// server's catalogue is stored. Inflating is bounded, so a small download
// cannot be blown up into memory the device does not have.
class RawDeflate {
 public:
  struct Limits {
    size_t maxBytes = size_t(16) << 20;  // inflated size, absolute
    size_t maxRatio = 200;               // inflated bytes per compressed byte
  };

  // Inflates the whole of `in` into `out`. False with the reason in `why`
  // when the stream is damaged, ends early, has bytes after its end, or
  // would pass either limit (`out` is then empty).
  static bool Inflate(std::string_view in, std::string& out, const Limits& limits, std::string* why = nullptr);
  // Compresses `in` at the best level (the packer's side, and test fixtures).
  static std::string Compress(std::string_view in);
};
