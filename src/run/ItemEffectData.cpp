#include "run/ItemEffectData.h"

void ItemEffectData::Set(std::function<void(ItemEffect, bool)> cbEnd) {
  isOn = true;
  callback = std::move(cbEnd);
}
float ItemEffectData::DurationOf(ItemEffect, float fallback) { return fallback; }
void ItemEffectData::Update() {}
