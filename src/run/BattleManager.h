#pragma once

// Stand-in until the run controller lands: the selected stage and what the
// movement, map and costume code read from the run.
#include "core/MonoSingleton.h"
#include "platform/Ref.h"

class Actor;
class MapController;

class BattleManager : public MonoSingleton<BattleManager> {
 public:
  // Metres of distance per second at total map speed 1.
  static constexpr float meterForSecond = 2.0f;

  int CurrentStageIndex = 0;
  float currentDistance = 0;
  // Observers: the run's player and map scroller; empty outside a run.
  Ref<Actor> Player;
  Ref<MapController> mapController;

  float MeterForSecond() const { return meterForSecond; }
  float CurrentDistance() const { return currentDistance; }
  MapController* GetMapController() const;
  // The map's total speed (instant x distance factor); 0 without a map.
  float TotalSpeed() const;
};
