#pragma once

#include "platform/Object.h"

// Observer of a scene object or component that may outlive it: Get() is
// nullptr once the target is destroyed. Cheap to copy (two integers).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: implicit by design, like a pointer
    if (target) {
      m_index = target->handleIndex();
      m_generation = target->handleGeneration();
    }
  }
  T* Get() const { return static_cast<T*>(Object::Resolve(m_index, m_generation)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref&) const = default;
  void Reset() { m_index = m_generation = 0; }

 private:
  uint32_t m_index = 0;
  uint32_t m_generation = 0;
};
