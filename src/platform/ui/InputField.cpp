#include "platform/ui/InputField.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Label.h"
#include "platform/ui/SelectableTemplateFields.h"

namespace {
// UTF-8: continuation bytes are 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

void PopCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}
}  // namespace

void InputField::SetText(std::string text) {
  m_text = std::move(text);
  Show();
}

bool InputField::isFocused() const { return s_focused.Get() == this; }

void InputField::ActivateInputField() {
  if (isFocused() || !interactable()) return;
  if (InputField* other = s_focused.Get()) other->DeactivateInputField();
  s_focused = this;
  m_focusFrame = int(Time::frameCount());
  Show();
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  s_focused.Reset();
  Show();
  onEndEditHandler.Invoke(gameObject());
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::Start() { Show(); }

void InputField::OnDisable() {
  // A field that goes away mid-edit keeps what was typed but runs nothing:
  // its popup is closing.
  if (isFocused()) s_focused.Reset();
}

void InputField::Update() {
  if (!isFocused()) return;
  // Letters, Space and Enter are text here, not the menus' focus keys.
  if (FocusNavigation* focus = FocusNavigation::Instance()) focus->KeysTakenByGame();
  // A press elsewhere ends the edit; the press that began it (this frame's
  // click) does not.
  if (Input::pointerPressed() && int(Time::frameCount()) != m_focusFrame) {
    EventSystem* events = EventSystem::Instance();
    if (!events || events->pressedHandler() != this) {
      DeactivateInputField();
      return;
    }
  }
  bool changed = false;
  for (char c : Input::typedText()) {
    // Whole characters only: the limit counts a character at its first byte.
    if (!IsContinuation(c) && characterLimit > 0 && int(CharacterCount(m_text)) >= characterLimit) break;
    if (static_cast<unsigned char>(c) < 0x20) continue;
    m_text += c;
    changed = true;
  }
  if (Input::GetKeyDown(Key::Backspace) && !m_text.empty()) {
    PopCharacter(m_text);
    changed = true;
  }
  if (changed) Show();
  if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::Show() {
  if (textComponent) textComponent->SetText(isFocused() ? m_text + "|" : m_text);
  if (placeholder) placeholder->SetActive(m_text.empty() && !isFocused());
}

namespace {
const TemplateTypeRegistrar<InputField> registrar("InputField", [](auto& type) {
  SelectableFields(type);
  type.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .HandlerSlot("onEndEdit", "arg", &InputField::onEndEditHandler);
});
}  // namespace
