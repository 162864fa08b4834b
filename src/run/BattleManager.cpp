#include "run/BattleManager.h"

#include "run/MapController.h"

float BattleManager::TotalSpeed() const {
  MapController* map = mapController.Get();
  return map ? map->TotalSpeed() : 0.0f;
}

MapController* BattleManager::GetMapController() const { return mapController.Get(); }
