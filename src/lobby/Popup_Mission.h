#pragma once

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "lobby/LobbyServiceUser.h"
#include "ui/UIPopup.h"

class GameObject;
class Label;
class MissionItem;
class RectTransform;

// The mission list: one MissionItem per chain, chains with a waiting reward
// first, then those in progress, then the finished ones (the table's order
// within each). Rows come from the UI pool and go back when the list is
// filled again and when the popup hides.
class Popup_Mission : public UIPopup, public LobbyServiceUser {
 public:
  static constexpr const char* ItemPath = "UI/Prefab/MissionItem";
  // Height of one row plus the gap under it, and the space above the first (canvas units).
  static constexpr float RowPitch = 158;
  static constexpr float TopPadding = 12;

  RectTransform* content = nullptr;  // the scroll list's content, pivot at its top
  Label* labelTitle = nullptr;

  // Fills the list from MissionManager; `cb` gets a row's chain type when
  // its get button is pressed (the lobby pays and calls Set again).
  void Set(std::function<void(int)> cb);
  void OnClose();
  void OnExit() override;

  // The rows shown, top to bottom.
  std::vector<MissionItem*> Rows() const;

 private:
  void ReturnRows();

  std::vector<Ref<GameObject>> m_rows;
};
