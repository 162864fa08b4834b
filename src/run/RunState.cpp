/*
 * Reads the run's two references afresh on each call, so no pointer or speed is cached here.
 */
#include "run/RunState.h"

#include "platform/GameObject.h"
#include "run/Actor.h"
#include "run/MapController.h"

Actor* RunState::Player() const { return player.Get(); }

MapController* RunState::Map() const { return map.Get(); }

float RunState::TotalSpeed() const {
  MapController* m = map.Get();
  return m ? m->TotalSpeed() : 0.0f;
}
