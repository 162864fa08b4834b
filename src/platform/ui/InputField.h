#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/Selectable.h"

class GameObject;
class Label;

// A one-line text field. A click gives it the keyboard; typed text
// (Input::typedText) is appended up to `characterLimit` characters,
// Backspace removes the last character, and Enter or a press anywhere else
// ends the edit and runs the template's "onEndEdit" handler. While it edits,
// the menus' focus keys stand down. `textComponent` shows the text (with a
// caret while editing); `placeholder` shows only while the text is empty.
// At most one field edits at a time. Update phase, main thread.
//
//   frame of click:     the field starts editing (the caret shows)
//   frames after:       each frame's typed text is appended
//   Enter / press away: editing ends, then onEndEdit runs once
class InputField : public Selectable {
 public:
  Label* textComponent = nullptr;
  GameObject* placeholder = nullptr;
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  BoundHandler onEndEditHandler;

  const std::string& text() const { return m_text; }
  // Replaces the text without running onEndEdit (code and tests).
  void SetText(std::string text);
  bool isFocused() const;
  void ActivateInputField();
  // Ends an edit in progress: onEndEdit runs; nothing happens when not editing.
  void DeactivateInputField();

  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Show();

  std::string m_text;
  int m_focusFrame = -1;  // the frame editing began; that frame's press is the one that began it
  static inline Ref<InputField> s_focused;
};
