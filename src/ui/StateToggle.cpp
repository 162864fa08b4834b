/*
 * Keeps at most one object of a group active by hiding all of them before showing the pick.
 */
#include "ui/StateToggle.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"

void StateToggle::Set(int index) {
  for (GameObject* e : entity)
    if (e) e->SetActive(false);
  // An index out of range, such as -1, leaves everything hidden but is still stored below.
  if (index >= 0 && index < int(entity.size()) && entity[size_t(index)]) entity[size_t(index)]->SetActive(true);
  selected = index;
}

namespace {
const TemplateTypeRegistrar<StateToggle> registrar("StateToggle", [](auto& type) {
  type.Field("entity", &StateToggle::entity).Field("selected", &StateToggle::selected);
});
}  // namespace
