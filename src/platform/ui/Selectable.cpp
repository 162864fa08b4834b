/*
 * Pointer events and setters only change flags or sprites, then call ApplyState, which derives the
 * state and shows it on the target graphic. Disabled wins over pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

void Selectable::Awake() {
  // A target assigned before Awake is kept.
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // A press cut short by disabling the object must not still show when it returns.
  m_pressed = false;
  ApplyState();
}

void Selectable::SetInteractable(bool value) {
  if (m_interactable == value) return;
  m_interactable = value;
  // Dropped here so that enabling the control again does not bring back an old press.
  if (!value) m_pressed = false;
  ApplyState();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!m_interactable) return;
  m_pressed = true;
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  m_pressed = false;
  ApplyState();
}

void Selectable::OnPointerCancel() {
  m_pressed = false;
  ApplyState();
}

void Selectable::SetSprites(SpriteRef normal, SpriteRef pressed) {
  m_normalSprite = std::move(normal);
  // Stops ApplyState from taking the normal picture from the image, which may be showing another
  // state's.
  m_normalSpriteKnown = true;
  pressedSprite = std::move(pressed);
  ApplyState();
}

SpriteRef Selectable::normalSprite() const {
  if (m_normalSpriteKnown) return m_normalSprite;
  auto* image = dynamic_cast<Image*>(targetGraphic);
  return image ? image->sprite() : SpriteRef();
}

void Selectable::ApplyState() {
  m_state = !m_interactable ? State::Disabled : m_pressed ? State::Pressed : State::Normal;
  if (!targetGraphic) return;
  if (transition == Transition::ColorTint) {
    Color c = m_state == State::Disabled  ? colors.disabledColor
              : m_state == State::Pressed ? colors.pressedColor
                                          : colors.normalColor;
    float m = colors.colorMultiplier;
    // Clamped because the multiplier can push past 1: 0.78 times 2 is stored as 1.
    targetGraphic->color = {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
  } else if (transition == Transition::SpriteSwap) {
    auto* image = dynamic_cast<Image*>(targetGraphic);
    if (!image) return;
    // Captured once, before the first swap; later the image may hold the pressed or disabled
    // picture.
    if (!m_normalSpriteKnown) {
      m_normalSprite = image->sprite();
      m_normalSpriteKnown = true;
    }
    // A state without its own picture falls back to the normal one.
    const SpriteRef& s = m_state == State::Pressed && !pressedSprite.empty()     ? pressedSprite
                         : m_state == State::Disabled && !disabledSprite.empty() ? disabledSprite
                                                                                 : m_normalSprite;
    image->SetSprite(s);
  }
}
