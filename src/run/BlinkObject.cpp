/*
 * Counts down over a visual while its renderers flicker, then calls back. Set collects the
 * renderers and starts coCountdown, which owns the text and the ending; Update runs beside it,
 * moving the overlay with the target and toggling the renderers. The two share m_running, and both
 * the countdown's end and a disable go through ShowAll.
 */
#include "run/BlinkObject.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/Accessibility.h"
#include "ui/GlobalUtils.h"
#include "ui/ReactiveTweener.h"

void BlinkObject::Set(GameObject* visual, std::function<void()> callback) {
  if (label) {
    label->SetText("");
    label->gameObject()->SetActive(true);
  }
  meshRenderers.clear();
  target = visual;
  if (visual)
    for (Renderer* r : visual->GetComponentsInChildren<Renderer>(true)) meshRenderers.push_back(r);
  m_callback = std::move(callback);
  SetEnabled(true);
  m_running = true;
  m_steady = Accessibility::ReducedMotion();
  m_flickerTime = 0;
  // A countdown still under way is stopped first, so that two never run side by side.
  m_countdown.Stop();
  m_countdown = StartTask(coCountdown());
}

Task BlinkObject::coCountdown() {
  for (int n = CountFrom; n >= 1; --n) {
    if (label) label->SetText("READY\n" + std::to_string(n));
    if (tween) tween->Play();
    co_await WaitSeconds{1.0f};
  }
  if (label) label->gameObject()->SetActive(false);
  m_running = false;
  ShowAll();
  SetEnabled(false);
  // Moved out and cleared before the call, so that a callback which calls Set again does not lose
  // the new one.
  auto cb = std::move(m_callback);
  m_callback = nullptr;
  if (cb) cb();
}

void BlinkObject::Update() {
  if (!m_running) return;
  if (GameObject* t = target.Get())
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
      Vec3 ui = GlobalUtils::WorldToUIPosition(t->transform()->position() + Vec3(0, LabelOffsetY, 0));
      rect->SetAnchoredPosition({ui.x, ui.y});
    }
  if (m_steady) return;
  m_flickerTime += Time::deltaTime();
  // The remainder carries over: a frame of 0.12 s toggles twice and leaves about 0.02 s for the
  // next.
  while (m_flickerTime >= FlickerSeconds) {
    m_flickerTime -= FlickerSeconds;
    for (const Ref<Renderer>& ref : meshRenderers)
      if (Renderer* r = ref.Get()) r->SetEnabled(!r->enabled());
  }
}

void BlinkObject::ShowAll() {
  for (const Ref<Renderer>& ref : meshRenderers)
    if (Renderer* r = ref.Get()) r->SetEnabled(true);
}

// A disable in mid-flicker could otherwise leave renderers hidden on a visual that lives on.
void BlinkObject::OnDisable() { ShowAll(); }

namespace {
const TemplateTypeRegistrar<BlinkObject> registrar("BlinkObject", [](auto& type) {
  type.Field("label", &BlinkObject::label).Field("tween", &BlinkObject::tween);
});
}  // namespace
