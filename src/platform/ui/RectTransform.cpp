/*
 * Places an interface rectangle inside its parent, combining the anchors, pivot and size held here
 * with a position that lives in the object's transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"

Vec2 RectTransform::anchoredPosition() const { return transform()->localPosition().xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3 lp = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::SetFill() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
  Vec2 aMin = {parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
  Vec2 aMax = {parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
  Vec2 size = aMax - aMin + sizeDelta;
  // A parent 200 wide at x 0, with anchors 0 and 1, pivot 0.5, sizeDelta -20 and position 0, gives
  // width 180, the pivot at 100 and the left edge at 10.
  Vec2 anchorRef = {Lerp(aMin.x, aMax.x, pivot.x), Lerp(aMin.y, aMax.y, pivot.y)};
  Vec2 pivotPos = anchorRef + anchoredPosition();
  return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

namespace {
// Templates write `sizeDelta` under the key "size".
const TemplateTypeRegistrar<RectTransform> registrar("RectTransform", [](auto& type) {
  type.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("size", &RectTransform::sizeDelta);
});
}  // namespace
