/*
 * Decodes integers and strings from a byte buffer, checking what remains before each access and
 * then moving the position on.
 */
#include "resources/BinaryReader.h"

bool BinaryReader::ReadUInt32(uint32_t& out) {
  if (m_failed || Remaining() < 4) return Fail();
  const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
  // Built byte by byte, so host byte order and alignment do not matter: 01 02 00 00 gives 513.
  out = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  m_pos += 4;
  return true;
}

bool BinaryReader::ReadInt32(int32_t& out) {
  uint32_t u = 0;
  if (!ReadUInt32(u)) return false;
  out = static_cast<int32_t>(u);
  return true;
}

bool BinaryReader::ReadString(std::string& out) {
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (m_failed || Remaining() < 1 || shift > 28) return Fail();
    const auto byte = static_cast<unsigned char>(m_bytes[m_pos++]);
    if (shift == 28 && (byte & 0x78) != 0) return Fail();  // beyond 32 bits
    // Bytes AC 02 give 0x2C + (2 << 7) = 300.
    length |= uint32_t(byte & 0x7F) << shift;
    if (!(byte & 0x80)) break;
  }
  if (length > uint32_t(INT32_MAX) || length > Remaining()) return Fail();
  out.assign(m_bytes.data() + m_pos, length);
  m_pos += length;
  return true;
}
