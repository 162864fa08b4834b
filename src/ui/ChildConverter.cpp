/*
 * Moves an object by a small fraction of another's offset.
 */
#include "ui/ChildConverter.h"

#include "platform/GameObject.h"

void ChildConverter::OnEnable() { m_origin = transform()->localPosition(); }

void ChildConverter::Update() {
  if (!parent) return;
  // Built from the saved origin, so the shift does not add up over frames: a parent at x 200 gives
  // 2.
  transform()->SetLocalPosition(m_origin + parent->transform()->localPosition() * Factor);
}
