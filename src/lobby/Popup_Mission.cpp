/*
 * Builds the mission list from pooled rows. Set returns the old rows, sorts the chains by state,
 * then takes, places and fills a pooled row for each chain, and m_rows remembers the rows in use.
 * ReturnRows empties m_rows again, both at the start of Set and in OnExit, so a row is not handed
 * back twice.
 */
#include "lobby/Popup_Mission.h"

#include <algorithm>

#include "account/MissionManager.h"
#include "data/LocalString.h"
#include "lobby/MissionItem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "sound/SoundManager.h"
#include "ui/UIPool.h"

namespace {
int StateOrder(MissionManager::State s) {
  switch (s) {
    case MissionManager::State::reward:
      return 0;
    case MissionManager::State::ing:
      return 1;
    default:
      return 2;
  }
}
}  // namespace

void Popup_Mission::Set(std::function<void(int)> cb) {
  ReturnRows();
  if (labelTitle) labelTitle->SetText(LocalString::Get("text_mission_title"));
  if (!content) {
    Log::Error("Popup_Mission: the template has no list content; no rows shown");
    return;
  }
  MissionManager* missions = Missions();
  if (!missions) return;
  // Pointers are sorted, not the groups, so the manager's own list keeps its order. The sort must
  // be stable for chains of equal state to stay in that order.
  std::vector<const MissionManager::MissionDataGroup*> chains;
  for (const auto& chain : missions->MissionDataList()) chains.push_back(&chain);
  std::stable_sort(chains.begin(), chains.end(), [](const auto* a, const auto* b) {
    return StateOrder(a->MissionState()) < StateOrder(b->MissionState());
  });
  UIPool* pool = UIPool::Instance();
  float y = -TopPadding;
  for (const auto* chain : chains) {
    GameObject* row = pool->Get(ItemPath, content->gameObject());
    if (!row) continue;
    auto* item = row->GetComponent<MissionItem>();
    if (!item) {
      Log::Error("Popup_Mission: '", ItemPath, "' has no MissionItem; row not shown");
      pool->Return(ItemPath, row, true);
      // y has not moved yet, so a skipped row leaves no gap.
      continue;
    }
    row->transform()->SetLocalPosition({0, y, 0});
    // cb is passed without a move, since the rows after this one need it too.
    item->Set(*chain, cb);
    m_rows.push_back(row);
    y -= RowPitch;
  }
  // y has already moved past the last row: three rows sit at -12, -170 and -328 and leave y at
  // -486, so the height is 498. No rows give 24.
  content->sizeDelta.y = -y + TopPadding;
}

std::vector<MissionItem*> Popup_Mission::Rows() const {
  std::vector<MissionItem*> rows;
  for (const Ref<GameObject>& r : m_rows)
    if (GameObject* go = r.Get())
      if (auto* item = go->GetComponent<MissionItem>()) rows.push_back(item);
  return rows;
}

void Popup_Mission::ReturnRows() {
  // With the pool gone there is nowhere to return the rows to, so only the references are dropped.
  if (!UIPool::IsInstanceExists()) {
    m_rows.clear();
    return;
  }
  UIPool* pool = UIPool::Instance();
  for (const Ref<GameObject>& r : m_rows)
    if (GameObject* go = r.Get()) pool->Return(ItemPath, go, false);
  m_rows.clear();
}

void Popup_Mission::OnClose() {
  if (SoundManager* sound = Sound()) sound->OK();
  ClosePopup(false);
}

void Popup_Mission::OnExit() { ReturnRows(); }

namespace {
const TemplateTypeRegistrar<Popup_Mission, UIPopup> registrar("Popup_Mission", [](auto& type) {
  type.Field("content", &Popup_Mission::content)
      .Field("labelTitle", &Popup_Mission::labelTitle)
      .Handler("OnClose", &Popup_Mission::OnClose);
});
}  // namespace
