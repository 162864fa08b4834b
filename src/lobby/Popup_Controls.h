#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "lobby/LobbyServiceUser.h"
#include "ui/UIPopup.h"

class GameObject;
class Label;

// The controls popup, opened from the settings: one row for each control
// (Left, Right, Attack, Back; the handlers' argument is that order) with the
// key and the controller button acting for it now. Pressing a row's key or
// button cell asks for the next key or button press (KeyBindings::Capture)
// and shows the waiting box; the press is stored in the preferences, or
// swapped with another control's, or refused, and the line under the rows
// says which. Escape or the controller's B cancels; so does a tap on the
// waiting box. Main thread; the result is read in Update, the frame the
// press arrives.
class Popup_Controls : public UIPopup, public LobbyServiceUser {
 public:
  static constexpr size_t RowCount = 4;
  // The caption key of each row, and of the waiting box's title.
  static constexpr std::array<const char*, RowCount> ControlKeys = {"text_controls_left", "text_controls_right",
                                                                    "text_controls_attack", "text_controls_back"};
  static constexpr const char* PressKeyText = "text_controls_press_key";
  static constexpr const char* PressButtonText = "text_controls_press_button";
  static constexpr const char* InUseText = "text_controls_in_use";     // {0}: the key or button
  static constexpr const char* SwappedText = "text_controls_swapped";  // {0}: the other control
  static constexpr const char* ResetDoneText = "text_controls_reset_done";

  std::vector<Label*> labelKeys;     // by row: the key in use
  std::vector<Label*> labelButtons;  // by row: the controller button in use
  Label* labelMessage = nullptr;     // what the last choice did
  GameObject* goWaiting = nullptr;   // shown while a press is awaited
  Label* labelWaitingTitle = nullptr;
  Label* labelWaitingPrompt = nullptr;

  void OnEnter() override;
  void OnExit() override;
  void OnDisable() override;
  void Update() override;
  void OnAndroidEscape() override;

  void OnSelectKey(int row);
  void OnSelectButton(int row);
  void OnCancelCapture();
  void OnReset();
  void OnClose();

 private:
  void StartCapture(bool key, int row);
  void ShowBindings();
  void ShowMessage(const std::string& text);
};
