#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Task.h"

class ActorCostume;
class GameObject;

// Developer gallery for screenshots, started by main in place of the boot
// routine: --show-map N scrolls map N at run speed with the lead character
// digging in the middle lane; --show-costume ID shows costume ID (costume
// table id) large, going through its animations. Loads the tables itself.
class RunGallery : public Component {
 public:
  // Seconds each animation of the costume gallery plays.
  static constexpr float StateSeconds = 1.6f;

  // True when the command line asked for a gallery; then makes it.
  static bool StartIfWanted();

  int mapNumber = 0;
  int costumeId = 0;

  RunGallery();
  ~RunGallery() override;

 protected:
  void Start() override;

 private:
  Task coShow();
  bool ShowMap();  // false (run failed) when there is no such map
  void ShowCostume();
  GameObject* MakeCharacter(int costumeId, float scale);

  std::unique_ptr<ActorCostume> m_costume;
};
