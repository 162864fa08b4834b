/*
 * Lets templates bind an event by name to DestroyObject, which destroys the component's own
 * object.
 */
#include "ui/AutoDestroyObject.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"

void AutoDestroyObject::DestroyObject() { GameObject::Destroy(gameObject()); }

namespace {
const TemplateTypeRegistrar<AutoDestroyObject> registrar("AutoDestroyObject", [](auto& type) {
  type.Handler("DestroyObject", &AutoDestroyObject::DestroyObject);
});
}  // namespace
