#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "account/CostumeItemData.h"
#include "lobby/LobbyServiceUser.h"
#include "platform/Component.h"

class GameObject;
class Image;
class Label;
class StateToggle;

// One costume of the lobby's costume list: its name, its icon from the
// item-icon atlas, its two prices and a buy button while it is neither a
// default costume nor owned. Only presents: a tap on the icon reports the
// costume id to `callback` (try-on or wear), the buy button to
// `buy_callback` once the balances cover both prices; the lobby does the
// rest. Pooled (UI pool), so every Set rewrites everything it shows.
class ItemIcon : public Component, public LobbyServiceUser {
 public:
  Label* labelId = nullptr;  // costume name
  Label* labelCountText = nullptr;
  Image* iconImg = nullptr;
  GameObject* checkObj = nullptr;   // worn mark
  GameObject* emptyRoot = nullptr;  // the look of a default costume
  GameObject* normalRoot = nullptr;
  GameObject* textRoot = nullptr;
  GameObject* lineObj = nullptr;  // separator
  GameObject* buttonRoot = nullptr;
  GameObject* goLockObj = nullptr;
  std::vector<GameObject*> tokenRoot;     // by price, 2
  std::vector<StateToggle*> tokenToggle;  // by price: the token's icon, by token index
  std::vector<Label*> tokenText;          // by price: the amount

  // Copies `costume` (the account's list is rebuilt with the record, so no
  // pointer into it is kept). `cb` gets the costume id on a tap.
  void Set(const CostumeItemData& costume, bool isEquipped, std::function<void(int)> cb);
  void SetBuyCallback(std::function<void(int)> cb) { buy_callback = std::move(cb); }
  void SetTextRoot(bool value);
  void SetLine(bool value);
  // Count label := "x" and `count`.
  void SetCount(int count);
  void SetGachaResult() { SetTextRoot(false); }

  // Bound to the icon's button.
  void OnSelected();
  // Bound to the buy button: "UI_all_button_03"; the message box
  // "token_failed" when a price is above its balance, else buy_callback.
  void OnBuyProduct();
  // Each of the two prices either no price or not above its balance.
  bool CheckToken() const;

  int CostumeId() const { return data ? data->Id() : 0; }
  bool BuyShown() const;
  bool IconShown() const;

 private:
  std::optional<CostumeItemData> data;
  std::function<void(int)> callback;
  std::function<void(int)> buy_callback;
};
