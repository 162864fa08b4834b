/*
 * Hides every entity for an out-of-range index such as -1, which selected still records.
 */
#include "ui/StateToggle.h"

#include "platform/GameObject.h"

void StateToggle::Set(int index) {
  for (GameObject* e : entity)
    if (e) e->SetActive(false);
  if (index >= 0 && index < int(entity.size()) && entity[size_t(index)]) entity[size_t(index)]->SetActive(true);
  selected = index;
}
