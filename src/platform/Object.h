#pragma once

#include <cstdint>

// Base of everything a handle can observe (scene objects and components).
// Each live object owns one slot of a global table; a slot's generation
// changes when the object dies, so stale handles resolve to nothing.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return m_handleIndex; }
  uint32_t handleGeneration() const { return m_handleGeneration; }

  // The live object at (index, generation), or nullptr.
  static Object* Resolve(uint32_t index, uint32_t generation);

 private:
  uint32_t m_handleIndex = 0;
  uint32_t m_handleGeneration = 0;
};
