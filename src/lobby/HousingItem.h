#pragma once

#include <array>
#include <functional>
#include <vector>

#include "account/TokenPrice.h"
#include "lobby/LobbyServiceUser.h"
#include "platform/Component.h"

class GameObject;
class HousingPartRoot;
class Label;
struct housingRow;

// One row of the lobby's housing list: a part's picture with its level
// markers, the next level's two prices and the level-up button. Filled by
// the lobby with Set; the button calls AddLevel. All object fields observe
// children of this row.
class HousingItem : public Component, public LobbyServiceUser {
 public:
  std::vector<HousingPartRoot*> housingRoot;  // by part_type: the picture and its level markers
  std::vector<GameObject*> needsRoot;         // the two price areas
  std::vector<GameObject*> needsTypeObj1;     // token icons of price 1: coin, gem_1 ... gem_5
  std::vector<GameObject*> needsTypeObj2;     // the same for price 2
  std::vector<Label*> needsPrice;             // the two amounts
  GameObject* labelMax = nullptr;             // the maximum-level mark

  // Shows group `group_id` at `level`: its part's picture, the markers up to
  // the level, the next level's prices (or the maximum mark). `cb` is called
  // with the group after a paid level-up (the lobby plays the upgrade and
  // saves).
  void Set(int group_id, int level, std::function<void(int)> cb);
  // The level-up button: nothing at the maximum; not enough tokens shows
  // "token_failed" and changes nothing; otherwise pays both prices, raises
  // the level and calls the callback.
  void AddLevel();
  // Both prices of the next level affordable, each tested on its own.
  bool CheckToken() const;

  int ItemGroupId() const { return itemGroupID; }
  // The next level's row; nullptr at the maximum.
  const housingRow* HousingData() const { return housingData; }
  std::array<TokenPrice, 2> Prices() const;

 private:
  int itemGroupID = 0;
  std::function<void(int)> cbLevelUp;
  const housingRow* housingData = nullptr;
};
