/*
 * Offsets an object from a captured rest position by a fraction of another object's local
 * position, recomputed from that origin each frame so the offset never accumulates.
 */
#include "ui/ChildConverter.h"

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"

void ChildConverter::OnEnable() { m_origin = transform()->localPosition(); }

void ChildConverter::Update() {
  if (!parent) return;
  // With `parent` at x = 200 the object sits 2 units to the right of m_origin.
  transform()->SetLocalPosition(m_origin + parent->transform()->localPosition() * Factor);
}

namespace {
const TemplateTypeRegistrar<ChildConverter> registrar("ChildConverter", [](auto& type) {
  type.Field("parent", &ChildConverter::parent).Field("ratio", &ChildConverter::ratio);
});
}  // namespace
