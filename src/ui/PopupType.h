/*
 * Names the popups by number and ties each value to its template path in one table, which is found
 * at compile time through the EnumInfo specialization.
 */
#pragma once

#include "platform/EnumUtil.h"

// The game's popups; each but None names its template's path.
enum class PopupType : int {
  None = 0,
  MsgBox = 1,
  Cheat = 2,
  BattleResult = 3,
  ReplayBattle = 4,
  Mission = 5,
  Setting = 6,
  InGameTalkBox = 7,
  Language = 8,
  // The value 9 is skipped, so a value is not a position in the table below: AdsBox is 10 but its
  // entry has index 9.
  AdsBox = 10,
  Controls = 11
};

// A new popup needs an entry here as well as a value above. None carries a null path, so a path
// taken from this table must be checked before use.
template <>
struct EnumInfo<PopupType> {
  static constexpr EnumEntry<PopupType> entries[] = {
      {PopupType::None, "None", nullptr},
      {PopupType::MsgBox, "MsgBox", "UI/Prefab/Popup_SystemMessage"},
      {PopupType::Cheat, "Cheat", "UI/Prefab/Popup_Cheat"},
      {PopupType::BattleResult, "BattleResult", "UI/Prefab/Popup_BattleResult"},
      {PopupType::ReplayBattle, "ReplayBattle", "UI/Prefab/Popup_ReplayBattle"},
      {PopupType::Mission, "Mission", "UI/Prefab/Popup_Mission"},
      {PopupType::Setting, "Setting", "UI/Prefab/Popup_Setting"},
      {PopupType::InGameTalkBox, "InGameTalkBox", "UI/Prefab/Popup_InGameTalkBox"},
      {PopupType::Language, "Language", "UI/Prefab/Popup_Language"},
      {PopupType::AdsBox, "AdsBox", "UI/Prefab/Popup_AdsBox"},
      {PopupType::Controls, "Controls", "UI/Prefab/Popup_Controls"},
  };
};

enum class PopupAnimateType : int { None = 0, Scale = 1 };
