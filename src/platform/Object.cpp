/*
 * Backs object handles with one table: construction takes the most recently freed slot or appends
 * a new one, and destruction empties the slot and offers it again.
 */
#include "platform/Object.h"

#include <vector>

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never used, so a zero handle always means "none".
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    m_handleIndex = free.back();
    free.pop_back();
  } else {
    m_handleIndex = uint32_t(slots.size());
    slots.emplace_back();
  }
  slots[m_handleIndex].object = this;
  m_handleGeneration = slots[m_handleIndex].generation;
}

Object::~Object() {
  auto& slot = Slots()[m_handleIndex];
  slot.object = nullptr;
  // Changed before the index can be reused: a handle (5, 1) stops matching once slot 5 is at
  // generation 2, even with a new object in it.
  ++slot.generation;
  FreeSlots().push_back(m_handleIndex);
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
  auto& slots = Slots();
  if (index == 0 || index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}
