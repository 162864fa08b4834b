#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

float ScrollList::PixelsPerUnit() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  float s = rt ? rt->screenScale().y : 1;
  return s > 0 ? s : 1;
}

float ScrollList::ViewHeight() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->screenRect().height / PixelsPerUnit() : 0;
}

float ScrollList::ScrollRange() const {
  if (!content) return 0;
  return std::max(0.0f, content->sizeDelta.y - ViewHeight());
}

float ScrollList::ContentOffset() const { return content ? content->anchoredPosition().y : 0; }

void ScrollList::SetContentOffset(float y) {
  if (content) content->SetAnchoredPosition({content->anchoredPosition().x, y});
}

float ScrollList::normalizedPosition() const {
  float range = ScrollRange();
  return range > 0 ? Clamp01(ContentOffset() / range) : 0;
}

void ScrollList::SetNormalizedPosition(float t) {
  SetContentOffset(Clamp01(t) * ScrollRange());
  m_velocity = 0;
}

void ScrollList::OnBeginDrag(const PointerEvent& e) {
  m_dragging = true;
  m_velocity = 0;
  m_dragStartOffset = ContentOffset();
  m_dragStartPointer = e.position;
  m_lastOffset = m_dragStartOffset;
}

void ScrollList::OnDrag(const PointerEvent& e) {
  if (!m_dragging) return;
  float want = m_dragStartOffset + (e.position.y - m_dragStartPointer.y) / PixelsPerUnit();
  float range = ScrollRange();
  // Past the ends the content follows at half the pointer's pace.
  if (want < 0) want *= 0.5f;
  if (want > range) want = range + (want - range) * 0.5f;
  SetContentOffset(want);
}

void ScrollList::OnEndDrag(const PointerEvent&) { m_dragging = false; }

void ScrollList::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  float offset = ContentOffset();
  if (m_dragging) {
    // Speed from the last frames' movement, smoothed like a finger's.
    float v = (offset - m_lastOffset) / dt;
    m_velocity = Lerp(m_velocity, v, std::min(1.0f, dt * 10));
    m_lastOffset = offset;
    return;
  }
  float range = ScrollRange();
  if (offset < 0 || offset > range) {
    float target = offset < 0 ? 0 : range;
    float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1;
    float next = Lerp(offset, target, k);
    if (std::abs(next - target) < 0.5f) next = target;
    SetContentOffset(next);
    m_velocity = 0;
  } else if (inertia && m_velocity != 0) {
    m_velocity *= std::pow(decelerationRate, dt);
    if (std::abs(m_velocity) < 1) m_velocity = 0;
    SetContentOffset(offset + m_velocity * dt);
  } else {
    m_velocity = 0;
  }
  m_lastOffset = ContentOffset();
}

namespace {
const TemplateTypeRegistrar<ScrollList> registrar("ScrollList", [](auto& type) {
  type.Field("content", &ScrollList::content)
      .Field("inertia", &ScrollList::inertia)
      .Field("decelerationRate", &ScrollList::decelerationRate)
      .Field("elasticity", &ScrollList::elasticity);
});
}  // namespace
