#include "run/DistanceLabel.h"

void DistanceLabel::Set(int, std::function<void(GameObject*)> cb) { cbDelete = std::move(cb); }
void DistanceLabel::OnEnable() {}
void DistanceLabel::Update() {}
