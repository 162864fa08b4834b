/*
 * Opens the gallery samples that a bare popup type cannot give: popups that need data from a run
 * or the account, and pieces of screen that are no popup at all. OpenPopupSample looks the name up
 * in a table and runs its opener, which shows the popup and fills it with fixed values, or calls
 * one of the Sample functions to place objects under the popup root. Replies from the popups are
 * only logged. A name not in the table returns false, and PopupGallery then tries it as a
 * PopupType.
 */
#include "tools/PopupSamples.h"

#include <functional>

#include "account/AccountManager.h"
#include "data/itemRow.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/LuckyBoxProcess.h"
#include "lobby/Popup_AdsBox.h"
#include "lobby/Popup_Mission.h"
#include "resources/InstanceManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/Popup_BattleResult.h"
#include "screens/Popup_InGameTalkBox.h"
#include "screens/Popup_ReplayBattle.h"
#include "services/HouseAdOverlay.h"
#include "ui/UIMainRoot.h"
#include "ui/UIPopupManager.h"

namespace {

constexpr const char* OtherGameButtonPath = "UI/Prefab/OtherGameButton";

// The three run controls at their places (under the popups: the gallery
// has no game screen), so the talk box
// has something to point at.
void SampleControls() {
  // Without the main root there is nothing to attach to, so no control is made.
  UIMainRoot* root = UIMainRoot::Instance();
  if (!root) return;
  // The tag doubles as the object's name. At 220 apart and 200 wide, neighbouring controls keep a
  // gap of 20.
  const struct {
    const char* tag;
    const char* sprite;
    float x;
  } controls[] = {{"control_left", "UI/Sprites/ctrl_left", -220},
                  {"control_down", "UI/Sprites/ctrl_attack", 0},
                  {"control_right", "UI/Sprites/ctrl_right", 220}};
  for (const auto& c : controls) {
    GameObject* go = GameObject::Create(c.tag);
    root->SetChild(UIMainRoot::UIRootType::Popup, go);
    go->tag = c.tag;
    auto* rect = go->AddComponent<RectTransform>();
    // Both anchors sit at the bottom centre of the parent, so the x values in the table spread
    // evenly to either side of the middle.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->sizeDelta = {200, 200};
    go->transform()->SetLocalPosition({c.x, 150, 0});
    go->AddComponent<Image>()->SetSprite(std::string(c.sprite));
  }
}

// Six chains in every state, on a record that is never saved.
void SampleMissions() {
  AccountManager* account = AccountManager::Instance();
  if (!account) return;
  // A copy of the whole record: only the missions are exchanged, and the rest of the user data
  // goes back as it was.
  ServerUserData record = account->UserData();
  // The first numbers are 0 to 5, each used once and out of order. Two entries are "reward", three
  // are "ing" and one is "done".
  record.user_data.missions = {{4, 1401, "reward", 12}, {5, 1502, "reward", 2}, {1, 1102, "ing", 1},
                               {2, 1203, "ing", 4},     {0, 1001, "ing", 0},      {3, 1306, "done", 10}};
  account->ReplaceRecord(std::move(record));
}

// The four lucky boxes' art over a dim (the lobby shows them in the world)
// and two paid-amount labels, held still.
void SampleLuckyBoxes() {
  UIMainRoot* root = UIMainRoot::Instance();
  if (!root) return;
  // Attached before the boxes and labels, which belong over it.
  GameObject* dim = GameObject::Create("SampleDim");
  root->SetChild(UIMainRoot::UIRootType::Popup, dim);
  auto* dimRect = dim->AddComponent<RectTransform>();
  // Anchors in opposite corners with a zero sizeDelta stretch the rect over its whole parent,
  // whatever the screen size.
  dimRect->anchorMin = {0, 0};
  dimRect->anchorMax = {1, 1};
  dimRect->sizeDelta = {0, 0};
  dim->AddComponent<Image>()->color = Color(13 / 255.0f, 9 / 255.0f, 6 / 255.0f, 0.6f);
  // Three boxes stand in a row at y 260 with centres 220 apart, so the two 210 wide ones leave a
  // gap of 10; the fourth sits alone in the centre.
  const struct {
    const char* sprite;
    Vec2 size;
    Vec3 at;
  } boxes[] = {{"Char/Etc/lucky_box", {192, 192}, {-220, 260, 0}},
               {"Char/Etc/lucky_box_sp", {210, 210}, {0, 260, 0}},
               {"Char/Etc/lucky_box_costume", {210, 210}, {220, 260, 0}},
               {"Char/Etc/goltang", {330, 225}, {0, 0, 0}}};
  for (const auto& b : boxes) {
    GameObject* go = GameObject::Create(b.sprite);
    root->SetChild(UIMainRoot::UIRootType::Popup, go);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = b.size;
    go->transform()->SetLocalPosition(b.at);
    go->AddComponent<Image>()->SetSprite(std::string(b.sprite));
  }
  const struct {
    const char* type;
    int value;
    Vec3 at;
  } paid[] = {{"coin", 150, {-150, -260, 0}}, {"gem_3", 4, {150, -260, 0}}};
  // A label whose template cannot be loaded is left out, and the loop goes on with the next one.
  for (const auto& p : paid)
    if (GameObject* go = InstanceManager::Instance()->GetFromResources(LuckboxLabel::Path)) {
      root->SetChild(UIMainRoot::UIRootType::Popup, go);
      auto* label = go->GetComponent<LuckboxLabel>();
      if (!label) continue;
      itemRow item;
      item.type = p.type;
      item.value1 = p.value;
      // Set runs before lifetime and rise are changed, so nothing it does to them can undo the
      // values below.
      label->Set(item);
      label->lifetime = 3600;  // held for the screenshot
      label->rise = 0;
      go->transform()->SetLocalPosition(p.at);
    }
}

// The lobby's sibling-app button, at the lobby's top-right corner.
void SampleOtherGame() {
  UIMainRoot* root = UIMainRoot::Instance();
  if (!root) return;
  GameObject* button = InstanceManager::Instance()->GetFromResources(OtherGameButtonPath);
  if (!button) return;
  root->SetChild(UIMainRoot::UIRootType::Popup, button);
  // With both anchors in the top-right corner, the negative offsets on the next line lead left and
  // down, into the screen.
  if (auto* rect = button->GetComponent<RectTransform>()) rect->anchorMin = rect->anchorMax = {1, 1};
  button->transform()->SetLocalPosition({-96, -260, 0});
}

}  // namespace

// True means that the name was found, not that something is on screen: an opener whose popup comes
// back null returns quietly, and the result is still true.
bool OpenPopupSample(const std::string& name) {
  const struct {
    const char* name;
    // std::function lets the lambdas and the plain Sample functions share one table.
    std::function<void()> open;
  } samples[] = {
      {"BattleResult",
       [] {
         auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_BattleResult>(PopupType::BattleResult);
         if (!popup) return;
         BattleResultData data{12840, 356, 128, 412};
         // The gem list below has six pairs for five kinds: kind 0 comes twice, with 5 and with 3,
         // so Present also gets a repeated kind.
         BattleResultRun run{10101, {211, 212, 213, 214, 211}, 7};
         // Five kinds, so the second row of slots shows.
         popup->Present(data, true, run, {{0, 5}, {1, 3}, {2, 2}, {3, 1}, {4, 1}, {0, 3}});
       }},
      {"BattleResultFail",
       [] {
         auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_BattleResult>(PopupType::BattleResult);
         if (!popup) return;
         // The same popup type as the cleared result; the false flag and the empty lists make it
         // the failed one.
         popup->Present({860, 42, 8, 87}, false, {10101, {}, 0}, {});
       }},
      {"ReplayBattle",
       [] {
         if (auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_ReplayBattle>(PopupType::ReplayBattle))
           popup->Set([](int reply) { Log::Info("gallery: revive reply ", reply); });
       }},
      {"InGameTalkBox",
       [] {
         // The controls come first, so that they exist when the talk box is set to its tutorial
         // step.
         SampleControls();
         if (auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_InGameTalkBox>(PopupType::InGameTalkBox))
           popup->SetInGameTutorial(3);
       }},
      {"Mission",
       [] {
         // The record is exchanged before the popup opens, so the popup finds the sample chains
         // however early it reads them.
         SampleMissions();
         if (auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_Mission>(PopupType::Mission))
           popup->Set([](int type) { Log::Info("gallery: mission reward of chain ", type, " asked for"); });
       }},
      {"LuckyBox", SampleLuckyBoxes},
      {"HouseAd",
       [] {
         // Each callback logs its own text, so the log tells a watched advertisement from a closed
         // one.
         HouseAdOverlay::Open(
             5, false, [] { Log::Info("gallery: advertisement watched"); },
             [] { Log::Info("gallery: advertisement closed"); });
       }},
      {"AdsBox",
       [] {
         if (auto* popup = UIPopupManager::Instance()->ShowPopup<Popup_AdsBox>(PopupType::AdsBox))
           popup->Set(0, nullptr, [](int type, GameObject*) { Log::Info("gallery: gift advertisement ", type); });
       }},
      {"OtherGame", SampleOtherGame},
  };
  for (const auto& s : samples)
    if (name == s.name) {
      s.open();
      return true;
    }
  return false;
}
