#include "run/PatternSpawner.h"

void PatternSpawner::Reset() { *this = PatternSpawner{}; }
void PatternSpawner::Step(const stageRow&) {}
int PatternSpawner::GetRandomPatternIndex(std::string_view, RandomGenerator&) { return 0; }
bool PatternSpawner::GetBalanceSpeed(const std::vector<const stage_balanceRow*>&, float, float&) { return false; }
