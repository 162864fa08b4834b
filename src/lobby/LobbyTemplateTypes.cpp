#include "lobby/LobbyTemplateTypes.h"

#include "lobby/AdsBox.h"
#include "lobby/HousingItem.h"
#include "lobby/HousingPartRoot.h"
#include "lobby/LuckboxLabel.h"
#include "lobby/MissionItem.h"
#include "lobby/Popup_Mission.h"
#include "platform/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/StateToggle.h"

void RegisterLobbyTemplateTypes() {
  TemplateRegistry& r = TemplateRegistry::Get();
  r.Register<HousingPartRoot>("HousingPartRoot")
      .Field("stepFront", &HousingPartRoot::stepFront)
      .Field("stepCheck", &HousingPartRoot::stepCheck);
  r.Register<HousingItem>("HousingItem")
      .Field("housingRoot", &HousingItem::housingRoot)
      .Field("needsRoot", &HousingItem::needsRoot)
      .Field("needsTypeObj1", &HousingItem::needsTypeObj1)
      .Field("needsTypeObj2", &HousingItem::needsTypeObj2)
      .Field("needsPrice", &HousingItem::needsPrice)
      .Field("labelMax", &HousingItem::labelMax)
      .Handler("AddLevel", &HousingItem::AddLevel);
  r.Register<Popup_Mission, UIPopup>("Popup_Mission")
      .Field("content", &Popup_Mission::content)
      .Field("labelTitle", &Popup_Mission::labelTitle)
      .Handler("OnClose", &Popup_Mission::OnClose);
  r.Register<MissionItem>("MissionItem")
      .Field("labelDesc", &MissionItem::labelDesc)
      .Field("labelProgress", &MissionItem::labelProgress)
      .Field("progressSlider", &MissionItem::progressSlider)
      .Field("getButton", &MissionItem::getButton)
      .Field("clearRoot", &MissionItem::clearRoot)
      .Field("rewardToggle", &MissionItem::rewardToggle)
      .Field("labelItemCount", &MissionItem::labelItemCount)
      .Handler("OnGetReward", &MissionItem::OnGetReward);
  r.Register<LuckboxLabel>("LuckboxLabel")
      .Field("labelCount", &LuckboxLabel::labelCount)
      .Field("toggle", &LuckboxLabel::toggle)
      .Field("group", &LuckboxLabel::group)
      .Field("lifetime", &LuckboxLabel::lifetime)
      .Field("rise", &LuckboxLabel::rise)
      .Handler("OnEnd", &LuckboxLabel::OnEnd);
  r.Register<AdsBox>("AdsBox");
}
