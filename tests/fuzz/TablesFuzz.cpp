// libFuzzer target: one table text through every row type the game reads.
// Damage is a TableError naming line and field, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ads_rewardRow.h"
#include "data/costumeRow.h"
#include "data/costume_nameRow.h"
#include "data/costume_statRow.h"
#include "data/gacha_itemRow.h"
#include "data/game_itemRow.h"
#include "data/game_parameterRow.h"
#include "data/heroRow.h"
#include "data/hero_lv_upRow.h"
#include "data/housingRow.h"
#include "data/itemRow.h"
#include "data/local_stringRow.h"
#include "data/missionRow.h"
#include "data/moduleRow.h"
#include "data/module_effectRow.h"
#include "data/patternRow.h"
#include "data/soundRow.h"
#include "data/stageRow.h"
#include "data/stage_balanceRow.h"
#include "data/stage_rewardRow.h"
#include "data/string_itemRow.h"

namespace {
// The fold runs left to right, giving each type a new empty list, so no row of one type affects
// another. It is a single expression, so all the temporary lists live until its end. The returned
// errors are dropped because refusing the text is a valid outcome.
template <class... L>
void ReadAll(std::string_view text) {
  ((void)L().SetRow(text), ...);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Views the fuzzer's buffer without a copy. The bytes have no terminating zero, so the readers
  // must keep to the given size.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The types are listed by hand: a new row type is fuzzed only once it is added here.
  ReadAll<ads_rewardList, costumeList, costume_nameList, costume_statList, gacha_itemList, game_itemList,
          game_parameterList, heroList, hero_lv_upList, housingList, itemList, local_stringList, missionList,
          moduleList, module_effectList, patternList, soundList, stageList, stage_balanceList, stage_rewardList,
          string_itemList>(text);
  return 0;
}
