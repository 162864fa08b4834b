#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/PointerHandler.h"

class Graphic;
class Image;

// Tints of a control per state, multiplied by `colorMultiplier`.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  Color selectedColor = {0.96f, 0.96f, 0.96f, 1};
  Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

// A control that shows its state on `targetGraphic`: a colour tint, and
// with sprite swap a pressed or disabled picture for an Image target.
class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Graphic* targetGraphic = nullptr;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteRef pressedSprite;
  SpriteRef disabledSprite;

  bool interactable() const { return m_interactable; }
  void SetInteractable(bool value);
  State state() const { return m_state; }
  // Applies the colour of the current state again (after `colors` changed).
  void RefreshState() { ApplyState(); }
  // A sprite-swap control's normal and pressed pictures, replaced at run time
  // (one template button dressed differently per use).
  void SetSprites(SpriteRef normal, SpriteRef pressed);
  // The picture shown in the normal state (the target's own until set).
  SpriteRef normalSprite() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerCancel() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void ApplyState();

 private:
  bool m_interactable = true;
  bool m_pressed = false;
  State m_state = State::Normal;
  SpriteRef m_normalSprite;
  bool m_normalSpriteKnown = false;
};
