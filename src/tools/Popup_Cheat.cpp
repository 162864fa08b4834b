/*
 * Carries out the developer's cheats on the current run and the account. A button's handler plays
 * the click sound, checks its input, makes the change and closes the popup; a refused input is
 * logged and leaves it open. Most handlers finish through Done, which also runs the opener's
 * callback, while the two clear handlers close the popup directly. The distance is read from its
 * field on the press, but the stage and mission texts come from strings that the edit handlers
 * fill beforehand.
 */
#include "tools/Popup_Cheat.h"

#include <vector>

#include "account/AccountManager.h"
#include "account/MissionManager.h"
#include "data/CellConverter.h"
#include "data/stageRow.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateTypeRegistrar.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/InputField.h"
#include "run/Actor.h"
#include "run/BattleManager.h"
#include "sound/SoundManager.h"

namespace {
void Ok() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OK();
}

// A field that is not bound counts as unreadable text: both are logged and give nothing. The test
// is on the optional and not on the number, so a typed 0 is a valid value.
std::optional<int> ReadField(const InputField* field, const char* name) {
  std::optional<int> value = field ? Popup_Cheat::ReadInt(field->text()) : std::nullopt;
  if (!value) Log::Warn("cheat: ", name, " '", field ? field->text() : std::string(), "' is not a whole number");
  return value;
}
}  // namespace

void Popup_Cheat::Set(std::function<void()> cbEnd) { callback = std::move(cbEnd); }

void Popup_Cheat::OnEnter() {
  // A pooled popup opens as new: no text of an earlier opening.
  stageString.clear();
  missionString.clear();
  for (InputField* field : {jumpDistanceInput, stageInput, missionInput})
    if (field) field->SetText({});
}

void Popup_Cheat::OnExit() {
  // Whoever opens it next sets their own.
  callback = {};
}

std::optional<int> Popup_Cheat::ReadInt(std::string_view text) {
  // Blank text is turned away here, before the converter sees it, so an empty field can never pass
  // as a number.
  if (text.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  int32_t value = 0;
  if (!CellConverter::ToInt(text, value)) return std::nullopt;
  return value;
}

void Popup_Cheat::Done() {
  // The callback may open or close popups: this one goes first.
  std::function<void()> cb = std::move(callback);
  // A moved-from std::function may still hold something, so the member is emptied by hand. This
  // happens before cb runs, so a callback that cb sets for a new opening is kept.
  callback = {};
  ClosePopup(false);
  if (cb) cb();
}

void Popup_Cheat::OnJump() {
  Ok();
  std::optional<int> distance = ReadField(jumpDistanceInput, "distance");
  if (!distance) return;
  if (*distance < 0) {
    Log::Warn("cheat: a distance is not negative (", *distance, ")");
    return;
  }
  // Checked before the manager is used below; without a run the popup stays open.
  if (!BattleManager::CurrentRun()) {
    Log::Warn("cheat: no run in progress to set the distance of");
    return;
  }
  BattleManager::Instance()->SetCheatDistance(float(*distance));
  Log::Info("cheat: distance ", *distance);
  Done();
}

bool Popup_Cheat::TogglePassThrough(GameObject* character) {
  if (!character) return false;
  std::vector<BoxCollider2D*> areas = character->GetComponentsInChildren<BoxCollider2D>(/*includeInactive=*/true);
  if (areas.empty()) return false;
  // The first area decides for all of them, so a mixed set ends up uniform: with the first on and
  // the second off, one call turns both off and the next turns both on.
  const bool enable = !areas.front()->enabled();
  for (BoxCollider2D* area : areas) area->SetEnabled(enable);
  return true;
}

void Popup_Cheat::OnObserver() {
  Ok();
  const RunState* run = BattleManager::CurrentRun();
  Actor* player = run ? run->Player() : nullptr;
  // One test covers no run, no player and a player without box areas, since TogglePassThrough
  // returns false for the last.
  if (!player || !TogglePassThrough(player->gameObject())) {
    Log::Warn("cheat: no player character with box areas in a run");
    return;
  }
  Log::Info("cheat: observer switched");
  Done();
}

void Popup_Cheat::OnAddToken(int index) {
  Ok();
  AccountManager* account = AccountManager::Instance();
  if (!account || index < 0 || index > 6) {
    Log::Warn("cheat: no token ", index, " to add");
    return;
  }
  // Index 0 adds 900000 coins; index 3, for example, adds 10000 of "gem_3".
  if (index == 0)
    account->AddCoin(CoinCheat);
  else
    account->AddToken("gem_" + std::to_string(index), GemCheat);
  Done();
}

bool Popup_Cheat::ClearStage(int stageId) {
  AccountManager* account = AccountManager::Instance();
  MissionManager* missions = MissionManager::Instance();
  if (!account || !missions) return false;
  // Ids, not entries: counting a mission may change the record the list reads.
  std::vector<std::pair<int, int>> entries;  // stage id, difficulty
  for (const MissionManager::MissionStageData& data : missions->MissionStageList())
    if (data.stageId == stageId) entries.push_back({data.stageId, data.baseRow->difficulty});
  for (auto [id, difficulty] : entries) {
    const MissionManager::MissionType type = difficulty != 0 ? MissionManager::MissionType::normal_stage_clear
                                                             : MissionManager::MissionType::hard_stage_clear;
    // Counted before the distance is stored, as a run's clear is: the count
    // is for a first clear only, and after the distance it would be none.
    missions->ExecuteMission(int(type), id, 1, true);
    // A better best distance is kept: a cheat never takes progress away.
    account->SetStageDistance(id, ClearStageDistance);
  }
  // With no entry the loop above did nothing, so there is nothing to save. Otherwise one save
  // covers all the entries.
  if (entries.empty()) return false;
  account->LocalSaveData();
  return true;
}

void Popup_Cheat::OnClearStage() {
  Ok();
  // Reads the text kept by OnEditStage, not the field itself.
  std::optional<int> stageId = ReadInt(stageString);
  if (!stageId) {
    Log::Warn("cheat: stage '", stageString, "' is not a whole number");
    return;
  }
  // An unknown stage is only logged and the popup closes all the same, unlike a text that is not a
  // number.
  if (!ClearStage(*stageId)) Log::Warn("cheat: no stage entry ", *stageId, "; nothing cleared");
  ClosePopup(false);
}

void Popup_Cheat::OnClearMission() {
  Ok();
  std::optional<int> mission = ReadInt(missionString);
  if (!mission) {
    Log::Warn("cheat: mission '", missionString, "' is not a whole number");
    return;
  }
  ClosePopup(false);
}

void Popup_Cheat::OnEditStage() {
  if (stageInput) stageString = stageInput->text();
}

void Popup_Cheat::OnEditMission() {
  if (missionInput) missionString = missionInput->text();
}

// Closing by the button also runs the opener's callback, even when no cheat was used.
void Popup_Cheat::OnClose() {
  Ok();
  Done();
}

namespace {
// Built during static initialisation, so the type is known before main runs. The strings are the
// names that templates use for the fields and handlers, so renaming one here means changing the
// template too.
const TemplateTypeRegistrar<Popup_Cheat, UIPopup> registrar("Popup_Cheat", [](auto& type) {
  type.Field("jumpDistanceInput", &Popup_Cheat::jumpDistanceInput)
      .Field("stageInput", &Popup_Cheat::stageInput)
      .Field("missionInput", &Popup_Cheat::missionInput)
      .Handler("OnJump", &Popup_Cheat::OnJump)
      .Handler("OnObserver", &Popup_Cheat::OnObserver)
      .Handler("OnAddToken", &Popup_Cheat::OnAddToken)
      .Handler("OnClearStage", &Popup_Cheat::OnClearStage)
      .Handler("OnClearMission", &Popup_Cheat::OnClearMission)
      .Handler("OnEditStage", &Popup_Cheat::OnEditStage)
      .Handler("OnEditMission", &Popup_Cheat::OnEditMission)
      .Handler("OnClose", &Popup_Cheat::OnClose);
});
}  // namespace
