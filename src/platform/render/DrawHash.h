#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/Math.h"
#include "platform/Transform.h"

// A running 64-bit hash of what a frame would draw (renderers, their
// transforms and drawn state), for the redraw decision: an unchanged hash
// means an unchanged picture. Not for storage: values may change between
// builds. Floats are hashed by their bits, so any change at all counts.
// Motion that loops for ever by itself (a title's drifting clouds) goes in
// apart, through AddAmbient: a screen where only that moves may rest.
class DrawHash {
 public:
  uint64_t value() const { return m_h; }
  uint64_t ambient() const { return m_ambient; }
  void AddAmbient(const DrawHash& part) { m_ambient = DrawHash().Add(m_ambient).Add(part.value()).value(); }

  DrawHash& Add(uint64_t v) {
    // splitmix64 step: every input bit reaches every output bit.
    m_h ^= v + 0x9e3779b97f4a7c15ull + (m_h << 6) + (m_h >> 2);
    uint64_t z = m_h;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    m_h = z ^ (z >> 31);
    return *this;
  }
  DrawHash& Add(int v) { return Add(uint64_t(uint32_t(v))); }
  DrawHash& Add(bool v) { return Add(uint64_t(v ? 1 : 2)); }
  DrawHash& Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Add(uint64_t(bits));
  }
  DrawHash& Add(const void* p) { return Add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
  DrawHash& Add(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return Add(h).Add(uint64_t(s.size()));
  }
  DrawHash& Add(const char* s) { return Add(std::string_view(s)); }
  DrawHash& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  DrawHash& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
  DrawHash& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  DrawHash& Add(const Rect& r) { return Add(r.x).Add(r.y).Add(r.width).Add(r.height); }
  DrawHash& Add(const Transform::Affine& m) { return Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty).Add(m.tz); }
  template <class E>
    requires std::is_enum_v<E>
  DrawHash& Add(E e) {
    return Add(uint64_t(e));
  }

 private:
  uint64_t m_h = 0x6a09e667f3bcc908ull;
  uint64_t m_ambient = 0;
};
