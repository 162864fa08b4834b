#pragma once

#include <functional>

#include "account/MissionManager.h"
#include "platform/Component.h"

class Button;
class GameObject;
class Image;
class Label;
class StateToggle;

// One row of the mission popup: a chain's current mission, its progress,
// the reward it pays and a button to collect it. Only presents: the button
// reports the chain's type to the lobby, which pays through MissionManager.
class MissionItem : public Component {
 public:
  Label* labelDesc = nullptr;
  Label* labelProgress = nullptr;
  Image* progressSlider = nullptr;  // filled horizontally
  GameObject* getButton = nullptr;
  GameObject* clearRoot = nullptr;  // the finished mark
  StateToggle* rewardToggle = nullptr;  // token icon: 0 coin, 1 ... 6 gem_1 ... gem_6
  Label* labelItemCount = nullptr;

  // Fills the row from `chain`; `cb` gets the chain's type when the get
  // button is pressed.
  void Set(const MissionManager::MissionDataGroup& chain, std::function<void(int)> cb);
  void OnGetReward();
  int Type() const { return m_type; }

 private:
  int m_type = -1;
  std::function<void(int)> cbReward;
};
