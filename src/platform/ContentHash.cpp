/*
 * Converts 16-byte digests to and from hex text, high half of each byte first.
 */
#include "platform/ContentHash.h"

std::string ContentHash::ToHex(const Digest& digest) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  for (const uint8_t b : digest) {
    out += Hex[b >> 4];
    out += Hex[b & 15];
  }
  return out;
}

bool ContentHash::FromHex(std::string_view hex, Digest& out) {
  if (hex.size() != 32) return false;
  // Parsed into a local, so a bad digit halfway leaves the caller's digest untouched.
  Digest parsed{};
  for (size_t i = 0; i < 32; ++i) {
    const char c = hex[i];
    const int d = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
    if (d < 0) return false;
    // Two digits build one byte: "a7" gives 10, then 10 * 16 + 7 = 167.
    parsed[i / 2] = static_cast<uint8_t>(parsed[i / 2] * 16 + d);
  }
  out = parsed;
  return true;
}

bool ContentHash::IsZero(const Digest& digest) {
  for (const uint8_t b : digest)
    if (b) return false;
  return true;
}
