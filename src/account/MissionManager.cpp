#include "account/MissionManager.h"

void MissionManager::ExecuteMission(int, int, bool) {}

void MissionManager::ExecuteMission(int, int, int, bool) {}

void MissionManager::SetStageDistance(int, int) {}

void MissionManager::SetStageHighScore(int, int) {}
