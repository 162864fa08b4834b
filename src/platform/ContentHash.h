#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The 128-bit content hash of a bundle file (MD5, as the packer writes it in
// the manifest). It tells a download from a damaged or altered one; it is no
// signature.
class ContentHash {
 public:
  using Digest = std::array<uint8_t, 16>;

  static Digest Of(std::string_view bytes);
  // 32 lower-case hex digits.
  static std::string ToHex(const Digest& digest);
  // False (and `out` unchanged) unless `hex` is 32 hex digits, either case.
  static bool FromHex(std::string_view hex, Digest& out);
  static bool IsZero(const Digest& digest);
};
