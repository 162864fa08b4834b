#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/UIPopup.h"

class GameObject;
class InputField;

// The developer's cheat popup (PopupType::Cheat): adds tokens, clears a
// stage, moves a run on to a distance, and lets the player character pass
// through everything. Opened by the settings popup's developer button or by
// F12 (CheatHotkey), both only with --dev. Every change goes through the
// account's and the managers' typed operations; a text that is not a whole
// number stops its action before it changes anything (the popup stays
// open). Main thread; handlers run in the input phase, bound to the
// template's controls.
class Popup_Cheat : public UIPopup {
 public:
  static constexpr int CoinCheat = 900000;
  static constexpr int GemCheat = 10000;
  static constexpr int ClearStageDistance = 10000;

  InputField* jumpDistanceInput = nullptr;
  InputField* stageInput = nullptr;
  InputField* missionInput = nullptr;
  std::string stageString;    // copied from stageInput when its edit ends
  std::string missionString;  // copied from missionInput when its edit ends

  // What runs after most cheats (the opener's refresh); may be empty.
  void Set(std::function<void()> cbEnd);

  void OnEnter() override;
  void OnExit() override;
  void OnJump();
  void OnObserver();
  // 0: coins; 1 to 6: gem_1 to gem_6. Nothing is saved here: the next save
  // point keeps them.
  void OnAddToken(int index);
  void OnClearStage();
  void OnClearMission();
  void OnEditStage();
  void OnEditMission();
  void OnClose();

  // A whole number in 32 bits (spaces around allowed), else nothing; an
  // empty text is not a number.
  static std::optional<int> ReadInt(std::string_view text);
  // Turns every box area under `character` (its own included, inactive ones
  // too) to the opposite of the first one's enabled state; false when it
  // has none.
  static bool TogglePassThrough(GameObject* character);
  // Best distance and the stage-clear mission count for every stage entry
  // of `stageId`, then a save; false (nothing changed) without such an entry.
  static bool ClearStage(int stageId);

 private:
  void Done();

  std::function<void()> callback;
};
