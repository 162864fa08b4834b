/*
 * Times a power-up from a start stamp instead of adding up frames. Set looks up the duration and
 * stores the callback; Update derives the elapsed fraction from the clock and, once the time is
 * over, switches itself off and reports the effect with false.
 */
#include "run/ItemEffectData.h"

#include "data/TableManager.h"
#include "platform/EnumUtil.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "run/Actor.h"
#include "run/BattleManager.h"

float ItemEffectData::DurationOf(ItemEffect type, float fallback) {
  // The durations come through the player's record; without a run, the
  // record of hero 1 reads the same game parameters.
  const RunState* run = BattleManager::CurrentRun();
  const Actor* player = run ? run->Player() : nullptr;
  const HeroData* data = player ? player->Data() : nullptr;
  // Declared outside the condition because data may point to it until the function returns. The
  // duration getters never touch the hero row, so a missing hero 1 does no harm.
  HeroData standIn(TableManager::Instance()->heroList.GetRow(1), int(ActorBase::TeamType::player), 1);
  if (!data) data = &standIn;
  switch (type) {
    case ItemEffect::power_up:
      return data->PowerUpDuration();
    case ItemEffect::shield:
      return data->ShieldDuration();
    case ItemEffect::gold_up:
      return data->GoldUpDuration();
    case ItemEffect::magnet:
      return data->MagnetDuration();
    case ItemEffect::none:
      break;
  }
  return fallback;
}

void ItemEffectData::Set(std::function<void(ItemEffect, bool)> cbEnd) {
  isOn = true;
  startTime = Time::time();
  remainValue = 0;
  // The current duration is the fallback, so an effect of type none keeps the value it had.
  effectDuration = DurationOf(EffectType, effectDuration);
  callback = std::move(cbEnd);
}

void ItemEffectData::Update() {
  if (!isOn) return;
  float e = Time::time() - startTime;
  if (e > effectDuration) {
    // Off before the report, so that a report that restarts the timer keeps it running.
    isOn = false;
    remainValue = 1;
    if (callback) callback(EffectType, false);
    return;
  }
  // 2.5 s into a 10 s effect gives 0.25. A zero duration counts as fully elapsed, which avoids
  // dividing by zero.
  remainValue = effectDuration > 0 ? e / effectDuration : 1;
}

template <>
struct EnumInfo<ItemEffectData::ItemEffect> {
  using E = ItemEffectData::ItemEffect;
  // Names for the enum's values. The specialization stands before the registrar because it must be
  // declared before any use that would instantiate the general template.
  static constexpr EnumEntry<E> entries[] = {{E::none, "none"},
                                             {E::power_up, "power_up"},
                                             {E::shield, "shield"},
                                             {E::gold_up, "gold_up"},
                                             {E::magnet, "magnet"}};
};

namespace {
const TemplateTypeRegistrar<ItemEffectData> registrar("ItemEffectData", [](auto& type) {
  type.Field("EffectType", &ItemEffectData::EffectType).Field("iconImage", &ItemEffectData::iconImage);
});
}  // namespace
