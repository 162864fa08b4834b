/*
 * Moves the content rectangle along one axis by a single number, the offset, which is read back
 * from the content's anchored position rather than stored. Drag events work it out from where the
 * drag began, while the wheel and the position setters jump and clamp. LateUpdate measures the
 * speed during a drag and, after release, springs back or coasts. Each path that moves the content
 * ends by reporting a changed normalized position.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

float ScrollList::PixelsPerUnit() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  float s = rt ? (horizontal ? rt->screenScale().x : rt->screenScale().y) : 1;
  // A scale of zero or below counts as 1, since callers divide by the result.
  return s > 0 ? s : 1;
}

float ScrollList::ViewLength() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return 0;
  return (horizontal ? rt->screenRect().width : rt->screenRect().height) / PixelsPerUnit();
}

float ScrollList::ContentLength() const { return content ? (horizontal ? content->sizeDelta.x : content->sizeDelta.y) : 0; }

float ScrollList::ScrollRange() const { return std::max(0.0f, ContentLength() - ViewLength()); }

float ScrollList::ContentOffset() const {
  if (!content) return 0;
  return horizontal ? -content->anchoredPosition().x : content->anchoredPosition().y;
}

void ScrollList::SetContentOffset(float offset) {
  if (!content) return;
  Vec2 p = content->anchoredPosition();
  if (horizontal)
    p.x = -offset;
  else
    p.y = offset;
  content->SetAnchoredPosition(p);
}

float ScrollList::normalizedPosition() const {
  float range = ScrollRange();
  return range > 0 ? Clamp01(ContentOffset() / range) : 0;
}

void ScrollList::SetNormalizedPosition(float t) {
  SetContentOffset(Clamp01(t) * ScrollRange());
  m_velocity = 0;
  m_lastOffset = ContentOffset();
  NotifyIfMoved();
}

void ScrollList::ShowRange(float from, float to) {
  float offset = ContentOffset();
  if (to > offset + ViewLength()) offset = to - ViewLength();
  // Tested second, so a range longer than the view shows its start: with view 100, offset 0 and
  // range 150 to 300, the offset becomes 200, then 150.
  if (from < offset) offset = from;
  SetContentOffset(std::clamp(offset, 0.0f, ScrollRange()));
  m_velocity = 0;
  m_lastOffset = ContentOffset();
  NotifyIfMoved();
}

void ScrollList::NotifyIfMoved() {
  float t = normalizedPosition();
  if (t == m_notified) return;
  // Stored before the callback, so a callback that sets the same position again does not recurse.
  // The initial -1 lies outside 0 to 1, so the first call reports.
  m_notified = t;
  if (onValueChanged) onValueChanged(t);
}

void ScrollList::OnBeginDrag(const PointerEvent& e) {
  if (!scrollable) return;
  m_dragging = true;
  m_velocity = 0;
  m_dragStartOffset = ContentOffset();
  m_dragStartPointer = e.position;
  m_lastOffset = m_dragStartOffset;
}

void ScrollList::OnDrag(const PointerEvent& e) {
  if (!m_dragging || !scrollable) return;
  // Measured from the start of the drag, not the last event, so the halving below does not build
  // up.
  float want = m_dragStartOffset + (AxisOf(e.position) - AxisOf(m_dragStartPointer)) / PixelsPerUnit();
  float range = ScrollRange();
  // Past the ends the content follows at half the pointer's pace.
  if (want < 0) want *= 0.5f;
  // With a range of 300, a wanted 340 shows as 320.
  if (want > range) want = range + (want - range) * 0.5f;
  SetContentOffset(want);
  NotifyIfMoved();
}

// The speed stays as it is, for LateUpdate to coast on.
void ScrollList::OnEndDrag(const PointerEvent&) { m_dragging = false; }

void ScrollList::OnScroll(float notches) {
  if (m_dragging || !scrollable) return;
  // A notch away from the user shows what lies further down (or right).
  SetContentOffset(std::clamp(ContentOffset() + notches * wheelStep, 0.0f, ScrollRange()));
  m_velocity = 0;
  m_lastOffset = ContentOffset();
  NotifyIfMoved();
}

void ScrollList::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  float offset = ContentOffset();
  if (m_dragging) {
    // Speed from the last frames' movement, smoothed like a finger's.
    float v = (offset - m_lastOffset) / dt;
    // A frame of 0.02 s blends in a fifth of the new speed.
    m_velocity = Lerp(m_velocity, v, std::min(1.0f, dt * 10));
    m_lastOffset = offset;
    return;
  }
  float range = ScrollRange();
  if (offset < 0 || offset > range) {
    float target = offset < 0 ? 0 : range;
    float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1;
    float next = Lerp(offset, target, k);
    // Closing a share of the gap per frame would only creep towards the end, so the last half unit
    // snaps.
    if (std::abs(next - target) < 0.5f) next = target;
    SetContentOffset(next);
    m_velocity = 0;
  } else if (inertia && m_velocity != 0) {
    // The power of dt makes slowing independent of the frame rate: at 0.135, two half-second
    // frames keep about 0.367 each, together 0.135.
    m_velocity *= std::pow(decelerationRate, dt);
    if (std::abs(m_velocity) < 1) m_velocity = 0;
    // Coasting stops at an end instead of springing back from past it.
    float next = offset + m_velocity * dt;
    if (next < 0 || next > range) {
      next = std::clamp(next, 0.0f, range);
      m_velocity = 0;
    }
    SetContentOffset(next);
  } else {
    m_velocity = 0;
  }
  m_lastOffset = ContentOffset();
  NotifyIfMoved();
}

namespace {
const TemplateTypeRegistrar<ScrollList> registrar("ScrollList", [](auto& type) {
  type.Field("content", &ScrollList::content)
      .Field("horizontal", &ScrollList::horizontal)
      .Field("wheelStep", &ScrollList::wheelStep)
      .Field("scrollable", &ScrollList::scrollable)
      .Field("inertia", &ScrollList::inertia)
      .Field("decelerationRate", &ScrollList::decelerationRate)
      .Field("elasticity", &ScrollList::elasticity);
});
}  // namespace
