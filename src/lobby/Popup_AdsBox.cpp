/*
 * Shows what a rewarded advertisement can pay and passes the player's choice back to the lobby.
 * Set stores the callback and the tapped box and, while itemList is empty, has FillItemList read
 * the amounts from the tables and writes them into the slots. OnWatchAds runs the callback and
 * then closes; OnClose drops callback and box first, so nothing is left to run.
 */
#include "lobby/Popup_AdsBox.h"

#include <algorithm>

#include "data/LocalString.h"
#include "data/TableManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/ui/Label.h"
#include "ui/GlobalUtils.h"

namespace {
void SetText(Label* label, const char* key) {
  if (label) label->SetText(LocalString::Get(key));
}

std::string WithAmount(int amount) {
  std::string text = LocalString::Get("text_max_count");
  const std::string number = std::to_string(amount);
  // Each pass searches from the start again; the loop ends because the digits of a number can
  // never contain the placeholder.
  for (size_t at; (at = text.find("{0}")) != std::string::npos;) text.replace(at, 3, number);
  return text;
}
}  // namespace

void Popup_AdsBox::Set(int type, GameObject* go, RewardCallback cb) {
  SetText(labelTitle, "text_random_gift");
  SetText(labelDesc, "text_drop_rate");
  SetText(labelWatchButton, "text_watch_Ads");
  SetText(labelCloseButton, "text_exit");
  cbReward = std::move(cb);
  adsType = type;
  goSrc = go;
  // A filled list means an earlier Set has already written the labels and slots. A failed fill
  // leaves it empty, so the next Set tries again.
  if (!itemList.empty()) return;
  FillItemList();
  for (size_t i = 0; i < std::size(Tokens) && i < labelItemText.size(); ++i) {
    Label* label = labelItemText[i];
    if (!label) continue;
    const auto it = itemList.find(Tokens[i]);
    if (it != itemList.end()) label->SetText(WithAmount(it->second));
    // A token the advertisement cannot pay keeps its label; its slot (the
    // label's parent, with the icon) is not offered.
    if (GameObject* slot = label->gameObject()->parent()) slot->SetActive(it != itemList.end());
  }
}

void Popup_AdsBox::FillItemList() {
  const TableManager* tables = TableManager::Instance();
  const game_parameterRow* parameter = GlobalUtils::Instance()->GameParameter();
  if (!parameter) {
    Log::Warn("Popup_AdsBox: no game parameter row; no amounts shown");
    return;
  }
  const auto* rows = tables->gameItemGroupList.Find(parameter->luckybox_ads);
  if (!rows) {
    Log::Warn("Popup_AdsBox: game item group ", parameter->luckybox_ads, " is missing; no amounts shown");
    return;
  }
  for (const game_itemRow* row : *rows)
    if (const itemRow* item = tables->itemList.GetRow(row->item_id)) {
      auto [it, added] = itemList.emplace(item->type, item->value1);
      // emplace leaves an existing entry alone, so a repeated token needs this step: values 3 then
      // 5 give 5, and 5 then 3 stays 5.
      if (!added) it->second = std::max(it->second, item->value1);
    }
}

void Popup_AdsBox::OnWatchAds() {
  // Must run before the close, as OnExit clears both the callback and the box.
  if (cbReward) cbReward(adsType, goSrc.Get());
  ClosePopup(false);
}

void Popup_AdsBox::OnClose() {
  cbReward = nullptr;
  goSrc = nullptr;
  ClosePopup(false);
}

void Popup_AdsBox::OnExit() {
  cbReward = nullptr;
  goSrc = nullptr;
}

namespace {
const TemplateTypeRegistrar<Popup_AdsBox, UIPopup> registrar("Popup_AdsBox", [](auto& type) {
  type.Field("labelTitle", &Popup_AdsBox::labelTitle)
      .Field("labelDesc", &Popup_AdsBox::labelDesc)
      .Field("labelWatchButton", &Popup_AdsBox::labelWatchButton)
      .Field("labelCloseButton", &Popup_AdsBox::labelCloseButton)
      .Field("labelItemText", &Popup_AdsBox::labelItemText)
      .Handler("OnWatchAds", &Popup_AdsBox::OnWatchAds)
      .Handler("OnClose", &Popup_AdsBox::OnClose);
});
}  // namespace
