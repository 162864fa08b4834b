#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian reader over a byte buffer that never reads past its end:
// every read reports false instead, and the reader stays failed.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : m_bytes(bytes) {}

  bool ReadInt32(int32_t& out);
  bool ReadUInt32(uint32_t& out);
  // A string as the lists store it: the UTF-8 byte length in 7-bit groups,
  // least significant first, high bit set when another byte follows (at most
  // five bytes, at most INT32_MAX), then the bytes.
  bool ReadString(std::string& out);

  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_bytes.size() - m_pos; }
  bool Failed() const { return m_failed; }

 private:
  bool Fail() {
    m_failed = true;
    return false;
  }

  std::string_view m_bytes;
  size_t m_pos = 0;
  bool m_failed = false;
};
