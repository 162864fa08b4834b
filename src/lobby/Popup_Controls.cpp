/*
 * Lets the player rebind the controls, with KeyBindings holding both the bindings and the running
 * capture. OnSelectKey and OnSelectButton go through StartCapture, which starts a capture and
 * shows the waiting box; Update polls for the result, hides the box, reports the outcome and
 * redraws the rows. The popup keeps no copy of the bindings, so ShowBindings reads them afresh.
 * Entering, leaving and disabling the popup each cancel a capture.
 */
#include "lobby/Popup_Controls.h"

#include "data/LocalString.h"
#include "platform/GameObject.h"
#include "platform/KeyBindings.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"
#include "sound/SoundManager.h"

namespace {
std::string WithArg(std::string text, const std::string& arg) {
  // The search resumes after the inserted text, so an argument that itself contains the
  // placeholder is not expanded again and the loop ends.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size()))
    text.replace(at, 3, arg);
  return text;
}

// Rows 0 to 3 pass; -1 and 4 fail. StartCapture uses the row both as a Control value and as an
// index into ControlKeys, so the check comes before either.
bool ValidRow(int row) { return row >= 0 && size_t(row) < Popup_Controls::RowCount; }

void PlayOK(SoundManager* sound) {
  if (sound) sound->OK();
}
}  // namespace

void Popup_Controls::OnEnter() {
  // Cancelling can itself leave a Cancelled result, so the result is taken afterwards and thrown
  // away; otherwise the first Update would act on it and play the click sound.
  KeyBindings::CancelCapture();
  KeyBindings::CaptureResult stale;
  KeyBindings::TakeCaptureResult(stale);
  if (goWaiting) goWaiting->SetActive(false);
  ShowMessage("");
  ShowBindings();
}

// A capture must not outlive the popup that asked for it: the next key
// would vanish with nobody to show it to.
void Popup_Controls::OnExit() { KeyBindings::CancelCapture(); }

void Popup_Controls::OnDisable() { KeyBindings::CancelCapture(); }

void Popup_Controls::OnAndroidEscape() {
  // The capture takes Escape itself; this is only the popup's own back key.
  if (KeyBindings::capturing()) {
    OnCancelCapture();
    return;
  }
  ClosePopup(false);
}

void Popup_Controls::Update() {
  KeyBindings::CaptureResult result;
  // Without a new result the labels and the message stay as they are.
  if (!KeyBindings::TakeCaptureResult(result)) return;
  using Outcome = KeyBindings::CaptureResult::Outcome;
  if (goWaiting) goWaiting->SetActive(false);
  switch (result.outcome) {
    case Outcome::Chosen:
      ShowMessage("");
      break;
    case Outcome::Swapped:
      // The other control's number doubles as its ControlKeys index, so the order of Control must
      // match the rows.
      ShowMessage(WithArg(LocalString::Get(SwappedText), LocalString::Get(ControlKeys[size_t(result.other)])));
      break;
    case Outcome::Refused:
      ShowMessage(WithArg(LocalString::Get(InUseText), KeyBindings::DisplayName(result.kind, result.name)));
      break;
    case Outcome::Cancelled:
      ShowMessage("");
      break;
  }
  // Runs for each outcome and redraws all rows, since a swap changes two of them.
  ShowBindings();
  PlayOK(Sound());
}

void Popup_Controls::OnSelectKey(int row) { StartCapture(true, row); }

void Popup_Controls::OnSelectButton(int row) { StartCapture(false, row); }

void Popup_Controls::StartCapture(bool key, int row) {
  if (!ValidRow(row)) {
    Log::Error("Popup_Controls: no control row ", row);
    return;
  }
  KeyBindings::Capture(key ? BindingKind::Key : BindingKind::Button, Control(row));
  if (labelWaitingTitle) labelWaitingTitle->SetText(LocalString::Get(ControlKeys[size_t(row)]));
  if (labelWaitingPrompt) labelWaitingPrompt->SetText(LocalString::Get(key ? PressKeyText : PressButtonText));
  if (goWaiting) goWaiting->SetActive(true);
  ShowMessage("");
  PlayOK(Sound());
}

void Popup_Controls::OnCancelCapture() {
  // The result (Cancelled) arrives in this frame's Update and hides the box.
  KeyBindings::CancelCapture();
}

void Popup_Controls::OnReset() {
  KeyBindings::CancelCapture();
  KeyBindings::ResetToDefaults();
  // The defaults must be in place first, because this reads the bindings in use.
  ShowBindings();
  ShowMessage(LocalString::Get(ResetDoneText));
  PlayOK(Sound());
}

void Popup_Controls::OnClose() {
  PlayOK(Sound());
  ClosePopup(false);
}

void Popup_Controls::ShowBindings() {
  for (size_t i = 0; i < RowCount; ++i) {
    // The label lists may be shorter than RowCount or hold null entries; such cells are skipped.
    if (i < labelKeys.size() && labelKeys[i])
      labelKeys[i]->SetText(
          KeyBindings::DisplayName(BindingKind::Key, KeyBindings::InUse(BindingKind::Key, Control(i))));
    if (i < labelButtons.size() && labelButtons[i])
      labelButtons[i]->SetText(
          KeyBindings::DisplayName(BindingKind::Button, KeyBindings::InUse(BindingKind::Button, Control(i))));
  }
}

void Popup_Controls::ShowMessage(const std::string& text) {
  if (labelMessage) labelMessage->SetText(text);
}

namespace {
const TemplateTypeRegistrar<Popup_Controls, UIPopup> registrar("Popup_Controls", [](auto& type) {
  type.Field("labelKeys", &Popup_Controls::labelKeys)
      .Field("labelButtons", &Popup_Controls::labelButtons)
      .Field("labelMessage", &Popup_Controls::labelMessage)
      .Field("goWaiting", &Popup_Controls::goWaiting)
      .Field("labelWaitingTitle", &Popup_Controls::labelWaitingTitle)
      .Field("labelWaitingPrompt", &Popup_Controls::labelWaitingPrompt)
      .Handler("OnSelectKey", &Popup_Controls::OnSelectKey)
      .Handler("OnSelectButton", &Popup_Controls::OnSelectButton)
      .Handler("OnCancelCapture", &Popup_Controls::OnCancelCapture)
      .Handler("OnReset", &Popup_Controls::OnReset)
      .Handler("OnClose", &Popup_Controls::OnClose);
});
}  // namespace
