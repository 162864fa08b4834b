#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/UIPopup.h"

class GameObject;
class Label;

// The gift offer between a tapped advertisement box and its rewarded
// advertisement: what the advertisement can pay at most, per token, from
// the lucky box's advertisement drop group. Main thread.
class Popup_AdsBox : public UIPopup {
 public:
  using RewardCallback = std::function<void(int adsType, GameObject* box)>;
  // Label index of each token: gem_1 ... gem_6, then coin.
  static constexpr const char* Tokens[] = {"gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_6", "coin"};

  Label* labelTitle = nullptr;
  Label* labelDesc = nullptr;
  Label* labelWatchButton = nullptr;
  Label* labelCloseButton = nullptr;
  std::vector<Label*> labelItemText;  // by the Tokens index

  // `type`: 0 lucky box, 1 housing, 2 costume; `go` the tapped box; `cb`
  // runs the advertisement. The greatest amounts are read once per popup
  // object.
  void Set(int type, GameObject* go, RewardCallback cb);
  // Hands the type and the box to the lobby's callback, then closes.
  void OnWatchAds();
  // Closes; the tapped box pays nothing.
  void OnClose();
  void OnExit() override;

  // The greatest amount per token name, as shown.
  const std::map<std::string, int>& ItemList() const { return itemList; }

 private:
  void FillItemList();

  std::map<std::string, int> itemList;
  RewardCallback cbReward;
  int adsType = 0;
  Ref<GameObject> goSrc;
};
