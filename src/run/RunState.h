#pragma once

#include <cstdint>
#include <vector>

#include "platform/Ref.h"

class Actor;
class MapController;

// The state of the one run in progress, owned by BattleManager, which alone
// writes it; movers and the game screen read it through
// BattleManager::CurrentRun(). Reset as a whole when a run begins.
struct RunState {
  // Observers: the run's player and map scroller (pooled objects).
  Ref<Actor> player;
  Ref<MapController> map;

  float currentDistance = 0;     // metres inside the stage; drives rows and patterns
  float movedDistance = 0;       // metres travelled; drives score, balance rows, markers
  float lastMarkerDistance = 0;  // movedDistance when the last distance marker appeared
  std::vector<int> markers;      // what each marker read
  float destroyedNormalObjCount = 0;
  float destroyedPerfectObjCount = 0;
  bool isDieProcess = false;
  int isHasExtraLife = 0;  // revive offers left; kept from run to run in stage 1
  int revivesUsed = 0;
  bool isGetRewardAds = false;
  int stageGoldCount = 0;
  int stageGoldValue = 0;
  std::vector<int> stageBoxList;  // hero ids of the collected boxes, in order
  int stageScore = 0;
  int feverPoint = 0;
  bool isFeverTime = false;
  bool isClearStage = false;
  bool isFinishing = false;  // the finish line is on the field
  float prevDistanceSpeed = 0;
  int TutorialEventType = 0;  // tutorial event waiting for the player's move; 0 = none
  uint64_t seed = 0;          // of the run's random generator

  Actor* Player() const;
  MapController* Map() const;
  // The map's instant x distance factor; 0 without a map.
  float TotalSpeed() const;
};
