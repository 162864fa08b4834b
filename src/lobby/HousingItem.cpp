/*
 * Fills one house-upgrade row of the lobby and buys the next level on request. Set shows the
 * matching part with its reached steps, then stores the table row that prices the next level.
 * Prices, CheckToken and AddLevel work from that stored row, and while it is null AddLevel does
 * nothing. A purchase checks both prices, pays them, raises the level and only then runs the
 * callback given to Set.
 */
#include "lobby/HousingItem.h"

#include <string>

#include "account/HousingManager.h"
#include "data/TableManager.h"
#include "lobby/HousingPartRoot.h"
#include "platform/GameObject.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"
#include "sound/SoundManager.h"
#include "ui/GlobalUtils.h"

namespace {
void SetActive(GameObject* obj, bool value) {
  if (obj) obj->SetActive(value);
}
}  // namespace

void HousingItem::Set(int group_id, int level, std::function<void(int)> cb) {
  itemGroupID = group_id;
  // Cleared first, so that the early return below leaves no price or callback from an earlier
  // call.
  housingData = nullptr;
  cbLevelUp = nullptr;
  HousingManager* housing = Housing();
  const int max = housing ? housing->GetMaxLevel(group_id) : 0;
  SetActive(labelMax, level >= max);
  for (GameObject* area : needsRoot) SetActive(area, false);

  const std::vector<const housingRow*>* rows = TableManager::Instance()->housingGroupList.Find(group_id);
  // The part type comes from the group's first row; -1 matches no index, so an unknown group hides
  // every part.
  const int part = rows && !rows->empty() ? rows->front()->part_type : -1;
  for (size_t i = 0; i < housingRoot.size(); ++i)
    if (housingRoot[i]) SetActive(housingRoot[i]->gameObject(), int(i) == part);
  if (part >= 0 && size_t(part) < housingRoot.size() && housingRoot[size_t(part)]) {
    const HousingPartRoot& r = *housingRoot[size_t(part)];
    // Steps run from 0 to max inclusive: at level 2 of 4, steps 0, 1 and 2 are on, 3 and 4 off.
    for (int k = 0; k <= max; ++k) {
      bool reached = level >= k;
      if (size_t(k) < r.stepFront.size()) SetActive(r.stepFront[size_t(k)], reached);
      if (size_t(k) < r.stepCheck.size()) SetActive(r.stepCheck[size_t(k)], reached);
    }
  }
  if (!rows || level < 0 || level >= max) return;

  // The row at index n prices the step from level n to n + 1, so level 0 reads the first row.
  housingData = (*rows)[size_t(level)];
  const std::array<TokenPrice, 2> prices = Prices();
  const std::vector<GameObject*>* icons[2] = {&needsTypeObj1, &needsTypeObj2};
  for (size_t p = 0; p < 2; ++p) {
    if (prices[p].type.empty()) continue;
    if (p < needsRoot.size()) SetActive(needsRoot[p], true);
    // Only the price's own token icon; a token without one (gem_6) shows none.
    const int token = GlobalUtils::GetTokenIndexByText(prices[p].type);
    for (size_t i = 0; i < icons[p]->size(); ++i) SetActive((*icons[p])[i], int(i) == token);
    if (p < needsPrice.size() && needsPrice[p]) needsPrice[p]->SetText(std::to_string(prices[p].value));
  }
  cbLevelUp = std::move(cb);
}

std::array<TokenPrice, 2> HousingItem::Prices() const {
  if (!housingData) return {};
  return {TokenPrice{housingData->needs_token_type_1, housingData->needs_token_value_1},
          TokenPrice{housingData->needs_token_type_2, housingData->needs_token_value_2}};
}

bool HousingItem::CheckToken() const {
  const std::array<TokenPrice, 2> prices = Prices();
  return TokenPrice::CanPayEach(prices);
}

void HousingItem::AddLevel() {
  if (!housingData) return;
  if (SoundManager* sound = Sound()) sound->Play("UI_all_button_03");
  if (!CheckToken()) {
    TokenPrice::ShowTokenFailed();
    return;
  }
  // The manager is fetched before paying, so that nothing is spent when there is none to record
  // the level.
  HousingManager* housing = Housing();
  if (!housing) return;
  const std::array<TokenPrice, 2> prices = Prices();
  TokenPrice::PayEach(prices);
  housing->AddLevel(itemGroupID);
  // The callback may refill this row (Set), which replaces cbLevelUp.
  if (std::function<void(int)> cb = cbLevelUp) cb(itemGroupID);
}

namespace {
const TemplateTypeRegistrar<HousingItem> registrar("HousingItem", [](auto& type) {
  type.Field("housingRoot", &HousingItem::housingRoot)
      .Field("needsRoot", &HousingItem::needsRoot)
      .Field("needsTypeObj1", &HousingItem::needsTypeObj1)
      .Field("needsTypeObj2", &HousingItem::needsTypeObj2)
      .Field("needsPrice", &HousingItem::needsPrice)
      .Field("labelMax", &HousingItem::labelMax)
      .Handler("AddLevel", &HousingItem::AddLevel);
});
}  // namespace
