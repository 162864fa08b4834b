/*
 * Drops a lucky box along its movement path and reports the tap on it. Set starts the fall, OnEnd
 * marks the landing and shows the shadow, and OnTouch runs the callback once, then gives the box
 * to the lobby if that is the current screen.
 */
#include "lobby/PopupItem.h"

#include "lobby/LobbyScreen.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TemplateTypeRegistrar.h"
#include "run/MovementGenerator.h"
#include "ui/ScreenManager.h"

void PopupItem::Set(Callback cb, int type, Vec3 startpos) {
  if (shadowObj) shadowObj->SetActive(false);
  m_landed = false;
  cbEnd = std::move(cb);
  boxType = type;
  auto* movement = gameObject()->GetComponent<MovementGenerator>();
  if (!movement || movement->pathList.empty()) {
    Log::Warn("PopupItem ", gameObject()->name(), ": no movement to fall along; it lies where it starts");
    OnEnd(gameObject());
    return;
  }
  const Vec3 land = {Random::Range(-LandHalfWidth, LandHalfWidth), LandY, 0};
  // The end point is relative to the start: from x 1, landing at x 3 is stored as 2.
  movement->SetEndPos(int(movement->pathList.size()) - 1, land - startpos);
  movement->SetEndCallback([this](GameObject* go) { OnEnd(go); });
  movement->Play(startpos, 1, nullptr, false);
}

void PopupItem::OnEnd(GameObject*) {
  m_landed = true;
  if (shadowObj) shadowObj->SetActive(true);
}

void PopupItem::OnTouch() {
  // Taken first: the callback may open a popup, or the lobby may hand the
  // box out again before this returns.
  Callback cb = std::move(cbEnd);
  cbEnd = nullptr;
  GameObject* box = gameObject();
  // A box can be tapped in mid-air; stopping it keeps it from moving on while the callback runs.
  if (auto* movement = box->GetComponent<MovementGenerator>()) movement->Stop();
  if (cb) cb(boxType, box);
  if (!ScreenManager::IsInstanceExists()) return;
  if (auto* lobby = dynamic_cast<LobbyScreen*>(ScreenManager::Instance()->current())) lobby->ReturnPopupItem(box);
}

namespace {
const TemplateTypeRegistrar<PopupItem> registrar("PopupItem",
                                                [](auto& type) { type.Field("shadowObj", &PopupItem::shadowObj); });
}  // namespace
