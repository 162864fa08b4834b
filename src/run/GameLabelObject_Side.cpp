#include "run/GameLabelObject_Side.h"

GameLabelObject_Side* GameLabelObject_Side::Create(const std::string&, bool, std::function<void()>) { return nullptr; }
void GameLabelObject_Side::OnFinish() {}
void GameLabelObject_Side::OnEnable() {}
void GameLabelObject_Side::Update() {}
